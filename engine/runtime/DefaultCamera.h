#pragma once
// Camera 1, made by start-up and again by the reset.

namespace DefaultCamera {

/// Camera 1 looks from (0, 10, -20) at the origin, becomes the current
/// camera and the one transparent objects are sorted by; the physics debug
/// view takes the renderer's built-in colour shader.
void Create();

} // namespace DefaultCamera
