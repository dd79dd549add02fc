#pragma once
// What the core asks of the image family: loading a picture, destroying an
// image, the list of every image, and who uses an image.

#include <functional>

class cImageTexture;

namespace ImageHooks {

/// Asks every image to keep a compressed copy of its pixels before the
/// graphics context may be lost.
void PreserveTextures();
/// Once a new graphics context is current: every image's texture made again
/// from its kept pixels.
void RecreateTextures();

/// A new image loaded from the path, not registered; null when it cannot be
/// loaded.
cImageTexture* LoadImage(const char* path);
/// Destroys an image and its texture.
void DestroyImage(cImageTexture* image);
/// Visits every image the engine holds, registered or not.
void ForEachImage(const std::function<void(cImageTexture&)>& visit);
/// Whether any sprite or text uses the image.
bool HasUsers(const cImageTexture& image);
/// The file the image was loaded from; "" when none.
const char* FileName(const cImageTexture& image);

} // namespace ImageHooks
