// What the sprite commands hand to the sprite: the conversions of their
// integer flags and colour channels, the defaults of PlaySprite, images by
// ID, and a sprite drawn at once by DrawSprite.

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/renderer/ImageTexture.h"
#include "tests/sprites/SpriteCommandsFixture.h"
#include "tests/support/Pixels.h"

namespace {

using E = EngineCommands;

// Every test starts from one sprite made from the red image through CreateSprite and kept in two
// forms: the ID that the commands take, and the object it stands for. Most tests write through a
// command and read back through another command or straight from the object, which shows whether a
// value was converted on the way. The errors list is compared as well, since some bad arguments
// must be reported and others must be ignored silently.
class SpriteProperties : public zntest::SpriteCommandsOnHost {
protected:
    void SetUp() override
    {
        SpriteCommandsOnHost::SetUp();
        id = E::CreateSprite(kRedImage);
        sprite = E::GetSpritePtr(id);
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use
        // the pointer without checking it.
        ASSERT_NE(sprite, nullptr);
    }

    std::uint32_t id = 0;
    // Points at the sprite that id names and is not freed here, so it must not be used after that
    // sprite is deleted.
    cSprite2D* sprite = nullptr;
};

TEST_F(SpriteProperties, FlagsAreOnOnlyAboveZero)
{
    struct Case {
        int value;
        bool on;
    };
    // -1 counts as off like 0, and 7 is stored as plain on, so the getters return 1 and not the
    // number passed in.
    for (const Case c : {Case{1, true}, Case{0, false}, Case{-1, false}, Case{7, true}}) {
        E::SetSpriteVisible(id, c.value);
        E::SetSpriteActive(id, c.value);
        EXPECT_EQ(E::GetSpriteVisible(id), c.on ? 1 : 0) << c.value;
        EXPECT_EQ(E::GetSpriteActive(id), c.on ? 1 : 0) << c.value;
    }
    // Flip and fixing to the screen take any value but 0.
    E::SetSpriteFlip(id, -1, 0);
    // The same -1 that hides a sprite turns the flip on: this command tests for non-zero, not for
    // above zero.
    EXPECT_TRUE(sprite->GetFlipH());
    EXPECT_FALSE(sprite->GetFlipV());
    E::FixSpriteToScreen(id, -1);
    // The getter has the opposite sense of the command: a sprite fixed to the screen does not
    // follow the view.
    EXPECT_FALSE(sprite->GetFollowsView());
    E::FixSpriteToScreen(id, 0);
    EXPECT_TRUE(sprite->GetFollowsView());
}

TEST_F(SpriteProperties, ColourChannelsAreComparedUnsigned)
{
    // As an unsigned number -1 is 4294967295, so it is cut to 255 just as 300 is. A signed
    // comparison would have turned it into 0.
    E::SetSpriteColor(id, 300, -1, 0, 128);
    EXPECT_EQ(E::GetSpriteColorRed(id), 255);
    EXPECT_EQ(E::GetSpriteColorGreen(id), 255);
    EXPECT_EQ(E::GetSpriteColorBlue(id), 0);
    EXPECT_EQ(E::GetSpriteColorAlpha(id), 128);
    E::SetSpriteColorAlpha(id, -1);
    E::SetSpriteColorBlue(id, 17);
    // Still 255 after the blue channel was set, so a single-channel setter leaves the other
    // channels alone.
    EXPECT_EQ(E::GetSpriteColorAlpha(id), 255);
    EXPECT_EQ(E::GetSpriteColorBlue(id), 17);
}

TEST_F(SpriteProperties, TheEditorsPlacementCallsReachTheSprite)
{
    E::SetSpriteSize(id, 20.0f, 10.0f);
    E::SetSpriteOffset(id, 4.0f, 2.0f);
    E::SetSpritePosition(id, 3.0f, 5.0f);
    EXPECT_FLOAT_EQ(E::GetSpriteX(id), 3.0f);
    EXPECT_FLOAT_EQ(E::GetSpriteY(id), 5.0f);
    // The position is the corner and the offset point lies inside the sprite: 3 + 4 = 7 across and
    // 5 + 2 = 7 down.
    EXPECT_FLOAT_EQ(E::GetSpriteXByOffset(id), 7.0f);
    EXPECT_FLOAT_EQ(E::GetSpriteYByOffset(id), 7.0f);
    EXPECT_FLOAT_EQ(E::GetSpriteOffsetX(id), 4.0f);
    // Placing by the offset point works backwards to the corner: 30 - 4 = 26 and 40 - 2 = 38.
    E::SetSpritePositionByOffset(id, 30.0f, 40.0f);
    EXPECT_FLOAT_EQ(E::GetSpriteX(id), 26.0f);
    EXPECT_FLOAT_EQ(E::GetSpriteY(id), 38.0f);
    E::SetSpriteScale(id, 2.0f, 0.5f);
    // Scale multiplies the size set above: 20 * 2 = 40 wide and 10 * 0.5 = 5 high.
    EXPECT_FLOAT_EQ(E::GetSpriteWidth(id), 40.0f);
    EXPECT_FLOAT_EQ(E::GetSpriteHeight(id), 5.0f);
    EXPECT_FLOAT_EQ(E::GetSpriteScaleX(id), 2.0f);
    EXPECT_FLOAT_EQ(E::GetSpriteScaleY(id), 0.5f);
    E::SetSpriteAngle(id, -90.0f);
    // A negative angle is wrapped into a full turn: -90 becomes 270 degrees, which is 4.712389
    // radians.
    EXPECT_NEAR(E::GetSpriteAngleRad(id), 4.712389f, 1e-5f);
    EXPECT_NEAR(E::GetSpriteAngle(id), 270.0f, 1e-3f);
    E::SetSpriteDepth(id, 10000);
    EXPECT_EQ(E::GetSpriteDepth(id), 10000);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SpriteProperties, ImagesAreSetByIdAndImageZeroRemovesIt)
{
    E::CreateColorImage(8, 0, 0, 255, 255);
    E::SetSpriteImage(id, 8);
    EXPECT_EQ(E::GetSpriteImageID(id), 8u);
    E::SetSpriteImage(id, 0, 1);
    EXPECT_EQ(E::GetSpriteImageID(id), 0u);
    EXPECT_EQ(sprite->GetImage(), nullptr);

    E::SetSpriteAdditionalImage(id, 8, 3);
    EXPECT_EQ(sprite->GetAdditionalImage(3), E::FindImageByID(8));
    E::SetSpriteAdditionalImage(id, 8, 0);
    E::SetSpriteAdditionalImage(id, 8, 8);
    // Stages 0 and 8 are refused with one error each. The count of two also shows that none of the
    // calls before them reported anything.
    EXPECT_EQ(errors.size(), 2u);
    // Image 0 empties a stage, just as it removes the main image above.
    E::SetSpriteAdditionalImage(id, 0, 3);
    EXPECT_EQ(sprite->GetAdditionalImage(3), nullptr);

    // A deleted image is no longer reported as the sprite's.
    E::SetSpriteImage(id, 8);
    E::DeleteImage(8);
    EXPECT_EQ(E::GetSpriteImageID(id), 0u);
}

TEST_F(SpriteProperties, PlayWithoutArgumentsPlaysAllFramesAtTenPerSecondLooping)
{
    E::CreateColorImage(8, 0, 0, 255, 255);
    E::CreateColorImage(9, 0, 255, 0, 255);
    E::AddSpriteAnimationFrame(id, kRedImage);
    E::AddSpriteAnimationFrame(id, 8);
    E::AddSpriteAnimationFrame(id, 9);
    EXPECT_EQ(E::GetSpriteFrameCount(id), 3);

    E::PlaySprite(id);
    EXPECT_EQ(E::GetSpritePlaying(id), 1);
    EXPECT_TRUE(sprite->GetLoop());
    // The default rate of 10 frames per second is stored as a period, 1 / 10 = 0.1 seconds.
    EXPECT_NEAR(sprite->GetFramePeriod(), 0.1f, 1e-6f);
    EXPECT_EQ(sprite->GetPlayStart(), 0);
    // The sprite counts frames from 0, so the last of three frames is 2.
    EXPECT_EQ(sprite->GetPlayEnd(), 2);

    // The command counts frames from 1 and the sprite from 0, so 3 to 2 is stored as 2 to 1. A
    // start after the end is kept in that order, not swapped. Five frames per second gives a
    // period of 0.2.
    E::PlaySprite(id, 5.0f, 0, 3, 2);
    EXPECT_FALSE(sprite->GetLoop());
    EXPECT_NEAR(sprite->GetFramePeriod(), 0.2f, 1e-6f);
    EXPECT_EQ(sprite->GetPlayStart(), 2);
    EXPECT_EQ(sprite->GetPlayEnd(), 1);

    E::StopSprite(id);
    EXPECT_EQ(E::GetSpritePlaying(id), 0);
    E::SetSpriteFrame(id, 2);
    EXPECT_EQ(E::GetSpriteCurrentFrame(id), 2);
    E::ClearSpriteAnimationFrames(id);
    EXPECT_EQ(E::GetSpriteFrameCount(id), 0);
}

TEST_F(SpriteProperties, CollisionFilterKeepsGroupsInRangeAndBitsOneToSixteen)
{
    E::SetSpriteGroup(id, -32768);
    // -32768 is not taken over and the group reads 0, while -32767, one higher, is accepted. No
    // error is reported for it.
    EXPECT_EQ(E::GetSpriteGroup(id), 0);
    E::SetSpriteGroup(id, -32767);
    EXPECT_EQ(E::GetSpriteGroup(id), -32767);
    E::SetSpriteCategoryBits(id, 0x30005u);
    EXPECT_EQ(sprite->categoryBits, 0x30005u);
    // Bits are numbered from 1, so 0x30005 holds bits 1, 3, 17 and 18. Turning bit 2 on gives
    // 0x30007, and turning bit 1 off then gives 0x30006.
    E::SetSpriteCategoryBit(id, 2, 1);
    E::SetSpriteCategoryBit(id, 1, 0);
    E::SetSpriteCategoryBit(id, 17, 1);
    EXPECT_EQ(sprite->categoryBits, 0x30006u);
    E::SetSpriteCollideBits(id, 0);
    // Bit 16 is 1 << 15 = 0x8000, and -3 switches it on, so here a negative value counts as on.
    E::SetSpriteCollideBit(id, 16, -3);
    EXPECT_EQ(sprite->collideBits, 0x8000u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SpriteProperties, HitTestAndConversionsUseTheSprite)
{
    E::SetSpriteSize(id, 10.0f, 10.0f);
    E::SetSpritePosition(id, 20.0f, 20.0f);
    EXPECT_EQ(E::GetSpriteHitTest(id, 25.0f, 25.0f), 1);
    // The sprite covers 20 to 30 on both axes and the far edge belongs to it: 30 hits, 31 misses.
    EXPECT_EQ(E::GetSpriteHitTest(id, 30.0f, 25.0f), 1);
    EXPECT_EQ(E::GetSpriteHitTest(id, 31.0f, 25.0f), 0);
    E::SetSpriteVisible(id, 0);
    // Hiding the sprite does not take it out of the hit test.
    EXPECT_EQ(E::GetSpriteHitTest(id, 25.0f, 25.0f), 1);
    // The sprite's own coordinates have their origin at its offset point, so (0, 0) maps to that
    // point in the world and the way back gives 0.
    EXPECT_FLOAT_EQ(E::GetWorldXFromSprite(id, 0.0f, 0.0f), E::GetSpriteXByOffset(id));
    EXPECT_FLOAT_EQ(E::GetSpriteXFromWorld(id, E::GetSpriteXByOffset(id), E::GetSpriteYByOffset(id)), 0.0f);
}

TEST_F(SpriteProperties, DrawSpriteDrawsItAtOnce)
{
    E::SetClearColor(0, 0, 0);
    E::SetSpriteSize(id, 16.0f, 16.0f);
    E::SetSpritePosition(id, 8.0f, 8.0f);
    E::ClearScreen();
    E::DrawSprite(id);
    const zntest::PixelReadback pixels(kSize, kSize);
    // Colour only: the clear leaves the frame's alpha as the host made it.
    const auto colour = [&](int x, int y) {
        zntest::Rgba got = pixels.at(x, y);
        got.a = 255;
        return got;
    };
    // Sixteen pixels from 8 on cover 8 to 23, so (8, 8) and (23, 23) are the outermost corners,
    // while 7 and 24 already show the background.
    EXPECT_TRUE(zntest::Near(colour(8, 8), {255, 0, 0, 255}));
    EXPECT_TRUE(zntest::Near(colour(23, 23), {255, 0, 0, 255}));
    EXPECT_TRUE(zntest::Near(colour(7, 12), {0, 0, 0, 255}));
    EXPECT_TRUE(zntest::Near(colour(24, 12), {0, 0, 0, 255}));
    EXPECT_TRUE(zntest::Near(colour(12, 24), {0, 0, 0, 255}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(SpriteProperties, TheFrameDrawsCreatedSpritesButNotDummies)
{
    E::SetSpriteSize(id, 16.0f, 16.0f);
    E::SetSpritePosition(id, 8.0f, 8.0f);
    const std::uint32_t dummy = E::CreateDummySprite();
    E::SetSpriteSize(dummy, 16.0f, 16.0f);
    E::SetSpritePosition(dummy, 40.0f, 40.0f);
    E::SetClearColor(0, 0, 0);
    E::ClearScreen();
    E::UpdateScene2D(0.016f);
    E::DrawOverlays();
    const zntest::PixelReadback pixels(kSize, kSize);
    // This local colour hides the fixture's sprite pointer for the rest of the test.
    zntest::Rgba sprite = pixels.at(15, 15);
    // The dummy would cover 40 to 55 on both axes, so (47, 47) lies well inside it and stays black
    // only if it is not drawn.
    zntest::Rgba dummyArea = pixels.at(47, 47);
    sprite.a = dummyArea.a = 255;
    EXPECT_TRUE(zntest::Near(sprite, {255, 0, 0, 255}));
    EXPECT_TRUE(zntest::Near(dummyArea, {0, 0, 0, 255}));
    // The statistics read the manager's counters.
    EXPECT_EQ(E::GetUpdatedSpriteCount(), 1);
    // Two sprites exist, but the dummy appears neither in this count nor in the count of updated
    // sprites.
    EXPECT_EQ(E::GetDrawnSpriteCount(), 1);
    EXPECT_EQ(E::GetSpriteDrawCalls(), 1);
}

TEST_F(SpriteProperties, AnUnknownShaderGivesTheDefaultShaderSilently)
{
    // Taken before any shader is set, so this is the default that fits a sprite with an image.
    cShaderProgram* textured = sprite->GetShader();
    ASSERT_NE(textured, nullptr);
    E::SetSpriteShader(id, 12345);
    EXPECT_EQ(sprite->GetShader(), textured);
    // The sprite counts as having a custom shader although the one in use is the default, so this
    // flag cannot tell whether the ID was found.
    EXPECT_TRUE(sprite->HasCustomShader());
    E::SetSpriteShader(id, 0);
    EXPECT_EQ(sprite->GetShader(), textured);
    EXPECT_TRUE(errors.empty());
}

} // namespace
