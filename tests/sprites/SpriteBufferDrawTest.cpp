// Batches drawn from the GL buffers: sprites of several images interleaved
// over several depths cover each other exactly as depth and creation order
// say, batches split where the arrays fill, and drawing from client memory
// still works when buffers were bound before.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/sprites/SpriteHostFixture.h"

namespace {

using namespace spritetest;

constexpr Rgba kPalette[] = {kRed, kGreen, kBlue, kWhite, kYellow, {255, 0, 255, 255}};

struct Placed {
    int x, y, width, height;
    int32_t depth;
    int image;
};

class SpriteBufferDraw : public SpritesOnHost {
protected:
    // The colour of the sprite on top at each pixel centre: the smallest
    // depth wins, and at equal depth the newer sprite.
    static std::vector<Rgba> ExpectedTop(const std::vector<Placed>& placed, const std::vector<Rgba>& colours)
    {
        std::vector<Rgba> top(kSize * kSize, kBlack);
        std::vector<int> winner(kSize * kSize, -1);
        for (int i = 0; i < int(placed.size()); ++i) {
            const Placed& p = placed[size_t(i)];
            for (int y = std::max(p.y, 0); y < std::min(p.y + p.height, kSize); ++y)
                for (int x = std::max(p.x, 0); x < std::min(p.x + p.width, kSize); ++x) {
                    int& best = winner[size_t(y * kSize + x)];
                    if (best < 0 || p.depth <= placed[size_t(best)].depth)
                        best = i;
                }
        }
        for (size_t at = 0; at < top.size(); ++at)
            if (winner[at] >= 0)
                top[at] = colours[size_t(placed[size_t(winner[at])].image)];
        return top;
    }

    // Batches of the drawing order: runs of one image among sprites sorted
    // deepest first, creation order within a depth.
    static int ExpectedBatches(const std::vector<Placed>& placed)
    {
        std::vector<int> order(placed.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return placed[size_t(a)].depth > placed[size_t(b)].depth; });
        int batches = 0;
        int last = -1;
        for (int i : order) {
            if (placed[size_t(i)].image != last)
                ++batches;
            last = placed[size_t(i)].image;
        }
        return batches;
    }

    void ExpectScreen(const std::vector<Rgba>& expected)
    {
        ReadBack();
        int wrong = 0;
        for (int y = 0; y < kSize && wrong < 5; ++y)
            for (int x = 0; x < kSize && wrong < 5; ++x) {
                Rgba got = pixels_->at(x, y);
                got.a = 255;
                const Rgba want = expected[size_t(y * kSize + x)];
                if (!zntest::Near(got, want, 2)) {
                    ++wrong;
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << int(got.r) << " " << int(got.g) << " "
                                  << int(got.b) << ", expected " << int(want.r) << " " << int(want.g) << " "
                                  << int(want.b);
                }
            }
    }
};

TEST_F(SpriteBufferDraw, InterleavedImagesAtSeveralDepthsCoverInDepthAndCreationOrder)
{
    struct Case {
        int images;
        int depths;
        int sprites;
    };
    const Case cases[] = {
        {2, 1, 40},    // one depth: creation order alone, neighbours alternate images
        {4, 3, 120},   // images and depths out of step, as in a busy scene
        {6, 5, 300},
        {3, 7, 7},     // each sprite at its own depth
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.images << " images, " << c.depths << " depths, " << c.sprites
                                        << " sprites");
        E::spriteManager.Clear();
        std::vector<cImageTexture*> images;
        std::vector<Rgba> colours;
        for (int i = 0; i < c.images; ++i) {
            colours.push_back(kPalette[i]);
            images.push_back(MakeSolidImage(2, 2, kPalette[i]));
        }
        std::vector<Placed> placed;
        unsigned seed = 99;
        for (int i = 0; i < c.sprites; ++i) {
            seed = seed * 1103515245u + 12345u;
            Placed p;
            p.width = 6 + int((seed >> 8) % 20);
            p.height = 6 + int((seed >> 13) % 20);
            p.x = int((seed >> 18) % 60) - 4;
            p.y = int((seed >> 24) % 60) - 4;
            p.depth = 10 + (i * 5 + i / 3) % c.depths;
            p.image = i % c.images;
            placed.push_back(p);
            cSprite2D* sprite =
                MakeManagedSprite(images[size_t(p.image)], float(p.x), float(p.y), float(p.width), float(p.height));
            sprite->SetDepth(p.depth);
        }
        zntest::CountingGl::Clear();
        ClearScreen();
        E::spriteManager.DrawAll(5000, 0);
        ExpectScreen(ExpectedTop(placed, colours));
        EXPECT_EQ(E::spriteManager.GetDrawCalls(), ExpectedBatches(placed));
        EXPECT_EQ(BatchDraws(), size_t(E::spriteManager.GetDrawCalls()));
        EXPECT_EQ(E::spriteManager.GetQuadsDrawn(), c.sprites);

        // The second frame reuses the buffers and draws the same.
        ClearScreen();
        E::spriteManager.DrawAll(5000, 0);
        ExpectScreen(ExpectedTop(placed, colours));
    }
}

// However many batches the images need, a pass sends its quads to GL in one
// upload; the buffers are made once and kept, and made again only for a new
// context, whose names the old ones are not.
TEST_F(SpriteBufferDraw, APassUploadsOnceAndANewContextGetsNewBuffers)
{
    cImageTexture* red = MakeSolidImage(2, 2, kRed);
    cImageTexture* blue = MakeSolidImage(2, 2, kBlue);
    for (int i = 0; i < 30; ++i)
        MakeManagedSprite(i % 2 ? blue : red, float(i * 2), 0, 4, 64);
    auto frame = [&] {
        zntest::CountingGl::Clear();
        ClearScreen();
        E::spriteManager.DrawAll(5000, 0);
        ReadBack();
        ExpectPixel(1, 30, kRed);
        ExpectPixel(3, 30, kBlue);
        ExpectPixel(61, 30, kBlue);
        EXPECT_EQ(BatchDraws(), 30u);
    };
    frame();
    EXPECT_EQ(zntest::CountingGl::Count("glGenBuffers"), 2u);
    // Positions, texture coordinates, colours: one copy each for all 30 draws.
    EXPECT_EQ(zntest::CountingGl::Count("glBufferSubData"), 3u);

    frame();
    EXPECT_EQ(zntest::CountingGl::Count("glGenBuffers"), 0u);
    EXPECT_EQ(zntest::CountingGl::Count("glBufferSubData"), 3u);
    // Only the vertex buffer's storage is renewed, not the indices.
    EXPECT_EQ(zntest::CountingGl::Count("glBufferData"), 1u);

    // The cache reset that comes with another context: the old names are
    // forgotten, not used, and new buffers are made.
    RendererGL::ResetStateCache();
    frame();
    EXPECT_EQ(zntest::CountingGl::Count("glGenBuffers"), 2u);
    EXPECT_EQ(zntest::CountingGl::Count("glDeleteBuffers"), 0u);
}

// More quads than the arrays hold: the batches already closed are drawn, the
// one in progress moves to the front of the arrays, and a batch splits only
// where it alone fills them.
TEST_F(SpriteBufferDraw, PassLargerThanTheArraysKeepsEveryQuadInPlace)
{
    // Two red sprites under everything, then one-pixel sprites of a white
    // image each tinted its own colour, several on every pixel.
    cImageTexture* red = MakeSolidImage(2, 2, kRed);
    cImageTexture* white = MakeSolidImage(2, 2, kWhite);
    for (int i = 0; i < 2; ++i)
        MakeManagedSprite(red, 0, 0, kSize, kSize)->SetDepth(100);
    const int tinted = cSpriteMgrEx::kMaxBatchQuads + 1;
    auto tint = [](int i) { return Rgba{uint8_t(i * 7), uint8_t(i * 13 >> 2), uint8_t(255 - i % 199), 255}; };
    for (int i = 0; i < tinted; ++i) {
        cSprite2D* sprite = MakeManagedSprite(white, float(i % kSize), float(i / kSize % kSize), 1, 1);
        sprite->SetDepth(50);
        const Rgba c = tint(i);
        sprite->SetColor(c.r, c.g, c.b, 255);
    }
    std::vector<Rgba> expected(kSize * kSize);
    for (int i = 0; i < tinted; ++i)
        expected[size_t(i % (kSize * kSize))] = tint(i);

    ClearScreen();
    E::spriteManager.DrawAll(5000, 0);
    ExpectScreen(expected);
    // Red; the tinted ones split once, where their own batch is full.
    EXPECT_EQ(E::spriteManager.GetDrawCalls(), 3);
    EXPECT_EQ(E::spriteManager.GetQuadsDrawn(), tinted + 2);
}

// Objects drawn on their own from client memory between batches drawn from
// the buffers, and drawing after buffers were left bound by someone else.
TEST_F(SpriteBufferDraw, ClientMemoryDrawsBetweenAndAfterBufferDraws)
{
    cImageTexture* red = MakeSolidImage(2, 2, kRed);
    cImageTexture* green = MakeSolidImage(2, 2, kGreen);
    cImageTexture* blue = MakeSolidImage(2, 2, kBlue);
    MakeManagedSprite(red, 0, 0, 40, 40)->SetDepth(30);
    MakeManagedSprite(green, 10, 10, 40, 40)->SetDepth(30);
    // A sprite with a second image draws on its own, from client arrays.
    cSprite2D* alone = MakeManagedSprite(blue, 20, 20, 20, 20);
    alone->SetDepth(20);
    alone->SetAdditionalImage(MakeSolidImage(2, 2, kWhite), 1);
    MakeManagedSprite(red, 30, 30, 30, 30)->SetDepth(10);
    MakeManagedSprite(green, 50, 0, 14, 14)->SetDepth(10);

    const struct {
        int x, y;
        Rgba colour;
    } probes[] = {{5, 5, kRed}, {15, 15, kGreen}, {25, 25, kBlue}, {45, 45, kRed}, {55, 5, kGreen}, {2, 60, kBlack}};

    ClearScreen();
    E::spriteManager.DrawAll(5000, 0);
    ReadBack();
    for (const auto& p : probes)
        ExpectPixel(p.x, p.y, p.colour);
    EXPECT_EQ(RendererGL::Cache().vertexBuffer, 0u);
    EXPECT_EQ(RendererGL::Cache().indexBuffer, 0u);

    // Someone leaves a buffer of nothing bound on both targets: a sprite
    // drawn alone and a whole pass still draw what they should.
    GLuint stray = 0;
    RendererGL::Gl().GenBuffers(1, &stray);
    ASSERT_NE(stray, 0u);
    RendererGL::BindVertexBuffer(stray);
    RendererGL::Gl().BufferData(GL_ARRAY_BUFFER, 16, nullptr, GL_STATIC_DRAW);
    RendererGL::BindIndexBuffer(stray);
    ClearScreen();
    cSprite2D* single = MakeSprite(blue, 0, 48, 16, 16);
    single->Draw();
    ReadBack();
    ExpectPixel(8, 56, kBlue);

    RendererGL::BindVertexBuffer(stray);
    RendererGL::BindIndexBuffer(stray);
    ClearScreen();
    E::spriteManager.DrawAll(5000, 0);
    ReadBack();
    for (const auto& p : probes)
        ExpectPixel(p.x, p.y, p.colour);
    RendererGL::DeleteBuffer(stray);
}

}  // namespace
