/*
 * Sorts angles into four sectors, turns a screen direction by quarter turns and picks the cursor
 * number for a gizmo corner. The functions keep no state and depend only on their arguments.
 */
#include "editor/scene/GizmoHandles.h"

namespace ScreenDirection {

// Expects 0 to 360 and does not wrap: 270 gives 3, but -90 gives 0. Upper bounds belong to their
// sector, so 125 gives 1.
int AngleSector(float degrees)
{
    if (degrees > 45 && degrees <= 125)
        return 1;
    if (degrees > 125 && degrees <= 215)
        return 2;
    if (degrees > 215 && degrees <= 320)
        return 3;
    return 0;
}

int TurnClockwise(int direction, int quarterTurns)
{
    static constexpr int kClockwise[4] = {kUp, kRight, kDown, kLeft};
    int position = 0;
    while (position < 4 && kClockwise[position] != direction)
        ++position;
    if (position == 4)
        return direction;
    // The double remainder allows negative turns: -1 becomes 3, which takes up to left.
    return kClockwise[(position + (quarterTurns % 4 + 4) % 4) % 4];
}

int CornerCursor(int corner, int direction)
{
    // Indexed by direction: up, down, left, right.
    static constexpr int kFalling[4] = {1, 2, 0, 3};  // top-left and bottom-right
    static constexpr int kRising[4] = {0, 3, 1, 2};   // top-right and bottom-left
    // Checked before the tables are indexed.
    if (direction < 0 || direction > 3)
        return 0;
    const bool falling = corner == 0 || corner == 3;
    return falling ? kFalling[direction] : kRising[direction];
}

} // namespace ScreenDirection
