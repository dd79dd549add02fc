// What covers what when the sprite manager draws: depth, creation order,
// other kinds at equal depth, and the two passes around the 3D scene.

#include <gtest/gtest.h>

#include "tests/sprites/SpriteHostFixture.h"

namespace {

using namespace spritetest;

// A stand-in for a text: an object of kind 3 that draws a sprite of its own
// (one the manager does not hold), at a depth of its own.
struct FakeText {
    cSprite2D* look = nullptr;
    int32_t depth = 10;
    int draws = 0;
};

void RegisterFakeTexts()
{
    SpriteDrawKindCalls calls;
    calls.getDepth = [](const void* object) { return static_cast<const FakeText*>(object)->depth; };
    calls.getTransparency = [](const void*) { return 1; };
    calls.draw = [](void* object) {
        auto* text = static_cast<FakeText*>(object);
        ++text->draws;
        text->look->Draw();
    };
    SpriteDrawEntry::SetKindCalls(kDrawKindText, calls);
}

class SpriteDepthOrder : public SpritesOnHost {
protected:
    // Two full-screen sprites, red then green.
    void MakePair(int32_t redDepth, int32_t greenDepth)
    {
        red_ = MakeManagedSprite(MakeSolidImage(2, 2, kRed), 0, 0, kSize, kSize);
        green_ = MakeManagedSprite(MakeSolidImage(2, 2, kGreen), 0, 0, kSize, kSize);
        red_->SetDepth(redDepth);
        green_->SetDepth(greenDepth);
    }

    Rgba DrawAllAndRead()
    {
        ClearScreen();
        E::spriteManager.DrawAll(5000, 0);
        ReadBack();
        Rgba centre = pixels_->at(32, 32);
        centre.a = 255;
        return centre;
    }

    cSprite2D* red_ = nullptr;
    cSprite2D* green_ = nullptr;
};

TEST_F(SpriteDepthOrder, SmallerDepthCoversLargerAndNewerCoversOlderAtEqualDepth)
{
    struct Case {
        int32_t redDepth, greenDepth;
        Rgba top;
    };
    const Case cases[] = {
        {5, 10, kRed},       // smaller is nearer
        {10, 5, kGreen},
        {10, 10, kGreen},    // equal: the newer sprite on top
        {-1, 0, kRed},       // negative depths are nearer still
        {0, -1, kGreen},
        {-2000000000, 2000000000, kRed},
    };
    MakePair(0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.redDepth << " vs " << c.greenDepth);
        red_->SetDepth(c.redDepth);
        green_->SetDepth(c.greenDepth);
        const Rgba top = DrawAllAndRead();
        EXPECT_TRUE(zntest::Near(top, c.top)) << int(top.r) << " " << int(top.g) << " " << int(top.b);
    }
}

TEST_F(SpriteDepthOrder, CreationOrderNotAddOrderDecidesAtEqualDepth)
{
    cSprite2D* older = MakeSprite(MakeSolidImage(2, 2, kRed), 0, 0, kSize, kSize);
    cSprite2D* newer = MakeSprite(MakeSolidImage(2, 2, kGreen), 0, 0, kSize, kSize);
    E::spriteManager.AddSprite(newer);
    E::spriteManager.AddSprite(older);
    EXPECT_TRUE(zntest::Near(DrawAllAndRead(), kGreen));
}

TEST_F(SpriteDepthOrder, TextAtEqualDepthCoversTheSpritesAndADeeperOneIsCovered)
{
    RegisterFakeTexts();
    MakePair(10, 10);
    FakeText text;
    text.look = MakeSprite(MakeSolidImage(2, 2, kBlue), 16, 16, 32, 32);
    E::spriteManager.AddText(reinterpret_cast<cTextBlock*>(&text));

    EXPECT_TRUE(zntest::Near(DrawAllAndRead(), kBlue));
    EXPECT_EQ(text.draws, 1);
    // Outside the text the newer sprite still wins; the text left the
    // batch state as it found it.
    ExpectPixel(4, 4, kGreen);

    text.depth = 11;
    EXPECT_TRUE(zntest::Near(DrawAllAndRead(), kGreen));
    EXPECT_EQ(text.draws, 2);
}

TEST_F(SpriteDepthOrder, PassesSplitAtTheGlobal3DDepth)
{
    MakePair(5000, 5001);  // red in front of the 3D scene, green behind it

    ClearScreen();
    E::spriteManager.DrawAll(5000, cSpriteMgrEx::kDeeperPass);
    ReadBack();
    ExpectPixel(32, 32, kGreen);
    EXPECT_EQ(E::spriteManager.GetQuadsDrawn(), 1);

    ClearScreen();
    E::spriteManager.DrawAll(5000, cSpriteMgrEx::kNearerPass);
    ReadBack();
    ExpectPixel(32, 32, kRed);
    // The nearer pass adds to the deeper one's counts.
    EXPECT_EQ(E::spriteManager.GetQuadsDrawn(), 2);
    EXPECT_EQ(E::spriteManager.GetDrawCalls(), 2);

    // The whole frame: behind pass, 3D, front pass.
    ClearScreen();
    E::RenderScene();
    ReadBack();
    ExpectPixel(32, 32, kRed);
    EXPECT_EQ(E::spriteManager.GetQuadsDrawn(), 2);

    // A deeper pass starts the frame's counts again.
    E::spriteManager.DrawAll(5000, cSpriteMgrEx::kDeeperPass);
    EXPECT_EQ(E::spriteManager.GetQuadsDrawn(), 1);
}

TEST_F(SpriteDepthOrder, FrameStepUpdatesTheManagedSprites)
{
    MakePair(10, 10);
    E::UpdateScene2D(0.016f);
    EXPECT_EQ(E::spriteManager.GetUpdatedSpriteCount(), 2);
}

TEST_F(SpriteDepthOrder, ManagerUpdateAdvancesAPlayingAnimation)
{
    // Two frames side by side: red, then green.
    cImageTexture* sheet = MakeImage(8, 4, [](int x, int) { return x < 4 ? kRed : kGreen; });
    cSprite2D* sprite = MakeManagedSprite(sheet, 0, 0, kSize, kSize);
    sprite->SetAnimation(4, 4, 2);
    sprite->Play(10.0f, true, 1, 2);
    EXPECT_EQ(sprite->GetCurrentFrame(), 1);
    EXPECT_TRUE(zntest::Near(DrawAllAndRead(), kRed));

    E::spriteManager.UpdateAll(0.15f);
    EXPECT_EQ(sprite->GetCurrentFrame(), 2);
    EXPECT_TRUE(zntest::Near(DrawAllAndRead(), kGreen));
}

} // namespace
