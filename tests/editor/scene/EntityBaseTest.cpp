// What every entity shares: layout records per resolution, custom strings,
// the outline and its rotate ring, the even-odd outline test, depth 0 and
// the grab bounds, across the five kinds.

#include <gtest/gtest.h>

#include <memory>

#include "tests/editor/scene/EntityMaking.h"
#include "tests/editor/scene/SceneFixture.h"

namespace {

using E = EngineCommands;

// Checks the behaviour the entity kinds have in common, first on a bare cEntity that needs no
// engine and then on real entities on the headless host. The bare tests cover the stored data:
// layout records looked up by width and height, custom strings and the polygon test. The host
// tests follow position, size and angle into the outline corners, depth into the engine, and a
// mouse point into the grab offsets. Outline corners are read after UpdateOutline, which works
// them out from the entity's current state.
TEST(EntityLayouts, NoRecordMeansAutomaticAndEachResolutionKeepsOneRecord)
{
    cEntity entity("Sprites");
    EXPECT_TRUE(entity.GetAutoLayout(640, 960));
    entity.SetLayout(640, 960, 1, 2, 3, 4, false);
    EXPECT_FALSE(entity.GetAutoLayout(640, 960));
    // Width and height form the key in that order, so the turned resolution is a different one and
    // still has no record.
    EXPECT_TRUE(entity.GetAutoLayout(960, 640));

    entity.SetLayout(640, 960, 10, 20, 30, 40, true);
    // The second call for the same resolution overwrites the first record, flag included, instead
    // of adding another.
    ASSERT_EQ(entity.GetLayoutRecords().size(), 1u);
    const EntityLayoutRecord& record = entity.GetLayoutRecords()[0];
    EXPECT_EQ(record.x, 10);
    EXPECT_EQ(record.y, 20);
    EXPECT_EQ(record.width, 30);
    EXPECT_EQ(record.height, 40);
    EXPECT_TRUE(record.automatic);

    entity.SetLayout(960, 640, 0, 0, 0, 0, false);
    EXPECT_EQ(entity.GetLayoutRecords().size(), 2u);
}

TEST(EntityLayouts, OtherLayoutsBecomeAutomaticOnlyWhenWidthAndHeightBothDiffer)
{
    cEntity entity("Sprites");
    entity.SetLayout(800, 480, 0, 0, 0, 0, false);
    entity.SetLayout(1024, 768, 0, 0, 0, 0, false);
    entity.SetLayout(800, 600, 0, 0, 0, 0, false);
    // Seen from 800 x 600, the 800 x 480 layout shares the width and stays manual, while 1024 x
    // 768 differs on both sides and turns automatic. The layout named in the call is left alone.
    entity.MakeOtherLayoutsAutomatic(800, 600);
    EXPECT_FALSE(entity.GetAutoLayout(800, 480));
    EXPECT_TRUE(entity.GetAutoLayout(1024, 768));
    EXPECT_FALSE(entity.GetAutoLayout(800, 600));
}

TEST(EntityCustomStrings, FourPlacesAndNothingBeyond)
{
    cEntity entity("Text");
    EXPECT_EQ(entity.GetCustomStringCount(), 4u);
    entity.SetCustomString(3, "d");
    // There are four places, 0 to 3. Writing beyond them is ignored and reading beyond them gives
    // an empty string, so neither needs a range check by the caller.
    entity.SetCustomString(7, "lost");
    EXPECT_EQ(entity.GetCustomString(3), "d");
    EXPECT_EQ(entity.GetCustomString(4), "");
    EXPECT_EQ(entity.GetCustomString(7), "");
}

// Opens the inherited polygon to the test, so that a shape can be set without an engine or a call
// to UpdateOutline.
class OutlinedEntity : public cEntity {
public:
    OutlinedEntity() : cEntity("Test") {}
    void SetPolygon(std::vector<Vec2f> points) { outlinePolygon = std::move(points); }
};

TEST(EntityOutlineTest, EvenOddAgainstThePolygon)
{
    OutlinedEntity entity;
    // Without a polygon no point is inside, not even the origin.
    EXPECT_FALSE(entity.PointInOutline(0, 0));
    // A square with a notch cut into its right side.
    entity.SetPolygon({{0, 0}, {10, 0}, {10, 4}, {5, 5}, {10, 6}, {10, 10}, {0, 10}});
    EXPECT_TRUE(entity.PointInOutline(2, 2));
    // The tip of the notch, (5, 5), lies at the same height as this point. For a ray going right,
    // the two edges meeting there must count as one crossing; counted as two or none, the point
    // would seem to be outside.
    EXPECT_TRUE(entity.PointInOutline(4.9f, 5));
    EXPECT_FALSE(entity.PointInOutline(8, 5));
    EXPECT_FALSE(entity.PointInOutline(11, 2));
    // Level with the tip again, but outside: a ray to the right meets the left side and the tip,
    // two crossings, which is even.
    EXPECT_FALSE(entity.PointInOutline(-1, 5));
}

class EntityOnHost : public zntest::SceneOnHost {};

TEST_F(EntityOnHost, SpriteOutlineAndRotateRingAtZoomOne)
{
    const std::string path = "raw:" + WriteMediaPng("a.png", 100, 50, {255, 0, 0, 255});
    auto sprite = zntest::MakeSpriteEntity(path, "a.png");
    sprite->SetPosition(10, 20);
    sprite->SetSize(100, 50);
    sprite->UpdateOutline();
    const auto& corners = sprite->GetOutlineCorners();
    const auto& outer = sprite->GetOuterCorners();
    // The sprite covers 10 to 110 by 20 to 70. The outline stands 5 outside that and the ring 40
    // further out, so the left edge goes from 10 to 5 to -35. The order is top left, top right,
    // bottom left, bottom right, not a walk around the box.
    const Vec2f expectedCorners[] = {{5, 15}, {115, 15}, {5, 75}, {115, 75}};
    const Vec2f expectedOuter[] = {{-35, -25}, {155, -25}, {-35, 115}, {155, 115}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].x, expectedCorners[i].x, 1e-3) << i;
        EXPECT_NEAR(corners[i].y, expectedCorners[i].y, 1e-3) << i;
        EXPECT_NEAR(outer[i].x, expectedOuter[i].x, 1e-3) << i;
        EXPECT_NEAR(outer[i].y, expectedOuter[i].y, 1e-3) << i;
    }

    // A quarter turn about the centre (60, 45): the top-left corner (5, 15)
    // goes to (90, -10).
    sprite->SetAngle(90);
    // The corner's offset from the centre, (-55, -30), turns into (30, -55): clockwise on screen,
    // since y grows downwards.
    sprite->UpdateOutline();
    EXPECT_NEAR(sprite->GetOutlineCorners()[0].x, 90, 1e-2);
    EXPECT_NEAR(sprite->GetOutlineCorners()[0].y, -10, 1e-2);
    EXPECT_TRUE(errors.empty());
}

TEST_F(EntityOnHost, DepthZeroBecomesOneExceptOnAButton)
{
    const std::string path = "raw:" + WriteMediaPng("a.png", 8, 8, {255, 0, 0, 255});
    std::vector<std::unique_ptr<cEntity>> entities;
    entities.push_back(zntest::MakeSpriteEntity(path, "a.png"));
    entities.push_back(zntest::MakeTextEntity("depth"));
    entities.push_back(zntest::MakeEditBoxEntity());
    entities.push_back(zntest::MakeParticlesEntity(0, 0));
    // These four kinds replace a depth of 0 with 1 and take any other value tested here as it is.
    for (auto& entity : entities) {
        entity->SetDepth(0);
        EXPECT_EQ(entity->GetDepth(), 1) << entity->GetKindName();
        entity->SetDepth(42);
        EXPECT_EQ(entity->GetDepth(), 42) << entity->GetKindName();
    }
    EXPECT_EQ(E::GetSpriteDepth(entities[0]->GetEngineId()), 42);
    EXPECT_EQ(E::GetTextDepth(entities[1]->GetEngineId()), 42);

    auto button = zntest::MakeButtonEntity();
    // Set in the engine directly, past the entity, so that a write by SetDepth(0) would show.
    // Afterwards the button reports 0 while its engine sprite still has 7.
    E::SetSpriteDepth(button->GetEngineId(), 7);
    button->SetDepth(0);
    EXPECT_EQ(button->GetDepth(), 0);
    EXPECT_EQ(E::GetSpriteDepth(button->GetEngineId()), 7);
    EXPECT_TRUE(errors.empty());
}

TEST_F(EntityOnHost, KindNamesAndGrabOffsets)
{
    const std::string path = "raw:" + WriteMediaPng("a.png", 40, 20, {255, 0, 0, 255});
    auto sprite = zntest::MakeSpriteEntity(path, "a.png");
    auto text = zntest::MakeTextEntity("grab");
    auto box = zntest::MakeEditBoxEntity();
    auto button = zntest::MakeButtonEntity();
    auto particles = zntest::MakeParticlesEntity(50, 60);
    EXPECT_EQ(sprite->GetKindName(), "Sprites");
    EXPECT_EQ(text->GetKindName(), "Text");
    EXPECT_EQ(box->GetKindName(), "Edit Box");
    EXPECT_EQ(button->GetKindName(), "Virtual Button");
    EXPECT_EQ(particles->GetKindName(), "Particles");

    sprite->SetPosition(10, 10);
    // dx and dy are the point minus the position: 25 - 10 = 15 and 17 - 10 = 7. The offset is half
    // of the 40 x 20 image.
    const EntityGrab spriteGrab = sprite->GetBounds(25, 17);
    EXPECT_EQ(spriteGrab.offsetX, 20);  // the sprite's own offset: its centre
    EXPECT_EQ(spriteGrab.offsetY, 10);
    EXPECT_EQ(spriteGrab.dx, 15);
    EXPECT_EQ(spriteGrab.dy, 7);
    EXPECT_EQ(spriteGrab.width, 40);

    text->SetPosition(5, 5);
    box->SetPosition(5, 5);
    // The casts give both pointers one type, which the braced list needs.
    for (cEntity* entity : {static_cast<cEntity*>(text.get()), static_cast<cEntity*>(box.get())}) {
        const EntityGrab grab = entity->GetBounds(8, 9);
        EXPECT_EQ(grab.offsetX, 0);
        EXPECT_EQ(grab.offsetY, 0);
        EXPECT_EQ(grab.dx, 3);
        EXPECT_EQ(grab.dy, 4);
    }

    // Particles measure from the emitter and report at least 100 x 100.
    const EntityGrab particlesGrab = particles->GetBounds(40, 70);
    EXPECT_EQ(particlesGrab.dx, -10);
    EXPECT_EQ(particlesGrab.dy, 10);
    EXPECT_EQ(particlesGrab.width, 100);
    EXPECT_EQ(particlesGrab.height, 100);
    EXPECT_TRUE(errors.empty());
}

} // namespace
