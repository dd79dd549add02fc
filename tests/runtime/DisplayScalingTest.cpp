// The display commands on the engine's fields, without a GL context: the
// fit, the conversions between window, device, virtual and world
// coordinates, the scissor, colours, orientation and the mends for sizes
// of zero.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/base/Mat4.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/RendererGL.h"

namespace {

using E = EngineCommands;

// The engine's fields are static, so what a test writes stays for the code that runs after it. Fit
// assigns the sizes and the aspect; zoom, offset and colours are not among the fields it sets.
class Display : public ::testing::Test {
protected:
    // A render area and window of the given size with the given virtual
    // size and display aspect.
    static void Fit(int width, int height, int virtualWidth, int virtualHeight, float aspect)
    {
        // Written straight to the fields because the commands do more: SetVirtualResolution would
        // replace the aspect by width over height, and UpdateDeviceSize skips the refit when the
        // size is unchanged.
        E::deviceWidth = width;
        E::deviceHeight = height;
        E::windowWidth = width;
        E::windowHeight = height;
        E::virtualWidth = virtualWidth;
        E::virtualHeight = virtualHeight;
        E::displayAspect = aspect;
        E::RecomputeDisplayScaling();
    }

    // Where a virtual point lands in clip space through the 2D projection.
    static void Project(float x, float y, float& clipX, float& clipY)
    {
        // The matrix is column-major, so x takes elements 0, 4 and 12. No divide by w follows,
        // because an orthographic matrix keeps w at 1.
        const float* m = E::orthoMatrix.m;
        clipX = m[0] * x + m[4] * y + m[12];
        clipY = m[1] * x + m[5] * y + m[13];
    }
};

TEST_F(Display, SquareAspectOnAWideDeviceLeavesBarsLeftAndRight)
{
    // At aspect 1 the height limits the area to 720 x 720; the 560 pixels left over split into two
    // bars of 280.
    Fit(1280, 720, 100, 100, 1.0f);
    EXPECT_EQ(E::viewportWidth, 720);
    EXPECT_EQ(E::viewportOffsetX, 280);
    // The same bar in virtual units: 280 pixels at 100 / 720 units each are about 38.9, so the
    // screen runs from -38.9 to 138.9.
    const float border = 100.0f / 720.0f * 280.0f;
    EXPECT_FLOAT_EQ(E::GetScreenBoundsLeft(), -border);
    EXPECT_FLOAT_EQ(E::GetScreenBoundsRight(), 100.0f + border);
    EXPECT_FLOAT_EQ(E::GetScreenBoundsTop(), 0.0f);
    EXPECT_FLOAT_EQ(E::GetScreenBoundsBottom(), 100.0f);
    EXPECT_FLOAT_EQ(E::GetVirtualPerPixelX(), 100.0f / 720.0f);
    EXPECT_FLOAT_EQ(E::aspectCorrection, 1.0f);

    // One pixel more leaves 561 over; half of it, 280.5, is cut to 280, and the spare pixel falls
    // to the right bar.
    Fit(1281, 720, 100, 100, 1.0f);
    EXPECT_EQ(E::viewportWidth, 720);
    EXPECT_EQ(E::viewportOffsetX, 280);
}

TEST_F(Display, RendererSeesTheBarsTheScissorAndTheDrawnArea)
{
    Fit(1280, 720, 100, 100, 1.0f);
    const GlViewState& view = RendererGL::View();
    EXPECT_FLOAT_EQ(view.borderX, E::borderX);
    EXPECT_EQ(view.virtualArea.x, 280);
    EXPECT_EQ(view.virtualArea.width, 720);
    EXPECT_EQ(view.virtualArea.height, 720);
    EXPECT_EQ(view.scissor.x, 280);
    EXPECT_EQ(view.scissor.width, 720);
}

TEST_F(Display, ProjectionMapsTheVirtualAreaBetweenTheBars)
{
    Fit(1280, 720, 100, 100, 1.0f);
    float x = 0, y = 0;
    Project(0, 0, x, y);
    // A bar of 280 in 1280 pixels takes 0.4375 of the clip range of 2, so virtual x 0 lands at
    // -0.5625 and 100 at 0.5625.
    EXPECT_NEAR(x, -1.0f + 2.0f * 280.0f / 1280.0f, 1e-5f);
    EXPECT_NEAR(y, 1.0f, 1e-5f) << "virtual y 0 is the top";
    Project(100, 100, x, y);
    EXPECT_NEAR(x, 1.0f - 2.0f * 280.0f / 1280.0f, 1e-5f);
    EXPECT_NEAR(y, -1.0f, 1e-5f);
    Project(E::GetScreenBoundsLeft(), 50, x, y);
    EXPECT_NEAR(x, -1.0f, 1e-5f);
}

TEST_F(Display, DrawingIntoAnImageFlipsTheProjectionAndUsesTheImage)
{
    Fit(1280, 720, 100, 100, 1.0f);
    const Mat4 screen = E::orthoMatrix;
    // The target is switched by fields alone, so the fit stays the screen's until the recompute
    // below.
    E::renderToImageActive = 1;
    E::renderImageWidth = 200;
    E::renderImageHeight = 100;
    E::RecomputeDisplayScaling();
    // A 200 x 100 image at aspect 1: drawn 100 wide, 50 pixel bars.
    EXPECT_EQ(E::viewportWidth, 100);
    EXPECT_EQ(E::viewportOffsetX, 50);
    EXPECT_FLOAT_EQ(E::borderX, 50.0f);
    float x = 0, y = 0;
    Project(0, 0, x, y);
    EXPECT_NEAR(y, -1.0f, 1e-5f) << "the image is drawn upside down";
    // Pixels of the image: (bx + x) / (2 bx + VW) * image width.
    EXPECT_EQ(E::VirtualToPixelX(0), 50);
    EXPECT_EQ(E::VirtualToPixelX(100), 150);
    // Pixel y runs the same way as virtual y in an image; on the device it is reversed, with
    // virtual 0 at row 720.
    EXPECT_EQ(E::VirtualToPixelY(0), 0);
    EXPECT_EQ(E::VirtualToPixelY(100), 100);

    E::renderToImageActive = 0;
    E::RecomputeDisplayScaling();
    EXPECT_EQ(E::orthoMatrix, screen);
}

TEST_F(Display, PointConversionsOnALetterboxedDevice)
{
    Fit(1280, 720, 100, 100, 1.0f);
    // Changed after the fit and without a refit, since the conversions read the window size when
    // called: window x 140 is device 280, the left edge of the virtual area, and 500 is device
    // 1000, its right edge.
    E::windowWidth = 640;
    E::windowHeight = 360;
    // Window pixels are half the device's here.
    EXPECT_FLOAT_EQ(E::WindowToVirtualX(140), 0.0f);
    EXPECT_FLOAT_EQ(E::WindowToVirtualX(500), 100.0f);
    EXPECT_FLOAT_EQ(E::WindowToVirtualY(180), 50.0f);
    EXPECT_EQ(E::VirtualToWindowX(0), 140);
    EXPECT_EQ(E::VirtualToWindowX(100), 500);
    EXPECT_EQ(E::VirtualToWindowY(100), 360);
    // Outside the virtual area the conversions carry on linearly.
    EXPECT_FLOAT_EQ(E::WindowToVirtualX(0), -E::borderX);

    // Device pixels count y from the bottom.
    EXPECT_FLOAT_EQ(E::DeviceToVirtualX(280), 0.0f);
    EXPECT_FLOAT_EQ(E::DeviceToVirtualY(720), 0.0f);
    EXPECT_FLOAT_EQ(E::DeviceToVirtualY(0), 100.0f);
    EXPECT_EQ(E::VirtualToPixelX(50), 640);
    EXPECT_EQ(E::VirtualToPixelY(0), 720);
    EXPECT_EQ(E::VirtualToPixelY(100), 0);
}

struct RoundTrip {
    int zoomMode;
    float zoom, offsetX, offsetY;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of RoundTrip.
void PrintTo(const RoundTrip& c, std::ostream* out)
{
    *out << "mode " << c.zoomMode << ", zoom " << c.zoom << ", offset " << c.offsetX << ", " << c.offsetY;
}

class WorldScreen : public Display, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(WorldScreen, RoundTripsAreExactToFloatTolerance)
{
    const RoundTrip& c = GetParam();
    Fit(1280, 720, 320, 200, 1.6f);
    E::SetViewZoomMode(c.zoomMode);
    E::SetViewZoom(c.zoom);
    E::SetViewOffset(c.offsetX, c.offsetY);
    for (float v : {-500.0f, -1.5f, 0.0f, 0.25f, 77.7f, 160.0f, 319.9f, 10000.0f}) {
        // The error grows with the value, and with the zoom in one direction and its inverse in
        // the other. For v 10000 at zoom 0.01 this allows 1e-5 * 10000 * 100.01, about 10.
        const float tolerance = 1e-5f * std::max(1.0f, std::fabs(v)) * std::max(1.0f, c.zoom + 1.0f / c.zoom);
        EXPECT_NEAR(E::WorldToScreenX(E::ScreenToWorldX(v)), v, tolerance);
        EXPECT_NEAR(E::WorldToScreenY(E::ScreenToWorldY(v)), v, tolerance);
        EXPECT_NEAR(E::ScreenToWorldX(E::WorldToScreenX(v)), v, tolerance);
        EXPECT_NEAR(E::ScreenToWorldY(E::WorldToScreenY(v)), v, tolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(BothZoomModes, WorldScreen,
                         ::testing::Values(RoundTrip{0, 1.0f, 0.0f, 0.0f}, RoundTrip{0, 2.5f, 13.0f, -7.5f},
                                           RoundTrip{0, 0.125f, -300.0f, 41.0f}, RoundTrip{1, 1.0f, 0.0f, 0.0f},
                                           RoundTrip{1, 3.0f, 5.5f, 9.0f}, RoundTrip{1, 0.01f, -20.0f, 100.0f}));

TEST_F(Display, ZoomModesZoomAboutTheirOwnPoint)
{
    Fit(1000, 1000, 100, 100, 1.0f);
    E::SetViewZoom(2.0f);
    E::SetViewZoomMode(1);
    // Mode 1 scales distances from the centre: 50 + (60 - 50) * 2 is 70. Mode 0 scales from the
    // origin: 60 * 2 is 120.
    EXPECT_FLOAT_EQ(E::WorldToScreenX(50.0f), 50.0f) << "the centre stays put";
    EXPECT_FLOAT_EQ(E::WorldToScreenX(60.0f), 70.0f);
    E::SetViewZoomMode(0);
    EXPECT_FLOAT_EQ(E::WorldToScreenX(0.0f), 0.0f) << "the top left stays put";
    EXPECT_FLOAT_EQ(E::WorldToScreenX(60.0f), 120.0f);
    E::SetViewOffset(10.0f, 20.0f);
    EXPECT_FLOAT_EQ(E::ScreenToWorldX(0.0f), 10.0f);
    EXPECT_FLOAT_EQ(E::ScreenToWorldY(0.0f), 20.0f);
    E::SetViewZoomMode(7);
    EXPECT_EQ(E::viewZoomMode, 1);
}

TEST_F(Display, ValuesAreKeptInRange)
{
    E::SetViewZoom(0.0f);
    EXPECT_FLOAT_EQ(E::GetViewZoom(), 0.001f);
    E::SetViewZoom(-3.0f);
    EXPECT_FLOAT_EQ(E::GetViewZoom(), 0.001f);
    // NaN is neither below nor above the minimum, so a lone check for smaller values would let it
    // pass; it has to end at 0.001 too.
    E::SetViewZoom(NAN);
    EXPECT_FLOAT_EQ(E::GetViewZoom(), 0.001f);

    E::SetVirtualResolution(0, -5);
    EXPECT_EQ(E::GetVirtualWidth(), 1);
    EXPECT_EQ(E::GetVirtualHeight(), 1);
}

TEST_F(Display, VirtualResolutionSetsTheAspectAndTheCorrection)
{
    Fit(800, 600, 100, 100, 1.0f);
    E::SetVirtualResolution(320, 200);
    EXPECT_FLOAT_EQ(E::GetDisplayAspect(), 1.6f);
    EXPECT_FLOAT_EQ(E::aspectCorrection, 1.0f);
    // The correction is the display aspect over the virtual aspect: 1.6 / 1.6 before this call, 2
    // / 1.6 = 1.25 after it.
    E::SetDisplayAspect(2.0f);
    EXPECT_FLOAT_EQ(E::aspectCorrection, 2.0f / 1.6f);
    E::SetDisplayAspect(0.0f);
    EXPECT_FLOAT_EQ(E::GetDisplayAspect(), 1.6f) << "0 means the virtual size's own aspect";
}

TEST_F(Display, NegativeAspectFollowsTheDevice)
{
    Fit(800, 600, 100, 100, 1.0f);
    // A negative aspect is a standing mode and not a value: 800 / 600 now, and 1000 / 500 after
    // the resize.
    E::SetDisplayAspect(-1.0f);
    EXPECT_FLOAT_EQ(E::GetDisplayAspect(), 1.3333334f);
    E::UpdateDeviceSize(1000, 500);
    EXPECT_FLOAT_EQ(E::GetDisplayAspect(), 2.0f);
    EXPECT_EQ(E::viewportWidth, 1000) << "no bars when the aspect is the device's";
    E::SetDisplayAspect(1.0f);
    E::UpdateDeviceSize(600, 600);
    EXPECT_FLOAT_EQ(E::GetDisplayAspect(), 1.0f) << "a fixed aspect stays";
}

TEST_F(Display, ZeroSizesNeverDivideByZero)
{
    // Before any start: no device, no virtual size.
    E::RecomputeDisplayScaling();
    EXPECT_GE(E::viewportWidth, 1);
    EXPECT_TRUE(std::isfinite(E::aspectCorrection));
    for (float value : E::orthoMatrix.m)
        EXPECT_TRUE(std::isfinite(value));
    EXPECT_TRUE(std::isfinite(E::WindowToVirtualX(10)));
    EXPECT_TRUE(std::isfinite(E::DeviceToVirtualY(10)));
    EXPECT_TRUE(std::isfinite(E::GetVirtualPerPixelY()));

    // A host resize to nothing (a minimised canvas) keeps the last size.
    Fit(640, 480, 100, 100, 1.0f);
    E::UpdateDeviceSize(0, 0);
    EXPECT_EQ(E::GetDeviceWidth(), 640);
    EXPECT_EQ(E::GetDeviceHeight(), 480);
    EXPECT_EQ(E::windowWidth, 640);
    // One bad side rejects the whole size: the height stays 480 although 300 would be valid.
    E::UpdateDeviceSize(-5, 300);
    EXPECT_EQ(E::GetDeviceWidth(), 640);
    EXPECT_EQ(E::GetDeviceHeight(), 480);
    // Set past UpdateDeviceSize, which ignores a zero, so the conversion has to guard its own
    // division.
    E::windowWidth = 0;
    EXPECT_TRUE(std::isfinite(E::WindowToVirtualX(10)));
}

TEST_F(Display, ResizeRefitsOnlyWhenTheSizeChanged)
{
    Fit(640, 480, 100, 100, 1.0f);
    // A marker that a refit would overwrite: it survives the call with the same size and gives way
    // to (800 - 480) / 2 = 160 after a real change.
    E::viewportOffsetX = 12345;
    E::UpdateDeviceSize(640, 480);
    EXPECT_EQ(E::viewportOffsetX, 12345);
    E::UpdateDeviceSize(800, 480);
    EXPECT_EQ(E::viewportOffsetX, 160);
    EXPECT_EQ(E::GetDeviceWidthTwin(), 800);
    EXPECT_EQ(E::GetDeviceHeightTwin(), 480);
}

TEST_F(Display, ScissorFromVirtualUnits)
{
    Fit(200, 200, 100, 100, 1.0f);
    // The corners come right to left and bottom to top; the stored rectangle still has a positive
    // size.
    E::SetScissor(50, 60, 10, 20);
    // x 10..50 -> 20..100; y 20..60 from the top -> rows 80..160 from the bottom.
    EXPECT_EQ(E::scissorRect[0], 20);
    EXPECT_EQ(E::scissorRect[1], 80);
    EXPECT_EQ(E::scissorRect[2], 80);
    EXPECT_EQ(E::scissorRect[3], 80);
    EXPECT_TRUE(RendererGL::Cache().scissor);

    // The user's rectangle survives a refit, in the new pixels.
    E::UpdateDeviceSize(400, 400);
    EXPECT_EQ(E::scissorRect[0], 40);
    EXPECT_EQ(E::scissorRect[2], 160);

    // Four zeros are a request of their own and turn the scissor off; they stand neither for an
    // empty rectangle nor for the letterbox scissor.
    E::SetScissor(0, 0, 0, 0);
    EXPECT_EQ(E::scissorRect[2], 0);
    EXPECT_FALSE(RendererGL::Cache().scissor) << "no clipping at all";
    EXPECT_EQ(RendererGL::View().scissor.width, 0);
}

TEST_F(Display, LetterboxScissorWithoutAUserRectangle)
{
    Fit(1280, 720, 100, 100, 1.0f);
    EXPECT_EQ(E::scissorRect[0], 280);
    EXPECT_EQ(E::scissorRect[1], 0);
    EXPECT_EQ(E::scissorRect[2], 720);
    EXPECT_EQ(E::scissorRect[3], 720);
}

TEST_F(Display, ClearAndBorderColours)
{
    E::SetClearColor(300, 0, 0);
    EXPECT_EQ(E::clearColor, 0xFF0000u);
    EXPECT_EQ(E::borderColor, 0xFF0000u) << "a border equal to the clear colour follows it";
    // The order matters: once the border differs from the clear colour, the next SetClearColor
    // leaves it alone.
    E::SetBorderColor(0, 0, 255);
    E::SetClearColor(1, 2, 3);
    EXPECT_EQ(E::clearColor, 0x010203u);
    EXPECT_EQ(E::borderColor, 0x0000FFu) << "a border of its own stays";
    EXPECT_EQ(RendererGL::View().clearColor, 0x010203u);
    EXPECT_EQ(RendererGL::View().borderColor, 0x0000FFu);
    E::SetClearColorBuffer(0);
    E::SetClearDepthBuffer(0);
    EXPECT_FALSE(RendererGL::View().clearColorBuffer);
    EXPECT_FALSE(RendererGL::View().clearDepthBuffer);
}

TEST_F(Display, OrientationsAllowedAndShown)
{
    EXPECT_EQ(E::GetOrientation(), 1);
    // The arguments stand for orientations 1 to 4 in order. Orientation 1 is current and now
    // forbidden, so 3 takes over.
    E::SetOrientationAllowed(0, 0, 1, 1);
    EXPECT_TRUE(E::orientationChanged);
    EXPECT_EQ(E::GetOrientation(), 3) << "the first allowed one replaces a forbidden current one";
    EXPECT_EQ(E::IsOrientationAllowed(1), 0);
    EXPECT_EQ(E::IsOrientationAllowed(4), 1);
    EXPECT_EQ(E::IsOrientationAllowed(9), 0) << "outside 1-4 counts as 1";
    E::SetOrientation(4);
    EXPECT_EQ(E::GetOrientation(), 4);
    E::SetOrientation(1);
    EXPECT_EQ(E::GetOrientation(), 4) << "not allowed";
    E::SetOrientationAllowed(0, 0, 0, 0);
    EXPECT_EQ(E::GetOrientation(), 4) << "none allowed changes nothing";
    E::SetOrientationAllowed(1, 1, 1, 1);
    E::SetOrientation(0);
    EXPECT_EQ(E::GetOrientation(), 1);
    // This platform never rotates the display, so pointers stay put and
    // the angle stays 0.
    EXPECT_FLOAT_EQ(E::displayAngle, 0.0f);
    EXPECT_FLOAT_EQ(E::OrientPointerX(10, 20), 10.0f);
    EXPECT_FLOAT_EQ(E::OrientPointerY(10, 20), 20.0f);
}

} // namespace
