// Texts drawn by the sprite manager go through its batches: neighbours in
// depth order that share texture, shader, transparency and scissor (texts
// and sprites alike) share a draw call, and the picture is exactly the one
// each text drawing itself in depth order gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/RendererGL.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/sprites/SpriteMgrEx.h"
#include "engine/text/TextBlock.h"
#include "tests/support/CountingGl.h"
#include "tests/text/TextHostFixture.h"

namespace {

using E = EngineCommands;
using zntest::PixelReadback;

class TextBatches : public zntest::TextOnHost {
protected:
    void SetUp() override
    {
        TextOnHost::SetUp();
        StartAtScaleOne();
        ASSERT_TRUE(RendererGL::LoadExtensions(&zntest::CountingGl::GetProcAddress));
    }

    // The whole draw list in one pass, as the frame's two passes together.
    std::vector<uint8_t> DrawnByTheManager()
    {
        E::ClearScreen();
        zntest::CountingGl::Clear();
        E::spriteManager.DrawAll(5000, 0);
        managerDraws_ = zntest::CountingGl::Count("glDrawElements");
        return Picture();
    }

    // Each text drawing itself, deepest first, older before newer at equal
    // depth: the order of the manager's pass.
    std::vector<uint8_t> DrawnOneByOne(const std::vector<std::uint32_t>& ids)
    {
        std::vector<std::uint32_t> order = ids;
        std::stable_sort(order.begin(), order.end(), [](std::uint32_t a, std::uint32_t b) {
            return E::GetTextDepth(a) > E::GetTextDepth(b);
        });
        E::ClearScreen();
        zntest::CountingGl::Clear();
        for (std::uint32_t id : order)
            E::textRegistry.GetItem(id)->Draw();
        ownDraws_ = zntest::CountingGl::Count("glDrawElements");
        return Picture();
    }

    static std::vector<uint8_t> Picture()
    {
        const PixelReadback pixels(kWidth, kHeight);
        std::vector<uint8_t> bytes;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const zntest::Rgba c = pixels.colourAt(x, y);
                bytes.insert(bytes.end(), {c.r, c.g, c.b});
            }
        return bytes;
    }

    static int DifferentPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
    {
        int different = 0;
        for (size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3)
            if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2])
                ++different;
        return different + int(a.size() != b.size());
    }

    size_t managerDraws_ = 0;
    size_t ownDraws_ = 0;
};

TEST_F(TextBatches, AThousandOverlappingTextsOfTwoFontsLookAsEachDrawnAlone)
{
    const std::uint32_t mono = E::LoadFont("raw:/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    ASSERT_NE(mono, 0u);
    std::vector<std::uint32_t> ids;
    unsigned seed = 7;
    auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    for (int i = 0; i < 1000; ++i) {
        const std::string text = "Ag" + std::to_string(i) + "#W";
        const std::uint32_t id = E::CreateText(text.c_str());
        // Runs of one font at one size (one atlas), broken now and then by
        // the other font or another size; depths mostly in runs that each
        // hold many texts, so that covering depends on the list order too,
        // with a few out of line.
        const bool mainFont = (i / 40 + (next(25) == 0 ? 1 : 0)) % 2 == 0;
        E::SetTextFont(id, mainFont ? 0 : mono);
        E::SetTextSize(id, next(40) == 0 ? 20.0f : (mainFont ? 12.0f : 14.0f));
        E::SetTextPosition(id, float(next(150)) - 10.0f, float(next(60)) - 8.0f);
        E::SetTextDepth(id, next(40) == 0 ? int(next(12)) : 11 - i / 100);
        E::SetTextColor(id, 55 + next(200), 55 + next(200), 55 + next(200), 90 + next(166));
        if (i % 97 == 5)
            E::SetTextScissor(id, 20.0f, 10.0f, 120.0f, 50.0f);
        if (i % 151 == 9)
            E::SetTextTransparency(id, 2);
        ids.push_back(id);
    }
    ASSERT_TRUE(errors.empty());

    const std::vector<uint8_t> batched = DrawnByTheManager();
    const std::vector<uint8_t> alone = DrawnOneByOne(ids);
    EXPECT_EQ(DifferentPixels(batched, alone), 0);
    int lit = 0;
    for (uint8_t byte : batched)
        lit += byte > 0;
    EXPECT_GT(lit, kWidth * kHeight) << "the texts cover much of the picture";

    EXPECT_GE(ownDraws_, 1000u);
    EXPECT_LT(managerDraws_, 200u) << "texts in the same state share draw calls";
    EXPECT_EQ(size_t(E::spriteManager.GetDrawCalls()), managerDraws_);
}

TEST_F(TextBatches, TextsAndSpritesInTheSameStateShareOneDraw)
{
    // Three bitmap texts and a sprite showing their font image, one after
    // the other in depth order: one texture, one shader, alpha blending.
    cImageTexture* letters = cTextBlock::GetBuiltinFontImage();
    ASSERT_NE(letters, nullptr);
    std::vector<std::uint32_t> texts;
    for (int i = 0; i < 3; ++i) {
        const std::uint32_t id = E::CreateText("Hello");
        E::SetTextSize(id, 12.0f);
        E::SetTextPosition(id, 10.0f + 30.0f * float(i), 10.0f + 8.0f * float(i));
        E::SetTextDepth(id, 20 - i * 5);
        texts.push_back(id);
    }
    ASSERT_FALSE(E::textRegistry.GetItem(texts[0])->UsesTrueType());
    cSprite2D sprite(letters);
    sprite.SetSize(40.0f, 24.0f);
    sprite.SetPosition(50.0f, 20.0f);
    sprite.SetDepth(12);
    sprite.SetTransparency(E::textRegistry.GetItem(texts[0])->GetTransparency());
    E::spriteManager.AddSprite(&sprite);

    const std::vector<uint8_t> batched = DrawnByTheManager();
    EXPECT_EQ(managerDraws_, 1u);

    // The same picture from each drawing itself in turn.
    E::ClearScreen();
    E::textRegistry.GetItem(texts[0])->Draw();
    E::textRegistry.GetItem(texts[1])->Draw();
    sprite.Draw();
    E::textRegistry.GetItem(texts[2])->Draw();
    EXPECT_EQ(DifferentPixels(batched, Picture()), 0);

    // A text with a scissor of its own draws apart; the one after it goes
    // back to the engine's scissor and joins the sprite's draw again.
    E::SetTextScissor(texts[1], 0.0f, 0.0f, 60.0f, 64.0f);
    DrawnByTheManager();
    EXPECT_EQ(managerDraws_, 3u);
    E::spriteManager.RemoveSprite(&sprite);
}

TEST_F(TextBatches, AFrameDrawnAgainMakesNoCallForStateAlreadySet)
{
    for (int i = 0; i < 20; ++i) {
        const std::uint32_t id = E::CreateText("state");
        E::SetTextFont(id, 0);
        E::SetTextSize(id, 14.0f);
        E::SetTextPosition(id, float(i * 7), float(i * 3));
        if (i == 10)
            E::SetTextScissor(id, 0.0f, 0.0f, 80.0f, 64.0f);
    }
    DrawnByTheManager();
    zntest::CountingGl::Clear();
    E::spriteManager.DrawAll(5000, 0);
    // The same three batches: everything else the pass wants is in place
    // already, bar the scissor that changes between them.
    EXPECT_EQ(zntest::CountingGl::Count("glDrawElements"), 3u);
    EXPECT_EQ(zntest::CountingGl::Count("glUseProgram"), 0u);
    EXPECT_EQ(zntest::CountingGl::Count("glBindTexture"), 0u);
    EXPECT_EQ(zntest::CountingGl::Count("glVertexAttribPointer"), 0u);
    EXPECT_EQ(zntest::CountingGl::Count("glEnable") + zntest::CountingGl::Count("glDisable"), 0u);
    EXPECT_EQ(zntest::CountingGl::Count("glScissor"), 2u);
    EXPECT_EQ(zntest::CountingGl::CountPrefix("glBlend"), 0u);
}

} // namespace
