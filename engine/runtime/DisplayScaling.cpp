// The fit of the virtual area into the render area, the commands that change
// what it depends on, the scissor and the clear colours.
#include <algorithm>

#include "engine/base/Mat4.h"
#include "engine/core/EngineCommands.h"
#include "engine/core/EngineState.h"
#include "engine/renderer/DisplayView.h"
#include "engine/renderer/RenderTargetHooks.h"
#include "engine/renderer/RendererGL.h"
#include "engine/renderer/ShaderHooks.h"
#include "engine/runtime/LetterboxFit.h"
#include "engine/scene3d/Camera.h"
#include "engine/text/PrintTextHooks.h"

namespace {

using E = EngineCommands;

float VirtualWidthF()
{
    return static_cast<float>(std::max(E::virtualWidth, 1));
}

float VirtualHeightF()
{
    return static_cast<float>(std::max(E::virtualHeight, 1));
}

// The display turns with the device only where the platform both allows
// orientation changes and leaves the rotation to the engine.
bool EngineRotatesDisplay()
{
    return E::PlatformAllowsOrientationChange() && E::PlatformEngineRotatesDisplay();
}

unsigned int ClampChannel(unsigned int value)
{
    return value > 255 ? 255 : value;
}

unsigned int PackColor(unsigned int red, unsigned int green, unsigned int blue)
{
    return ClampChannel(red) << 16 | ClampChannel(green) << 8 | ClampChannel(blue);
}

// After a change of the virtual size or the aspect: the print text and the
// walls follow.
void AfterDisplayChange()
{
    PrintTextHooks::RefreshSize();
    E::CreatePhysicsWalls();
}

} // namespace

void EngineCommands::RecomputeDisplayScaling()
{
    const float w = DisplayView::SourceWidth();
    const float h = DisplayView::SourceHeight();
    float aspect = displayAspect;
    if ((orientation == 3 || orientation == 4) && EngineRotatesDisplay())
        aspect = 1.0f / aspect;

    const float vw = VirtualWidthF();
    const float vh = VirtualHeightF();
    const LetterboxFit fit = ComputeLetterboxFit({w, h, aspect, vw, vh});
    viewportOffsetX = fit.offsetX;
    viewportOffsetY = fit.offsetY;
    viewportWidth = fit.width;
    viewportHeight = fit.height;
    borderX = fit.borderX;
    borderY = fit.borderY;
    aspectCorrection = displayAspect / (vw / vh);

    if (userScissorOn)
        SetScissor(userScissor[0], userScissor[1], userScissor[2], userScissor[3]);
    else
        std::copy(fit.scissor, fit.scissor + 4, scissorRect);

    // The whole render area, bars included: the bars show virtual
    // coordinates beyond the area.
    RendererGL::SetViewport(0, 0, static_cast<int>(w), static_cast<int>(h));

    orthoMatrix.MakeOrtho(fit.orthoLeft, fit.orthoRight, fit.orthoBottom, fit.orthoTop, 0.0f, 1.0f);
    if (renderToImageActive) {
        // An image is drawn upside down; the projection flips it back.
        orthoMatrix.m[5] = -orthoMatrix.m[5];
        orthoMatrix.m[13] = -orthoMatrix.m[13];
    }
    ShaderHooks::SetOrthoMatrix(orthoMatrix);
    DisplayView::Publish();
}

void EngineCommands::SetVirtualResolution(int width, int height)
{
    virtualWidth = std::max(width, 1);
    virtualHeight = std::max(height, 1);
    displayAspect = static_cast<float>(virtualWidth) / static_cast<float>(virtualHeight);
    RecomputeDisplayScaling();
    AfterDisplayChange();
    if (!printSizeChosenByHost)
        PrintTextHooks::SetSize(static_cast<float>(virtualWidth) / EngineState::kPrintSizeDivisor);
}

void EngineCommands::SetDisplayAspect(float aspect)
{
    aspectFromDevice = false;
    if (aspect == 0.0f) {
        aspect = VirtualWidthF() / VirtualHeightF();
    } else if (aspect < 0.0f) {
        aspect = static_cast<float>(std::max(deviceWidth, 1)) / static_cast<float>(std::max(deviceHeight, 1));
        aspectFromDevice = true;
    }
    displayAspect = aspect;
    RecomputeDisplayScaling();
    AfterDisplayChange();
}

float EngineCommands::GetDisplayAspect()
{
    return displayAspect;
}

int EngineCommands::GetVirtualWidth()
{
    return virtualWidth;
}

int EngineCommands::GetVirtualHeight()
{
    return virtualHeight;
}

int EngineCommands::GetDeviceWidth()
{
    return deviceWidth;
}

int EngineCommands::GetDeviceWidthTwin()
{
    return deviceWidth;
}

int EngineCommands::GetDeviceHeight()
{
    return deviceHeight;
}

int EngineCommands::GetDeviceHeightTwin()
{
    return deviceHeight;
}

float EngineCommands::GetScreenBoundsLeft()
{
    return -borderX;
}

float EngineCommands::GetScreenBoundsRight()
{
    return static_cast<float>(virtualWidth) + borderX;
}

float EngineCommands::GetScreenBoundsTop()
{
    return -borderY;
}

float EngineCommands::GetScreenBoundsBottom()
{
    return static_cast<float>(virtualHeight) + borderY;
}

void EngineCommands::SetScissor(float x1, float y1, float x2, float y2)
{
    userScissorOn = true;
    userScissor[0] = x1;
    userScissor[1] = y1;
    userScissor[2] = x2;
    userScissor[3] = y2;

    if (x1 == 0.0f && y1 == 0.0f && x2 == 0.0f && y2 == 0.0f) {
        // No clipping at all, not even to the letterbox: an all-zero
        // rectangle switches the renderer's scissor test off.
        std::fill(scissorRect, scissorRect + 4, 0);
        ApplyScissorRect();
        return;
    }
    if (x1 > x2)
        std::swap(x1, x2);
    // Rows count from the bottom on screen, where the larger virtual y is
    // the lower row; an image is drawn upside down, so there the smaller y
    // gives the first row.
    const float firstY = renderToImageActive ? std::min(y1, y2) : std::max(y1, y2);
    const float lastY = renderToImageActive ? std::max(y1, y2) : std::min(y1, y2);
    const int left = VirtualToPixelX(x1);
    const int right = VirtualToPixelX(x2);
    const int bottom = VirtualToPixelY(firstY);
    const int top = VirtualToPixelY(lastY);
    scissorRect[0] = left;
    scissorRect[1] = bottom;
    scissorRect[2] = right - left;
    scissorRect[3] = top - bottom;
    ApplyScissorRect();
}

void EngineCommands::ApplyScissorRect()
{
    RendererGL::SetScissor(scissorRect[0], scissorRect[1], scissorRect[2], scissorRect[3]);
    DisplayView::Publish();
}

void EngineCommands::SetClearColor(unsigned int red, unsigned int green, unsigned int blue)
{
    const unsigned int color = PackColor(red, green, blue);
    // A border that matched the clear colour keeps matching it.
    if (borderColor == clearColor)
        borderColor = color;
    clearColor = color;
    DisplayView::Publish();
}

void EngineCommands::SetBorderColor(unsigned int red, unsigned int green, unsigned int blue)
{
    borderColor = PackColor(red, green, blue);
    DisplayView::Publish();
}

void EngineCommands::SetClearColorBuffer(int clear)
{
    clearColorBuffer = clear != 0;
    DisplayView::Publish();
}

void EngineCommands::SetClearDepthBuffer(int clear)
{
    clearDepthBuffer = clear != 0;
    DisplayView::Publish();
}

void EngineCommands::SetRenderToScreen()
{
    RenderTargetHooks::FinishCurrentTarget();
    RendererGL::BindDefaultFrameBuffer();
    RendererGL::SetViewport(0, 0, deviceWidth, deviceHeight);
}

void EngineCommands::UpdateDeviceSize(int width, int height)
{
    const int oldDeviceWidth = deviceWidth;
    const int oldDeviceHeight = deviceHeight;
    const int oldWindowWidth = windowWidth;
    const int oldWindowHeight = windowHeight;
    deviceWidth = std::max(width, 0);
    deviceHeight = std::max(height, 0);
    windowWidth = deviceWidth;
    windowHeight = deviceHeight;
    if (deviceWidth == 0 || deviceHeight == 0)
        PlatformUpdateDeviceSize();
    // A minimised window reports nothing: the last size stays.
    if (deviceWidth <= 0 || deviceHeight <= 0) {
        deviceWidth = oldDeviceWidth;
        deviceHeight = oldDeviceHeight;
    }
    if (windowWidth <= 0 || windowHeight <= 0) {
        windowWidth = oldWindowWidth;
        windowHeight = oldWindowHeight;
    }
    if (deviceWidth > 0 && deviceHeight > 0) {
        const float deviceAspect = static_cast<float>(deviceWidth) / static_cast<float>(deviceHeight);
        SetAllCameraAspectRatios(deviceAspect);
        if (aspectFromDevice)
            displayAspect = deviceAspect;
    }
    if (deviceWidth != oldDeviceWidth || deviceHeight != oldDeviceHeight)
        RecomputeDisplayScaling();
}
