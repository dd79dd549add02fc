#pragma once
// What the core asks of the image family. These do nothing until the image
// family provides them.

namespace ImageHooks {

/// Asks every image to keep a compressed copy of its pixels before the
/// graphics context may be lost.
void PreserveTextures();

} // namespace ImageHooks
