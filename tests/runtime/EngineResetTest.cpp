// The full reset on a started engine: every registry emptied but for a fresh
// camera 1, every default back, a new 2D world under the same destruction
// listener; and the joint bookkeeping when the world destroys joints.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <functional>
#include <utility>

#include "engine/base/IdRegistry.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/core/ErrorReporter.h"
#include "engine/core/PrintTextSettings.h"
#include "engine/renderer/ImageDefaults.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/scene3d/Camera.h"
#include "tests/support/EngineHostFixture.h"

namespace {

using E = EngineCommands;

int BodyCount(const b2World* world)
{
    int count = 0;
    for (const b2Body* body = world->GetBodyList(); body; body = body->GetNext())
        ++count;
    return count;
}

// Needs a started engine, as the world creates the body and owns it: the pointer dies with
// DestroyBody or with the world. Definition and circle may be locals because Box2D copies both.
b2Body* DynamicBody(float x, float y)
{
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    definition.position.Set(x, y);
    b2Body* body = E::physicsWorld->CreateBody(&definition);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    body->CreateFixture(&circle, 1.0f);
    return body;
}

// A joint as the joint commands make it: its ID in its user data and in the
// joint registry.
b2Joint* RegisteredJoint(b2Body* a, b2Body* b, std::uint32_t id)
{
    b2DistanceJointDef definition;
    definition.Initialize(a, b, a->GetPosition(), b->GetPosition());
    // The destruction listener is handed just the joint, so the ID stored here is what leads back
    // to the registry entry.
    definition.userData.pointer = id;
    b2Joint* joint = E::physicsWorld->CreateJoint(&definition);
    // The registry holds the pointer while the world owns the joint, so the entry has to go when
    // the world destroys the joint, or GetItem would return a dangling pointer.
    E::jointRegistry.AddItem(joint, id);
    return joint;
}

// Pairs a name for failure messages with a function that reads the count when called, so the list
// can be built at any time. The camera registry is left out because one camera has to remain.
std::vector<std::pair<const char*, std::function<std::uint32_t()>>> EveryRegistry()
{
    return {
        {"path case table", [] { return E::pathCaseTable.GetCount(); }},
        {"images", [] { return E::imageRegistry.GetCount(); }},
        {"sprites", [] { return E::spriteRegistry.GetCount(); }},
        {"joints", [] { return E::jointRegistry.GetCount(); }},
        {"forces", [] { return E::forceRegistry.GetCount(); }},
        {"texts", [] { return E::textRegistry.GetCount(); }},
        {"fonts", [] { return E::fontRegistry.GetCount(); }},
        {"2D particles", [] { return E::particles2DRegistry.GetCount(); }},
        {"2D skeletons", [] { return E::skeleton2DRegistry.GetCount(); }},
        {"tweens", [] { return E::tweenRegistry.GetCount(); }},
        {"tween chains", [] { return E::tweenChainRegistry.GetCount(); }},
        {"edit boxes", [] { return E::editBoxRegistry.GetCount(); }},
        {"Ogg music", [] { return E::musicOGGRegistry.GetCount(); }},
        {"files", [] { return E::fileRegistry.GetCount(); }},
        {"raw folders", [] { return E::rawFolderRegistry.GetCount(); }},
        {"zips", [] { return E::zipRegistry.GetCount(); }},
        {"memblocks", [] { return E::memblockRegistry.GetCount(); }},
        {"shaders", [] { return E::shaderRegistry.GetCount(); }},
        {"point lights", [] { return E::pointLightRegistry.GetCount(); }},
        {"3D objects", [] { return E::objectRegistry.GetCount(); }},
        {"3D particles", [] { return E::particles3DRegistry.GetCount(); }},
        {"networks", [] { return E::networkRegistry.GetCount(); }},
        {"network messages", [] { return E::networkMessageRegistry.GetCount(); }},
        {"sockets", [] { return E::socketRegistry.GetCount(); }},
        {"socket listeners", [] { return E::socketListenerRegistry.GetCount(); }},
        {"broadcast listeners", [] { return E::broadcastListenerRegistry.GetCount(); }},
        {"HTTP connections", [] { return E::httpRegistry.GetCount(); }},
    };
}

class EngineReset : public zntest::EngineOnHost {};

TEST_F(EngineReset, EveryRegistryEmptyButAFreshCameraOne)
{
    Start(64, 64);
    // Objects of the families that exist today.
    for (std::uint32_t id : {3u, 100001u, 5000u}) {
        auto* image = new cImageTexture();
        const unsigned char pixel[4] = {1, 2, 3, 4};
        image->UploadPixels(1, 1, pixel);
        E::imageRegistry.AddItem(image, id);
    }
    // With camera 1 from the start there are three cameras, so finding one afterwards shows that
    // the others went.
    E::cameraRegistry.AddItem(new cCamera(), 2);
    E::cameraRegistry.AddItem(new cCamera(), 7);
    RegisteredJoint(DynamicBody(1, 1), DynamicBody(2, 1), 42);
    // Without this, an empty joint registry after the reset would prove nothing.
    ASSERT_EQ(E::jointRegistry.GetCount(), 1u);
    // Kept for its address: the new world has to use the same listener object, not another one of
    // the same kind.
    const ZNT::MyDestructionListener* listener = E::destructionListener;

    E::ResetEngine();

    for (const auto& [name, count] : EveryRegistry()) {
        EXPECT_EQ(count(), 0u) << name;
    }
    EXPECT_EQ(E::imageRegistry.GetLastID(), 100000u) << "automatic IDs start over";
    ASSERT_EQ(E::cameraRegistry.GetCount(), 1u);
    cCamera* camera = E::cameraRegistry.GetItem(1);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(cCamera::GetCurrent(), camera);
    EXPECT_FLOAT_EQ(camera->GetLocalPosition().z, -20.0f);

    EXPECT_EQ(E::destructionListener, listener) << "the listener lives for the whole run";
    ASSERT_NE(E::physicsWorld, nullptr);
    // The two bodies made above would bring this to 7 had the old world been kept.
    EXPECT_EQ(BodyCount(E::physicsWorld), 5) << "ground and four walls; the old bodies went with the old world";
    EXPECT_NE(E::groundBody, nullptr);
    for (b2Body* wall : E::physicsWalls)
        EXPECT_NE(wall, nullptr);
    EXPECT_TRUE(errors.empty());
}

TEST_F(EngineReset, DefaultsComeBack)
{
    Start(64, 64);
    // What is set here differs from its default, so a field the reset forgets keeps a wrong value
    // and fails below. This call also changes the aspect, to 320 / 240 or 1.33.
    E::SetVirtualResolution(640, 480);
    E::SetViewZoomMode(1);
    E::SetViewZoom(3);
    E::SetViewOffset(4, 5);
    E::SetClearColor(10, 20, 30);
    E::SetBorderColor(40, 50, 60);
    E::SetClearColorBuffer(0);
    E::SetClearDepthBuffer(0);
    E::SetOrientationAllowed(0, 0, 1, 1);
    E::SetScissor(1, 2, 3, 4);
    E::physicsScale = 0.5f;
    E::physicsDebugOn = 1;
    E::maxPolygonPoints = 12;
    E::velocityIterations = 3;
    E::positionIterations = 4;
    // The four getters are summed below; one timer left at 1 is enough to make that sum differ
    // from 0.
    E::updateTime = E::physicsTime = E::drawingTime = E::swapTime = 1.0f;
    E::printBuffer.SetStr("printed");
    E::printSizeChosenByHost = true;
    E::SetDefaultWrapU(1);
    E::SetDefaultMagFilter(0);
    E::SetGenerateMipmaps(1);
    E::SetTrueTypeDefaultFonts(1);
    E::SetRandomSeed(77);
    E::SetErrorReportMode(0);

    E::ResetEngine();

    EXPECT_EQ(ErrorReporter::GetMode(), 1);
    EXPECT_EQ(E::GetVirtualWidth(), 100);
    EXPECT_EQ(E::GetVirtualHeight(), 100);
    EXPECT_FLOAT_EQ(E::GetDisplayAspect(), 0.6666667f);
    EXPECT_FLOAT_EQ(E::aspectCorrection, 0.6666667f);
    EXPECT_EQ(E::viewZoomMode, 0);
    EXPECT_FLOAT_EQ(E::GetViewZoom(), 1.0f);
    EXPECT_FLOAT_EQ(E::GetViewOffsetX(), 0.0f);
    EXPECT_FLOAT_EQ(E::GetViewOffsetY(), 0.0f);
    EXPECT_EQ(E::clearColor, 0u);
    EXPECT_EQ(E::borderColor, 0u);
    EXPECT_TRUE(E::clearColorBuffer);
    EXPECT_TRUE(E::clearDepthBuffer);
    // One bit per orientation: 1 + 2 + 4 + 8.
    EXPECT_EQ(E::allowedOrientations, 15u);
    EXPECT_FALSE(E::orientationChanged);
    EXPECT_FALSE(E::userScissorOn);
    EXPECT_EQ(E::scissorRect[2], E::viewportWidth) << "back to the letterbox scissor";
    EXPECT_FLOAT_EQ(E::physicsScale, 0.2f);
    EXPECT_EQ(E::physicsDebugOn, 0);
    EXPECT_EQ(E::maxPolygonPoints, 8);
    EXPECT_EQ(E::velocityIterations, 10);
    EXPECT_EQ(E::positionIterations, 10);
    EXPECT_FLOAT_EQ(E::GetUpdateTime() + E::GetPhysicsTime() + E::GetDrawingTime() + E::GetSwapTime(), 0.0f);
    EXPECT_TRUE(E::printBuffer.IsEmpty());
    EXPECT_FALSE(E::printSizeChosenByHost);
    EXPECT_FALSE(PrintTextSettings::Current().usesTrueType);
    EXPECT_EQ(ImageDefaults::Current().wrapU, 0u);
    EXPECT_EQ(ImageDefaults::Current().magFilter, 1u);
    EXPECT_FALSE(ImageDefaults::Current().generateMipmaps);
    EXPECT_FLOAT_EQ(E::syncPeriod, 1.0f / 60.0f);
    EXPECT_FALSE(E::spinOnlyLimiter);
    EXPECT_TRUE(E::splashShown);
    EXPECT_EQ(E::splashSprite, nullptr);
    // Random moves the generator on, so this number holds for the first draw after the reset; an
    // extra draw before it would change the result.
    EXPECT_EQ(E::Random(), 41u) << "the linear generator starts again from seed 1";
}

TEST_F(EngineReset, WallsArePlacedAtTheRestoredScale)
{
    Start(64, 64);
    // The wall positions depend on the scale, so the reset has to restore it before it builds
    // them: x would be 50 * 0.5 = 25 at the old scale and is 50 * 0.2 = 10 at the restored one.
    E::physicsScale = 0.5f;
    E::ResetEngine();
    // Bottom wall: (W/2 s, (H + 1) / a s) at s 0.2, W = H = 100.
    const b2Vec2 bottom = E::physicsWalls[3]->GetPosition();
    EXPECT_NEAR(bottom.x, 50 * 0.2f, 1e-5f);
    // The correction is 0.6666667 here, so y is 101 * 1.5 * 0.2 = 30.3.
    EXPECT_NEAR(bottom.y, 101 / E::aspectCorrection * 0.2f, 1e-4f);
}

TEST_F(EngineReset, TwiceInARow)
{
    Start(64, 64);
    E::ResetEngine();
    b2World* first = E::physicsWorld;
    // The second reset starts from what the first one left. Building into the old world instead of
    // a new one would show as more than 5 bodies.
    E::ResetEngine();
    EXPECT_NE(E::physicsWorld, nullptr);
    EXPECT_EQ(BodyCount(E::physicsWorld), 5);
    EXPECT_EQ(E::cameraRegistry.GetCount(), 1u);
    (void)first;
}

TEST_F(EngineReset, TheWorldDestroyingAJointTakesItOutOfTheRegistry)
{
    Start(64, 64);
    b2Body* a = DynamicBody(1, 1);
    b2Body* b = DynamicBody(3, 1);
    b2Body* c = DynamicBody(5, 1);
    RegisteredJoint(a, b, 7);
    b2Joint* kept = RegisteredJoint(b, c, 8);
    // Destroying a body makes Box2D destroy the joints attached to it and tell the destruction
    // listener about each one. Joint 7 hangs on a and goes; joint 8 joins b and c and must stay.
    E::physicsWorld->DestroyBody(a);
    EXPECT_EQ(E::jointRegistry.GetItem(7), nullptr);
    EXPECT_EQ(E::jointRegistry.GetItem(8), kept);
    // A joint whose ID is not registered is ignored.
    E::jointRegistry.RemoveItem(8);
    E::physicsWorld->DestroyBody(c);
    EXPECT_EQ(E::jointRegistry.GetCount(), 0u);
}

TEST_F(EngineReset, ShutdownReleasesThePlatform)
{
    Start(64, 64);
    // Both flags have to fall: engineStarted left on its own would claim a running engine without
    // its platform.
    E::ShutdownEngine();
    EXPECT_FALSE(E::platformStarted);
    EXPECT_FALSE(E::engineStarted);
}

} // namespace
