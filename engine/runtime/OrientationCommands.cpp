// The orientations an app allows and the one it shows. The display turns,
// and pointer positions turn with it, only where the platform both allows
// orientation changes and leaves the rotation to the engine (not on this
// platform, where a window keeps its orientation).
#include "engine/core/EngineCommands.h"

namespace {

using E = EngineCommands;

constexpr float kAngles[4] = {0.0f, 180.0f, 90.0f, 270.0f};

bool EngineRotatesDisplay()
{
    return E::PlatformAllowsOrientationChange() && E::PlatformEngineRotatesDisplay();
}

unsigned int BitOf(int orientation)
{
    return 1u << (orientation - 1);
}

// Shows an allowed orientation: it becomes current and, where the engine
// rotates the display, its angle is taken and the display refitted.
void Show(int orientation)
{
    if (!(E::allowedOrientations & BitOf(orientation)))
        return;
    E::orientation = orientation;
    if (EngineRotatesDisplay()) {
        E::displayAngle = kAngles[orientation - 1];
        E::RecomputeDisplayScaling();
    }
}

} // namespace

void EngineCommands::SetOrientationAllowed(int portrait, int portraitUpsideDown, int landscape, int landscapeFlipped)
{
    PlatformSetOrientationAllowed(portrait, portraitUpsideDown, landscape, landscapeFlipped);
    const int flags[4] = {portrait, portraitUpsideDown, landscape, landscapeFlipped};
    for (int index = 0; index < 4; ++index) {
        if (flags[index] != 0)
            allowedOrientations |= BitOf(index + 1);
        else
            allowedOrientations &= ~BitOf(index + 1);
    }
    orientationChanged = true;
    if (allowedOrientations & BitOf(orientation))
        return;
    for (int candidate = 1; candidate <= 4; ++candidate) {
        if (allowedOrientations & BitOf(candidate)) {
            Show(candidate);
            return;
        }
    }
}

int EngineCommands::IsOrientationAllowed(int value)
{
    if (value < 1 || value > 4)
        value = 1;
    return (allowedOrientations & BitOf(value)) ? 1 : 0;
}

void EngineCommands::SetOrientation(int value)
{
    if (value < 1 || value > 4)
        value = 1;
    Show(value);
}

int EngineCommands::GetOrientation()
{
    return orientation;
}

float EngineCommands::OrientPointerX(float x, float y)
{
    if (!EngineRotatesDisplay())
        return x;
    const float w = static_cast<float>(virtualWidth);
    const float h = static_cast<float>(virtualHeight);
    switch (orientation) {
    case 2:
        return w - x;
    case 3:
        return w * y / h;
    case 4:
        return (h - y) * w / h;
    default:
        return x;
    }
}

float EngineCommands::OrientPointerY(float x, float y)
{
    if (!EngineRotatesDisplay())
        return y;
    const float w = static_cast<float>(virtualWidth);
    const float h = static_cast<float>(virtualHeight);
    switch (orientation) {
    case 2:
        return h - y;
    case 3:
        return (w - x) * h / w;
    case 4:
        return h * x / w;
    default:
        return y;
    }
}
