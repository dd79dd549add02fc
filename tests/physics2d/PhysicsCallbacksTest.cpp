// The physics debug view drawn by the whole engine on the headless EGL
// host (one virtual unit per pixel, 10 pixels per metre), and the
// destruction listener's joint bookkeeping.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <memory>

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/physics2d/DebugDraw.h"
#include "engine/renderer/RendererGL.h"
#include "engine/renderer/ShaderProgram.h"
#include "engine/sprites/SpriteMgrEx.h"
#include "tests/support/CountingGl.h"
#include "tests/support/EngineHostFixture.h"
#include "tests/support/Pixels.h"

namespace {

using E = EngineCommands;
using zntest::Rgba;

constexpr int kSize = 64;
constexpr float kScale = 0.1f;  // metres per unit: 10 pixels a metre

class PhysicsDebugView : public zntest::EngineOnHost {
protected:
    void SetUp() override
    {
        EngineOnHost::SetUp();
        ASSERT_NO_FATAL_FAILURE(Start(kSize, kSize));
        E::SetVirtualResolution(kSize, kSize);
        ASSERT_FLOAT_EQ(E::aspectCorrection, 1.0f);
        E::SetPhysicsScale(kScale);
        for (auto wall : {&E::SetPhysicsWallTop, &E::SetPhysicsWallLeft, &E::SetPhysicsWallRight,
                          &E::SetPhysicsWallBottom})
            wall(0);
        E::SetClearColor(0, 0, 0);
        E::physicsWorld->SetGravity(b2Vec2(0.0f, 0.0f));
        E::SetPhysicsDebugOn();
        ASSERT_TRUE(RendererGL::LoadExtensions(&zntest::CountingGl::GetProcAddress));
        // The splash goes with the first overlay pass.
        E::DrawOverlays();
        E::ClearScreen();
        zntest::CountingGl::Clear();
    }

    void TearDown() override
    {
        for (const std::string& error : errors)
            ADD_FAILURE() << "reported: " << error;
    }

    static b2Body* Body(b2BodyType type, float x, float y)
    {
        b2BodyDef definition;
        definition.type = type;
        definition.position.Set(x, y);
        return E::physicsWorld->CreateBody(&definition);
    }

    void Draw()
    {
        E::ClearScreen();
        E::DrawOverlays();
        pixels_ = std::make_unique<zntest::PixelReadback>(kSize, kSize);
    }

    Rgba At(int x, int y) const { return pixels_->colourAt(x, y); }

    // Pixels of the rectangle within 2 of the colour in every channel.
    int Count(int x1, int y1, int x2, int y2, Rgba colour) const
    {
        return pixels_->count(x1, y1, x2, y2, [&](Rgba c) { return zntest::Near(c, colour); });
    }

    std::unique_ptr<zntest::PixelReadback> pixels_;
};

// Outline: the colour at full strength; fill: half strength at the fill
// alpha, blended over black.
Rgba Outline(float r, float g, float b)
{
    return {uint8_t(r * 255.0f), uint8_t(g * 255.0f), uint8_t(b * 255.0f), 255};
}

Rgba FillOverBlack(float r, float g, float b, int alpha)
{
    auto channel = [alpha](float c) { return uint8_t(int(c * 128.0f) * alpha / 255.0f + 0.5f); };
    return {channel(r), channel(g), channel(b), 255};
}

TEST_F(PhysicsDebugView, StaticBoxIsFilledAndOutlinedInTheStaticColour)
{
    // Two metres square at (3.2, 3.2) m: pixels 22 to 42 each way.
    b2Body* ground = Body(b2_staticBody, 3.2f, 3.2f);
    b2PolygonShape box;
    box.SetAsBox(1.0f, 1.0f);
    ground->CreateFixture(&box, 0.0f);
    Draw();

    const Rgba outline = Outline(0.5f, 0.9f, 0.5f);
    const Rgba fill = FillOverBlack(0.5f, 0.9f, 0.5f, 127);
    EXPECT_TRUE(zntest::Near(At(32, 32), fill)) << int(At(32, 32).r) << " " << int(At(32, 32).g);
    EXPECT_EQ(Count(26, 26, 38, 38, fill), 12 * 12);
    // Each edge is one line of outline pixels.
    EXPECT_GE(Count(21, 26, 24, 38, outline), 12);
    EXPECT_GE(Count(41, 26, 44, 38, outline), 12);
    EXPECT_GE(Count(26, 21, 38, 24, outline), 12);
    EXPECT_GE(Count(26, 41, 38, 44, outline), 12);
    // Nothing outside.
    EXPECT_EQ(Count(0, 0, 64, 19, Rgba{0, 0, 0, 255}), 64 * 19);
    EXPECT_EQ(Count(0, 45, 64, 64, Rgba{0, 0, 0, 255}), 64 * 19);
    // A fan and a loop.
    EXPECT_EQ(zntest::CountingGl::Count("glDrawArrays"), 2u);
}

TEST_F(PhysicsDebugView, AwakeCircleHasAFanALoopAndARadiusLine)
{
    // Radius 2 m at (3.2, 3.2) m, turned a quarter: the radius line runs
    // down the screen (y grows downward).
    b2Body* ball = Body(b2_dynamicBody, 3.2f, 3.2f);
    ball->SetTransform(ball->GetPosition(), b2_pi / 2.0f);
    b2CircleShape circle;
    circle.m_radius = 2.0f;
    ball->CreateFixture(&circle, 1.0f);
    Draw();

    const Rgba outline = Outline(0.9f, 0.7f, 0.7f);
    const Rgba fill = FillOverBlack(0.9f, 0.7f, 0.7f, 128);
    // The radius line from (32, 32) to (32, 52).
    EXPECT_GE(Count(31, 36, 34, 50, outline), 14);
    EXPECT_TRUE(zntest::Near(At(24, 32), fill)) << int(At(24, 32).r);
    EXPECT_TRUE(zntest::Near(At(32, 24), fill));
    // The loop crosses row 32 near x = 12 and x = 52.
    EXPECT_GE(Count(10, 31, 15, 34, outline), 1);
    EXPECT_GE(Count(50, 31, 55, 34, outline), 1);
    EXPECT_EQ(At(5, 32).r, 0);
    EXPECT_EQ(zntest::CountingGl::Count("glDrawArrays"), 3u);
}

TEST_F(PhysicsDebugView, SpriteWithoutBodyShowsItsShapeOutlineOnly)
{
    // An invisible sprite still has its shape outlined; no fill.
    const std::uint32_t id = E::CreateSprite(0u);
    ASSERT_NE(id, 0u);
    E::SetSpriteSize(id, 20.0f, 20.0f);
    E::SetSpritePosition(id, 22.0f, 22.0f);
    E::SetSpriteShape(id, 2);
    E::SetSpriteVisible(id, 0);
    Draw();

    const Rgba outline = Outline(0.4f, 0.77f, 1.0f);
    EXPECT_GE(Count(21, 25, 24, 39, outline), 14);
    EXPECT_GE(Count(41, 25, 44, 39, outline), 14);
    EXPECT_GE(Count(25, 21, 39, 24, outline), 14);
    EXPECT_EQ(Count(26, 26, 38, 38, Rgba{0, 0, 0, 255}), 12 * 12);
    EXPECT_EQ(zntest::CountingGl::Count("glDrawArrays"), 1u);

    // With a body it is drawn by the world, in the body's colour.
    E::SetSpritePhysicsOn(id, 1);
    zntest::CountingGl::Clear();
    Draw();
    EXPECT_EQ(Count(21, 25, 24, 39, outline), 0);
    EXPECT_GE(Count(21, 25, 24, 39, Outline(0.5f, 0.9f, 0.5f)), 14);
    EXPECT_EQ(zntest::CountingGl::Count("glDrawArrays"), 2u);
}

TEST_F(PhysicsDebugView, ShapesOffScreenDrawNothingAndTheViewMovesThem)
{
    b2Body* left = Body(b2_staticBody, -3.0f, 3.2f);
    b2PolygonShape box;
    box.SetAsBox(1.0f, 1.0f);
    left->CreateFixture(&box, 0.0f);
    b2Body* below = Body(b2_dynamicBody, 3.2f, 12.0f);
    b2CircleShape circle;
    circle.m_radius = 1.0f;
    below->CreateFixture(&circle, 1.0f);
    Draw();
    EXPECT_EQ(zntest::CountingGl::Count("glDrawArrays"), 0u);
    EXPECT_EQ(Count(0, 0, 64, 64, Rgba{0, 0, 0, 255}), 64 * 64);

    // The view shifted 40 units left brings the box to pixels 0 to 20.
    E::SetViewOffset(-40.0f, 0.0f);
    zntest::CountingGl::Clear();
    Draw();
    EXPECT_EQ(zntest::CountingGl::Count("glDrawArrays"), 2u);
    EXPECT_TRUE(zntest::Near(At(10, 32), FillOverBlack(0.5f, 0.9f, 0.5f, 127)));
}

TEST_F(PhysicsDebugView, WithoutAShaderNothingIsDrawn)
{
    b2Body* box = Body(b2_staticBody, 3.2f, 3.2f);
    b2PolygonShape shape;
    shape.SetAsBox(1.0f, 1.0f);
    box->CreateFixture(&shape, 0.0f);
    ZNT::DebugDraw& drawer = ZNT::DebugDraw::Instance();
    cShaderProgram* shader = drawer.GetShader();
    ASSERT_NE(shader, nullptr) << "start-up hands the drawer the colour shader";
    drawer.SetShader(nullptr);
    Draw();
    drawer.SetShader(shader);
    EXPECT_EQ(zntest::CountingGl::Count("glDrawArrays"), 0u);
    EXPECT_EQ(Count(0, 0, 64, 64, Rgba{0, 0, 0, 255}), 64 * 64);
}

class DestructionListener : public zntest::EngineOnHost {};

TEST_F(DestructionListener, DestroyingABodyForgetsEveryJointOfIt)
{
    Start(64, 64);
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    b2Body* hub = E::physicsWorld->CreateBody(&definition);
    b2Body* a = E::physicsWorld->CreateBody(&definition);
    b2Body* b = E::physicsWorld->CreateBody(&definition);
    auto join = [](b2Body* x, b2Body* y, std::uint32_t id) {
        b2RevoluteJointDef joint;
        joint.Initialize(x, y, b2Vec2(0.0f, 0.0f));
        joint.userData.pointer = id;
        E::jointRegistry.AddItem(E::physicsWorld->CreateJoint(&joint), id);
    };
    join(hub, a, 11);
    join(b, hub, 12);
    join(a, b, 13);
    E::physicsWorld->DestroyBody(hub);
    EXPECT_EQ(E::jointRegistry.GetItem(11), nullptr);
    EXPECT_EQ(E::jointRegistry.GetItem(12), nullptr);
    EXPECT_NE(E::jointRegistry.GetItem(13), nullptr);
    EXPECT_EQ(E::jointRegistry.GetCount(), 1u);
}

} // namespace
