#pragma once
// The selection gizmo's handles as the scene manager's mouse editing names
// them, and the screen directions a handle points outward in once the
// entity's angle has turned it.

namespace GizmoHandle {

// Values of the hovered handle. Edge handles 0-3 are also the indices of
// the edge handle sprites.
inline constexpr int kTop = 0;
inline constexpr int kBottom = 1;
inline constexpr int kLeft = 2;
inline constexpr int kRight = 3;
inline constexpr int kDisabled = 4;     // a handle the entity does not offer, or none
inline constexpr int kUpperCorner = 5;  // top-left or top-right corner
inline constexpr int kLowerCorner = 6;  // bottom-left or bottom-right corner
inline constexpr int kRotate = 10;
inline constexpr int kNone = 99;

// Corner handle sprites 0-3.
inline constexpr int kTopLeft = 0;
inline constexpr int kTopRight = 1;
inline constexpr int kBottomLeft = 2;
inline constexpr int kBottomRight = 3;

} // namespace GizmoHandle

namespace ScreenDirection {

// An edge handle's outward direction, unturned, has the edge's own value.
inline constexpr int kUp = 0;
inline constexpr int kDown = 1;
inline constexpr int kLeft = 2;
inline constexpr int kRight = 3;

/// How many quarter turns an angle (degrees) gives the gizmo: 0 for
/// 0-45 and for angles below 0 or above 320, 1 up to 125, 2 up to 215,
/// 3 up to 320.
int AngleSector(float degrees);
/// The direction turned clockwise by that many quarter turns
/// (up, right, down, left, up ...).
int TurnClockwise(int direction, int quarterTurns);
/// The canvas's cursor (0-3) over a corner handle whose outward way is
/// that direction.
int CornerCursor(int corner, int direction);

} // namespace ScreenDirection
