// Conversions between window pixels, device pixels, virtual units and the
// 2D world (view offset and zoom). All linear and never clamped: points
// outside the virtual area convert like any other.
#include <algorithm>

#include "engine/base/RoundToEven.h"
#include "engine/core/EngineCommands.h"
#include "engine/core/EngineState.h"
#include "engine/physics2d/PhysicsWalls.h"

namespace {

using E = EngineCommands;

// Sizes of zero or less count as 1, so dividing by a size that is not set yet still gives a finite
// number.
float AtLeastOne(int value)
{
    return value >= 1 ? static_cast<float>(value) : 1.0f;
}

float VW()
{
    return AtLeastOne(E::virtualWidth);
}

float VH()
{
    return AtLeastOne(E::virtualHeight);
}

// The drawn size is at least one pixel once the display is fitted; before
// that nothing may divide by it.
float DrawnWidth()
{
    return AtLeastOne(E::viewportWidth);
}

float DrawnHeight()
{
    return AtLeastOne(E::viewportHeight);
}

// Moving the view takes the screen-edge walls away; the wall commands bring
// them back where the app wants them.
void DestroyWalls()
{
    for (WallSide side : {WallSide::Top, WallSide::Left, WallSide::Right, WallSide::Bottom})
        PhysicsWalls::TurnOff(side);
}

} // namespace

// The numerator is the raw virtualWidth, not VW(), so a virtual width of 0 gives 0 here instead of
// a ratio based on 1. A virtual width of 1024 drawn over 2048 pixels gives 0.5.
float EngineCommands::GetVirtualPerPixelX()
{
    return static_cast<float>(virtualWidth) / DrawnWidth();
}

float EngineCommands::GetVirtualPerPixelY()
{
    return static_cast<float>(virtualHeight) / DrawnHeight();
}

// Goes from window to device pixels first, because the viewport offset and size are in device
// pixels. With a window of 800, a device width of 1600, an offset of 100, a drawn width of 1400
// and a virtual width of 700, x = 400 becomes 800, then 700 / 1400 * 700 = 350.
float EngineCommands::WindowToVirtualX(int x)
{
    const float device = static_cast<float>(x) * AtLeastOne(deviceWidth) / AtLeastOne(windowWidth);
    return (device - static_cast<float>(viewportOffsetX)) / DrawnWidth() * VW();
}

// Window y is not flipped, unlike the device y in DeviceToVirtualY.
float EngineCommands::WindowToVirtualY(int y)
{
    const float device = static_cast<float>(y) * AtLeastOne(deviceHeight) / AtLeastOne(windowHeight);
    return (device - static_cast<float>(viewportOffsetY)) / DrawnHeight() * VH();
}

// Undoes WindowToVirtualX in reverse order and rounds once, at the end, so that no error builds up
// between the steps. With the same sizes, 350 becomes device pixel 800 and window pixel 400.
int EngineCommands::VirtualToWindowX(float x)
{
    const float device = x / VW() * DrawnWidth() + static_cast<float>(viewportOffsetX);
    return RoundToEvenInt(device * AtLeastOne(windowWidth) / AtLeastOne(deviceWidth));
}

int EngineCommands::VirtualToWindowY(float y)
{
    const float device = y / VH() * DrawnHeight() + static_cast<float>(viewportOffsetY);
    return RoundToEvenInt(device * AtLeastOne(windowHeight) / AtLeastOne(deviceHeight));
}

float EngineCommands::DeviceToVirtualX(int x)
{
    return (static_cast<float>(x) - static_cast<float>(viewportOffsetX)) / DrawnWidth() * VW();
}

// Device y counts from the bottom, so it is turned into a distance from the top before the offset
// comes off. With a device height of 1000, an offset of 100, a drawn height of 800 and a virtual
// height of 400, y = 500 gives 200.
float EngineCommands::DeviceToVirtualY(int y)
{
    const float fromTop = static_cast<float>(deviceHeight) - static_cast<float>(y);
    return (fromTop - static_cast<float>(viewportOffsetY)) / DrawnHeight() * VH();
}

int EngineCommands::VirtualToPixelX(float x)
{
    // An image spans the virtual width plus a border on each side, so -borderX lands on pixel 0
    // and the viewport offset plays no part. With a border of 50, a virtual width of 100 and an
    // image 400 wide, x = 0 gives 100.
    if (renderToImageActive)
        return RoundToEvenInt((borderX + x) / (2.0f * borderX + VW()) * static_cast<float>(renderImageWidth));
    return RoundToEvenInt(x / VW() * DrawnWidth() + static_cast<float>(viewportOffsetX));
}

int EngineCommands::VirtualToPixelY(float y)
{
    // Image rows run the same way as virtual y; the display branch below flips y instead, so there
    // y = 0 gives the highest pixel of the drawn area.
    if (renderToImageActive)
        return RoundToEvenInt((borderY + y) / (2.0f * borderY + VH()) * static_cast<float>(renderImageHeight));
    return RoundToEvenInt((VH() - y) / VH() * DrawnHeight() + static_cast<float>(viewportOffsetY));
}

float EngineCommands::ScreenToWorldX(float x)
{
    // Mode 1 zooms about the middle of the virtual area, mode 0 about its origin. With a width of
    // 100, a zoom of 2 and an offset of 10, x = 100 gives 85 in mode 1 and 60 in mode 0.
    if (viewZoomMode == 1) {
        const float centre = static_cast<float>(virtualWidth) / 2.0f;
        return (x - centre) / viewZoom + centre + viewOffsetX;
    }
    return x / viewZoom + viewOffsetX;
}

float EngineCommands::ScreenToWorldY(float y)
{
    if (viewZoomMode == 1) {
        const float centre = static_cast<float>(virtualHeight) / 2.0f;
        return (y - centre) / viewZoom + centre + viewOffsetY;
    }
    return y / viewZoom + viewOffsetY;
}

// The inverse of ScreenToWorldX: the offset is in world units, so it must come off before the zoom
// is applied. In the same example 85 gives (85 - 50 - 10) * 2 + 50 = 100.
float EngineCommands::WorldToScreenX(float x)
{
    if (viewZoomMode == 1) {
        const float centre = static_cast<float>(virtualWidth) / 2.0f;
        return (x - centre - viewOffsetX) * viewZoom + centre;
    }
    return (x - viewOffsetX) * viewZoom;
}

float EngineCommands::WorldToScreenY(float y)
{
    if (viewZoomMode == 1) {
        const float centre = static_cast<float>(virtualHeight) / 2.0f;
        return (y - centre - viewOffsetY) * viewZoom + centre;
    }
    return (y - viewOffsetY) * viewZoom;
}

void EngineCommands::SetViewOffset(float x, float y)
{
    viewOffsetX = x;
    viewOffsetY = y;
    DestroyWalls();
}

void EngineCommands::SetViewZoom(float zoom)
{
    // Written so that NaN takes the floor as well.
    viewZoom = zoom >= EngineState::kMinViewZoom ? zoom : EngineState::kMinViewZoom;
    DestroyWalls();
}

void EngineCommands::SetViewZoomMode(int mode)
{
    // Any nonzero mode is stored as 1, the value the conversions test for.
    viewZoomMode = mode != 0 ? 1 : 0;
}

float EngineCommands::GetViewOffsetX()
{
    return viewOffsetX;
}

float EngineCommands::GetViewOffsetY()
{
    return viewOffsetY;
}

float EngineCommands::GetViewZoom()
{
    return viewZoom;
}
