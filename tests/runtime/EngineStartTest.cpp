// Start-up for an external host on the headless EGL host: the state the
// engine starts with, the 2D world with its ground and walls, camera 1, the
// default font images, the first presented frame, and the letterboxed clear
// read back from the host.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <ostream>

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/core/ErrorReporter.h"
#include "engine/physics2d/DebugDraw.h"
#include "engine/physics2d/PhysicsWalls.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/renderer/RendererGL.h"
#include "engine/scene3d/Camera.h"
#include "tests/support/EngineHostFixture.h"
#include "tests/support/Pixels.h"

namespace {

using E = EngineCommands;
using zntest::Rgba;

class EngineStart : public zntest::EngineOnHost {};

int BodyCount(const b2World* world)
{
    int count = 0;
    for (const b2Body* body = world->GetBodyList(); body; body = body->GetNext())
        ++count;
    return count;
}

// The body's box as placed: centre and half size, metres.
WallPlacement BoxOf(const b2Body* body)
{
    // Reads the box back from the fixture's AABB, which Box2D widens by the shape's radius, the
    // polygon skin; taking it off gives the half size asked for. This holds for an unrotated box
    // on a body that has a fixture.
    const b2Fixture* fixture = body->GetFixtureList();
    const b2AABB box = fixture->GetAABB(0);
    const float radius = fixture->GetShape()->m_radius;
    return {body->GetPosition().x, body->GetPosition().y, box.GetExtents().x - radius,
            box.GetExtents().y - radius};
}

void ExpectPlacedAt(const b2Body* body, const WallPlacement& expected)
{
    // A failed ASSERT in a helper leaves the helper alone, and the calling test goes on. These two
    // guard the pointers that BoxOf reads.
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->GetFixtureList(), nullptr);
    EXPECT_EQ(body->GetFixtureList()->GetNext(), nullptr) << "one fixture";
    EXPECT_EQ(body->GetType(), b2_staticBody);
    const WallPlacement box = BoxOf(body);
    EXPECT_NEAR(box.x, expected.x, 1e-5f);
    EXPECT_NEAR(box.y, expected.y, 1e-5f);
    EXPECT_NEAR(box.halfWidth, expected.halfWidth, 1e-4f);
    EXPECT_NEAR(box.halfHeight, expected.halfHeight, 1e-4f);
}

TEST_F(EngineStart, StartedStateForTheHost)
{
    Start(320, 240);
    EXPECT_EQ(ErrorReporter::GetMode(), 1);
    EXPECT_EQ(E::GetVirtualWidth(), 100);
    EXPECT_EQ(E::GetVirtualHeight(), 100);
    EXPECT_EQ(E::GetDeviceWidth(), 320);
    EXPECT_EQ(E::GetDeviceHeight(), 240);
    EXPECT_FLOAT_EQ(E::GetDisplayAspect(), 0.6666667f);
    EXPECT_TRUE(E::engineStarted);
    EXPECT_TRUE(ErrorReporter::IsHostThread());
    EXPECT_TRUE(errors.empty());
    EXPECT_GE(presents, 1) << "the first cleared frame is presented";
    // 0.6666667 on 320 x 240: drawn 160 wide between two 80 pixel bars.
    EXPECT_EQ(E::viewportWidth, 160);
    EXPECT_EQ(E::viewportOffsetX, 80);
}

TEST_F(EngineStart, CameraOneIsTheCurrentCameraLookingAtTheOrigin)
{
    Start(64, 64);
    cCamera* camera = E::cameraRegistry.GetItem(1);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(E::cameraRegistry.GetCount(), 1u);
    EXPECT_EQ(cCamera::GetCurrent(), camera);
    const Vec3& position = camera->GetLocalPosition();
    EXPECT_FLOAT_EQ(position.x, 0.0f);
    EXPECT_FLOAT_EQ(position.y, 10.0f);
    EXPECT_FLOAT_EQ(position.z, -20.0f);
    // The camera takes the device's aspect, 64 / 64, and not the display aspect of 0.6666667.
    EXPECT_FLOAT_EQ(camera->GetAspect(), 1.0f);
}

TEST_F(EngineStart, WorldWithGroundAndFourWallsPlacedByTheWallTable)
{
    Start(64, 64);
    b2World* world = E::physicsWorld;
    ASSERT_NE(world, nullptr);
    // Gravity is positive because virtual y grows downwards.
    EXPECT_FLOAT_EQ(world->GetGravity().y, 10.0f);
    EXPECT_FLOAT_EQ(world->GetGravity().x, 0.0f);
    EXPECT_TRUE(world->GetAllowSleeping());
    EXPECT_EQ(BodyCount(world), 5);
    ASSERT_NE(E::groundBody, nullptr);
    EXPECT_EQ(E::groundBody->GetFixtureList(), nullptr);
    EXPECT_EQ(E::groundBody->GetType(), b2_staticBody);
    ASSERT_NE(E::destructionListener, nullptr);

    const float s = 0.2f;
    const float a = E::aspectCorrection;
    // At s 0.2 and a 0.6666667 the top wall is centred at (10, -0.33) with half size (10, 0.3), so
    // its inner face lies at -0.03, just outside the screen. The bottom wall, centred at 30.3,
    // begins at 30, exactly the lower edge.
    ExpectPlacedAt(E::physicsWalls[0], {50 * s, -1.1f / a * s, 50 * s, 1 / a * s});
    ExpectPlacedAt(E::physicsWalls[1], {-1.1f * s, 50 / a * s, s, 50 / a * s});
    ExpectPlacedAt(E::physicsWalls[2], {101 * s, 50 / a * s, s, 50 / a * s});
    ExpectPlacedAt(E::physicsWalls[3], {50 * s, 101 / a * s, 50 * s, 1 / a * s});
}

TEST_F(EngineStart, WallsFollowTheVirtualSizeAndTheViewRemovesThem)
{
    Start(64, 64);
    // 320 x 200 sets the aspect to 1.6, so the correction becomes 1 and the right wall moves to
    // (64.2, 20) with half size (0.2, 20).
    E::SetVirtualResolution(320, 200);
    const float a = E::aspectCorrection;
    // The bodies are held against what Place computes; the line after the loop states the right
    // wall by hand, so the check does not rest on Place alone.
    for (WallSide side : {WallSide::Top, WallSide::Left, WallSide::Right, WallSide::Bottom})
        ExpectPlacedAt(PhysicsWalls::Slot(side), PhysicsWalls::Place(side, 320, 200, 0.2f, a));
    ExpectPlacedAt(E::physicsWalls[2], {321 * 0.2f, 100 / a * 0.2f, 0.2f, 100 / a * 0.2f});

    // The walls stand at the edges of the unmoved view, so moving it removes all four and leaves
    // the ground. Zooming, at the end of the test, does the same to the wall brought back.
    E::SetViewOffset(5, 5);
    for (b2Body* wall : E::physicsWalls)
        EXPECT_EQ(wall, nullptr);
    EXPECT_EQ(BodyCount(E::physicsWorld), 1);

    // The wall commands bring one back, once.
    E::SetPhysicsWallTop(1);
    // The repeat must not add a second body: 2 is the ground and the one wall. Removing twice must
    // likewise find the slot empty and change nothing.
    E::SetPhysicsWallTop(1);
    EXPECT_EQ(BodyCount(E::physicsWorld), 2);
    ExpectPlacedAt(E::physicsWalls[0], PhysicsWalls::Place(WallSide::Top, 320, 200, 0.2f, a));
    E::SetPhysicsWallTop(0);
    E::SetPhysicsWallTop(0);
    EXPECT_EQ(E::physicsWalls[0], nullptr);
    EXPECT_EQ(BodyCount(E::physicsWorld), 1);

    E::SetPhysicsWallBottom(1);
    E::SetViewZoom(2);
    EXPECT_EQ(E::physicsWalls[3], nullptr);
}

TEST_F(EngineStart, DefaultFontImagesComeFromTheBuiltInPictures)
{
    Start(64, 64);
    ASSERT_NE(E::defaultFontImage, nullptr);
    ASSERT_NE(E::defaultFontImageExt, nullptr);
    EXPECT_EQ(E::defaultFontImage->imageWidth, 160);
    EXPECT_EQ(E::defaultFontImage->imageHeight, 96);
    EXPECT_EQ(E::defaultFontImageExt->imageWidth, 160);
    EXPECT_EQ(E::defaultFontImageExt->imageHeight, 128);
    EXPECT_NE(E::defaultFontImage->GetTextureID(), 0u);
    EXPECT_EQ(E::defaultFontImage->wrapU, 0);
    EXPECT_EQ(E::defaultFontImage->wrapV, 0);
    // Engine-owned, not registered: they never count among the app's images.
    EXPECT_EQ(E::imageRegistry.GetCount(), 0u);
    EXPECT_EQ(E::GetLoadedImageCount(), 0);
}

TEST_F(EngineStart, NoSwapFunctionWarnsAndPresentsNothing)
{
    MakeHost(32, 32);
    // MakeHost supplies the context; the start is called by hand to leave the swap function out.
    // That costs a warning and the presenting, not the start itself.
    ASSERT_TRUE(E::InitForExternalHost(nullptr, 32, 32, nullptr, nullptr));
    EXPECT_TRUE(Warned("ZNT was initialised with InitExternal but no swap function was given"));
    EXPECT_EQ(presents, 0);
    EXPECT_NE(E::cameraRegistry.GetItem(1), nullptr);
}

TEST_F(EngineStart, AHostWithoutASizeYetGetsOnePixel)
{
    MakeHost(8, 8);
    // A start has no earlier size to keep, so 0 x 0 becomes 1 x 1, where a later UpdateDeviceSize
    // would keep the size before.
    ASSERT_TRUE(E::InitForExternalHost(nullptr, 0, 0, &Present, host_.get()));
    EXPECT_EQ(E::GetDeviceWidth(), 1);
    EXPECT_EQ(E::GetDeviceHeight(), 1);
    // Aspect 0.6666667 on one pixel gives a width of 0.67, which must not be cut to 0, as the
    // conversions divide by it.
    EXPECT_GE(E::viewportWidth, 1);
    EXPECT_TRUE(std::isfinite(E::aspectCorrection));
    EXPECT_TRUE(std::isfinite(E::WindowToVirtualX(3)));
    for (float value : E::orthoMatrix.m)
        EXPECT_TRUE(std::isfinite(value));
}

TEST_F(EngineStart, WithoutAContextTheStartFailsAndStopsThere)
{
    // No current context: the platform refuses, even in the error mode that
    // stops commands, and nothing after it runs.
    E::SetErrorReportMode(2);
    EXPECT_FALSE(E::InitForExternalHost(nullptr, 16, 16, &Present, nullptr));
    EXPECT_FALSE(errors.empty());
    EXPECT_EQ(E::physicsWorld, nullptr);
    EXPECT_EQ(E::cameraRegistry.GetCount(), 0u);
    EXPECT_FALSE(E::engineStarted);
}

TEST_F(EngineStart, WithoutGraphics)
{
    E::InitWithoutGraphics();
    EXPECT_EQ(ErrorReporter::GetMode(), 1);
    EXPECT_TRUE(E::engineStarted);
    // A start without graphics makes no 2D world, so engineStarted alone does not promise a valid
    // physicsWorld.
    EXPECT_EQ(E::physicsWorld, nullptr);
}

// The clear fills the drawn area with the clear colour and the bars with the
// border colour, as read back from the host.
struct LetterboxPixels {
    int width, height;
    float aspect;
    // Both ends are inclusive: 160 x 100 at aspect 1 draws 100 pixels, 30 to 129.
    int firstInside, lastInside;  // along the barred axis
    bool barsLeftAndRight;
};

void PrintTo(const LetterboxPixels& c, std::ostream* out)
{
    *out << c.width << " x " << c.height << " at aspect " << c.aspect;
}

class LetterboxClear : public zntest::EngineOnHost, public ::testing::WithParamInterface<LetterboxPixels> {};

TEST_P(LetterboxClear, ClearColourInsideBorderColourInTheBars)
{
    const LetterboxPixels& c = GetParam();
    Start(c.width, c.height);
    E::SetDisplayAspect(c.aspect);
    E::SetClearColor(255, 0, 0);
    E::SetBorderColor(0, 0, 255);
    // The start has already cleared a frame with the old settings; the read back needs another
    // clear with the new ones.
    RendererGL::ClearScreen();

    zntest::PixelReadback pixels(c.width, c.height);
    const Rgba red{255, 0, 0, 0};
    const Rgba blue{0, 0, 255, 0};
    // Length is the size along the axis that at() walks, through both bars; across stays in the
    // middle of the other axis, so the same loops serve bars at the sides and bars at top and
    // bottom.
    const int length = c.barsLeftAndRight ? c.width : c.height;
    const int across = (c.barsLeftAndRight ? c.height : c.width) / 2;
    auto at = [&](int along) { return c.barsLeftAndRight ? pixels.at(along, across) : pixels.at(across, along); };
    // The pixels next to each edge catch a viewport that is off by one: for 160 x 100 these are 0,
    // 29, 130 and 159.
    for (int along : {0, c.firstInside - 1, c.lastInside + 1, length - 1})
        EXPECT_TRUE(zntest::Near(at(along), blue)) << "bar pixel " << along;
    for (int along : {c.firstInside, (c.firstInside + c.lastInside) / 2, c.lastInside})
        EXPECT_TRUE(zntest::Near(at(along), red)) << "inside pixel " << along;
    EXPECT_EQ(RendererGL::Gl().GetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The second set puts the bars at top and bottom. In the third, 61 spare pixels split into 30 on
// the left and 31 on the right, so the drawn area stays at 30 to 129.
INSTANTIATE_TEST_SUITE_P(Hosts, LetterboxClear,
                         ::testing::Values(LetterboxPixels{160, 100, 1.0f, 30, 129, true},
                                           LetterboxPixels{100, 160, 1.0f, 30, 129, false},
                                           LetterboxPixels{161, 100, 1.0f, 30, 129, true}));

TEST_F(EngineStart, WithoutBarsTheWholeAreaTakesTheClearColour)
{
    Start(64, 32);
    E::SetDisplayAspect(2.0f);
    E::SetClearColor(0, 255, 0);
    E::SetBorderColor(0, 0, 255);
    RendererGL::ClearScreen();
    zntest::PixelReadback pixels(64, 32);
    EXPECT_TRUE(zntest::Near(pixels.at(0, 0), {0, 255, 0, 0}));
    EXPECT_TRUE(zntest::Near(pixels.at(63, 31), {0, 255, 0, 0}));
}

TEST_F(EngineStart, HostResizeRefitsTheDisplay)
{
    Start(64, 64);
    E::SetDisplayAspect(1.0f);
    E::UpdateDeviceSize(1280, 720);
    EXPECT_EQ(E::viewportWidth, 720);
    EXPECT_EQ(E::viewportOffsetX, 280);
    E::UpdateDeviceSize(1281, 720);
    EXPECT_EQ(E::viewportOffsetX, 280);
    // The camera follows the whole device, 1281 / 720, while the 2D area keeps its fixed aspect of
    // 1 and its 720 pixels.
    EXPECT_FLOAT_EQ(E::cameraRegistry.GetItem(1)->GetAspect(), 1281.0f / 720.0f);
}

} // namespace
