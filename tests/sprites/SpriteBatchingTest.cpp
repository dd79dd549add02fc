// How the sprite manager packs sprites into draw calls: what shares a
// batch, what starts a new one, and what is drawn alone.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "tests/sprites/SpriteHostFixture.h"

namespace {

using namespace spritetest;

class SpriteBatching : public SpritesOnHost {
protected:
    // Every sprite in one pass, which starts the counts afresh.
    void DrawPass() { E::spriteManager.DrawAll(5000, 0); }
};

TEST_F(SpriteBatching, BatchHoldsAtMost12001Quads)
{
    struct Case {
        int sprites;
        size_t draws;
    };
    // The limit from both sides: 12001 quads still fit one draw, while 12002 leave a single quad
    // over for a second one.
    const Case cases[] = {{1, 1}, {12001, 1}, {12002, 2}};
    cImageTexture* image = MakeSolidImage(2, 2, kWhite);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprites);
        E::spriteManager.Clear();
        sprites_.clear();
        // The modulo keeps x between 0 and 59, because sprites that ran off the screen would not
        // be counted.
        for (int i = 0; i < c.sprites; ++i)
            MakeManagedSprite(image, static_cast<float>(i % 60), 10.0f, 2.0f, 2.0f);
        zntest::CountingGl::Clear();
        DrawPass();
        EXPECT_EQ(BatchDraws(), c.draws);
        EXPECT_EQ(SingleDraws(), 0u);
        EXPECT_EQ(E::spriteManager.GetDrawCalls(), static_cast<int32_t>(c.draws));
        EXPECT_EQ(E::spriteManager.GetQuadsDrawn(), c.sprites);
    }
    // The batch arrays are never bigger than one batch.
    EXPECT_EQ(E::spriteManager.GetQuadCapacity(), cSpriteMgrEx::kMaxBatchQuads);
}

// Three sprites of one image in a row, the middle one changed: does the
// change break the batch?
TEST_F(SpriteBatching, WhatStartsANewBatch)
{
    struct Case {
        const char* label;
        std::function<void(SpriteBatching&, cSprite2D*, cImageTexture*)> change;
        size_t draws;
    };
    // A change that breaks the batch gives 3 draws, not 2: the third sprite goes back to the state
    // of the first, so it can't join the middle one's batch. Where the change is harmless, all
    // three share 1 draw.
    const Case cases[] = {
        {"nothing", [](SpriteBatching&, cSprite2D*, cImageTexture*) {}, 1},
        {"colour and position", [](SpriteBatching&, cSprite2D* s, cImageTexture*) { s->SetColor(10, 20, 30, 255); s->SetPosition(40, 40); }, 1},
        {"scissor", [](SpriteBatching&, cSprite2D* s, cImageTexture*) { s->SetScissor(0, 0, 32, 32); }, 3},
        {"texture", [](SpriteBatching& t, cSprite2D* s, cImageTexture*) { s->SetImage(t.MakeSolidImage(2, 2, kRed)); }, 3},
        {"another sub-image of the same texture", [](SpriteBatching& t, cSprite2D* s, cImageTexture* root) {
             // The sprite gets a raw pointer, so the sub-image is handed to images_ to outlive
             // this lambda. Moving the unique_ptr leaves the address the sprite was given
             // unchanged.
             auto sub = std::make_unique<cImageTexture>();
             sub->MakeSubImage(root, 0, 0, 1, 1);
             s->SetImage(sub.get());
             t.images_.push_back(std::move(sub));
         }, 1},
        {"transparency", [](SpriteBatching&, cSprite2D* s, cImageTexture*) { s->SetTransparency(2); }, 3},
        {"shader", [](SpriteBatching&, cSprite2D* s, cImageTexture*) { s->SetShader(cShaderProgram::DefaultColorShader); }, 3},
    };
    cImageTexture* image = MakeSolidImage(4, 4, kWhite);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        E::spriteManager.Clear();
        sprites_.clear();
        MakeManagedSprite(image, 0, 0, 8, 8);
        cSprite2D* middle = MakeManagedSprite(image, 10, 0, 8, 8);
        MakeManagedSprite(image, 20, 0, 8, 8);
        c.change(*this, middle, image);
        zntest::CountingGl::Clear();
        DrawPass();
        EXPECT_EQ(BatchDraws(), c.draws);
        EXPECT_EQ(E::spriteManager.GetQuadsDrawn(), 3);
    }
}

TEST_F(SpriteBatching, SpriteWithAStageOneImageIsDrawnAloneBetweenTwoBatches)
{
    cImageTexture* white = MakeSolidImage(4, 4, kWhite);
    cImageTexture* red = MakeSolidImage(4, 4, kRed);
    // All five keep the same depth, so creation order is drawing order and the sprite with two
    // images falls between the pairs.
    MakeManagedSprite(white, 0, 0, 8, 8);
    MakeManagedSprite(white, 10, 0, 8, 8);
    cSprite2D* alone = MakeManagedSprite(red, 20, 0, 8, 8);
    alone->SetAdditionalImage(white, 1);
    MakeManagedSprite(white, 30, 0, 8, 8);
    MakeManagedSprite(white, 40, 0, 8, 8);

    DrawPass();
    EXPECT_EQ(BatchDraws(), 2u);
    EXPECT_EQ(SingleDraws(), 1u);
    // The manager's own counts cover batches only: 2 draws and 4 quads for five sprites, with the
    // lone one in neither.
    EXPECT_EQ(E::spriteManager.GetDrawCalls(), 2);
    EXPECT_EQ(E::spriteManager.GetQuadsDrawn(), 4);

    // Every sprite is there in its own colours: the batch after the lone
    // sprite got its texture back.
    ReadBack();
    // The probes lie inside the first sprite (x 0 to 8), the lone one (20 to 28) and the last (40
    // to 48); x 50 is just past the last and must still show the background.
    ExpectPixel(4, 4, kWhite);
    ExpectPixel(24, 4, kRed);
    ExpectPixel(44, 4, kWhite);
    ExpectPixel(50, 4, kBlack);
}

TEST_F(SpriteBatching, InvisibleAndOffScreenSpritesAreNeitherCountedNorDrawn)
{
    cImageTexture* image = MakeSolidImage(2, 2, kWhite);
    MakeManagedSprite(image, 0, 0, 8, 8)->SetVisible(false);
    MakeManagedSprite(image, 500, 0, 8, 8);
    MakeManagedSprite(image, 0, -300, 8, 8);

    // The counter is static and may not be zero here, so the test compares against this reading. A
    // pass that finds nothing to draw must not advance it or allocate the batch arrays.
    const int32_t passes = cSpriteMgrEx::GetPassCounter();
    DrawPass();
    EXPECT_EQ(cSpriteMgrEx::GetPassCounter(), passes);
    EXPECT_EQ(BatchDraws(), 0u);
    EXPECT_EQ(E::spriteManager.GetQuadCapacity(), 0);

    MakeManagedSprite(image, 20, 20, 8, 8);
    DrawPass();
    EXPECT_EQ(cSpriteMgrEx::GetPassCounter(), passes + 1);
    EXPECT_EQ(E::spriteManager.GetQuadsDrawn(), 1);
    // Four sprites are registered by now but just one is visible, so a capacity of 1 shows that
    // the arrays are sized by what is drawn.
    EXPECT_EQ(E::spriteManager.GetQuadCapacity(), 1);
    EXPECT_EQ(E::spriteManager.GetSortCapacity(), 1);
}

TEST_F(SpriteBatching, ArraysGrownForACrowdShrinkBackOnTheirCallOfTheCycle)
{
    cImageTexture* image = MakeSolidImage(2, 2, kWhite);
    std::vector<cSprite2D*> crowd;
    for (int i = 0; i < 100; ++i)
        crowd.push_back(MakeManagedSprite(image, static_cast<float>(i % 50), 5.0f, 2.0f, 2.0f));
    DrawPass();
    ASSERT_EQ(E::spriteManager.GetQuadCapacity(), 100);
    ASSERT_EQ(E::spriteManager.GetSortCapacity(), 100);
    // Ten sprites stay, so 10 is the size both arrays should shrink to, each on its own call.
    for (size_t i = 10; i < crowd.size(); ++i)
        E::spriteManager.RemoveSprite(crowd[i]);

    // Growing only: the arrays stay until the counter reaches 150 (sort)
    // and 300 (batch).
    while (cSpriteMgrEx::GetPassCounter() < cSpriteMgrEx::kSortReallocCall - 1) {
        // The loop stops with the counter one short of kSortReallocCall, so the next pass is the
        // one that shrinks the sort array. This needs the counter to start below that value.
        DrawPass();
        ASSERT_EQ(E::spriteManager.GetSortCapacity(), 100);
    }
    DrawPass();
    EXPECT_EQ(E::spriteManager.GetSortCapacity(), 10);
    // The two arrays shrink on different calls: the batch arrays keep room for 100 quads while the
    // sort array is already down to 10.
    EXPECT_EQ(E::spriteManager.GetQuadCapacity(), 100);
    while (cSpriteMgrEx::GetPassCounter() < cSpriteMgrEx::kBatchReallocCall - 1)
        DrawPass();
    EXPECT_EQ(E::spriteManager.GetQuadCapacity(), 100);
    DrawPass();
    EXPECT_EQ(E::spriteManager.GetQuadCapacity(), 10);
    // The 301st call starts the cycle again.
    DrawPass();
    // The counter goes from 300 back to 0, not on to 301, and the pass that wraps it still draws
    // all ten sprites.
    EXPECT_EQ(cSpriteMgrEx::GetPassCounter(), 0);
    EXPECT_EQ(E::spriteManager.GetQuadsDrawn(), 10);
}

TEST_F(SpriteBatching, PixelsDrawnCountsEverySpriteBatchedOrAlone)
{
    cImageTexture* image = MakeSolidImage(2, 2, kWhite);
    MakeManagedSprite(image, 0, 0, 8, 4);
    // The additional image makes this sprite draw alone. The sizes differ, so the total of 32 + 15
    // = 47 is reached only if both paths add their pixels.
    MakeManagedSprite(image, 10, 10, 3, 5)->SetAdditionalImage(image, 2);
    E::pixelsDrawn = 0;
    DrawPass();
    EXPECT_EQ(E::pixelsDrawn, 8 * 4 + 3 * 5);
}

TEST_F(SpriteBatching, PixelsDrawnHoldsAtTheLargestCountForHugeSprites)
{
    cImageTexture* image = MakeSolidImage(2, 2, kWhite);
    // Each sprite covers 10,000,000,000 pixels by its full size, already beyond INT32_MAX
    // (2,147,483,647). The second one checks that adding to a count at its limit leaves it there
    // instead of wrapping to a negative number.
    MakeManagedSprite(image, 0, 0, 100000, 100000);
    MakeManagedSprite(image, 0, 0, 100000, 100000);
    E::pixelsDrawn = 0;
    DrawPass();
    EXPECT_EQ(E::pixelsDrawn, INT32_MAX);
}

} // namespace
