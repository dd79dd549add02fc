#pragma once
// Destroys every image of an image registry and empties it.

#include "engine/base/IdRegistry.h"

class cImageTexture;

/// Every registered image is destroyed, sub images before their parents, so
/// that a parent never frees a child the walk still has to reach; then the
/// registry is cleared (its last ID back to the start).
void DestroyRegisteredImages(IdRegistry<cImageTexture>& registry);
