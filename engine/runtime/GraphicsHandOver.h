#pragma once
// A host may take its GL context away from the engine and later start the
// engine again with another one (the editor's canvas goes and a new one
// comes). The shut-down keeps what lives only in the old context (texture
// pixels) while it is still current; the next graphics start rebuilds the
// textures and image targets in the new one. Shaders are rebuilt by the
// platform start itself.

namespace GraphicsHandOver {

/// Called by the shut-down while the context is still current.
void Release();
/// Called after a graphics start; does nothing unless a context was let go.
void RestoreAfterStart();

} // namespace GraphicsHandOver
