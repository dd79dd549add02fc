#pragma once
// The four static bodies just outside the edges of the virtual area that
// keep sprites on screen. One builder places them for start-up, the wall
// commands, the refit after a display change and the reset alike.
//
// With W x H the virtual size, s the physics scale and a the aspect
// correction (metres):
//   wall    position                      half size
//   top     (W/2 s, -1.1 / a s)           (W/2 s, 1 / a s)
//   left    (-1.1 s, H/2 / a s)           (s, H/2 / a s)
//   right   ((W + 1) s, H/2 / a s)        (s, H/2 / a s)
//   bottom  (W/2 s, (H + 1) / a s)        (W/2 s, 1 / a s)

class b2Body;
class b2World;

enum class WallSide { Top = 0, Left = 1, Right = 2, Bottom = 3 };

struct WallPlacement {
    float x;
    float y;
    float halfWidth;
    float halfHeight;
};

class PhysicsWalls {
public:
    static WallPlacement Place(WallSide side, float virtualWidth, float virtualHeight, float scale,
                               float aspectCorrection);
    /// The placement for the engine's current virtual size, scale and
    /// aspect correction.
    static WallPlacement PlaceForEngine(WallSide side);

    /// Creates the wall in the engine's world when it is off; a wall that is
    /// on stays as it is. Nothing without a world.
    static void TurnOn(WallSide side);
    /// Destroys the wall's body when it is on.
    static void TurnOff(WallSide side);
    /// Moves every wall that is on to its current placement with a new box.
    static void Refit();
    /// Forgets the walls without destroying them (their world is going).
    static void Forget();

    static b2Body*& Slot(WallSide side);
};
