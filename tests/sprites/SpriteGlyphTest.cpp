// Character sprites showing TrueType glyphs from the built-in font.

#include <memory>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/ShaderProgram.h"
#include "engine/text/FontFace.h"
#include "engine/text/FontGlyphImage.h"
#include "engine/text/FontSizeFace.h"
#include "tests/sprites/SpriteFixture.h"

namespace spritetest {
namespace {

TEST_F(SpriteImageTest, GlyphSizesTheSpriteToItsDevicePixelsAndHoldsAReference)
{
    SetDisplay(200, 100, 2.0f);
    std::unique_ptr<cFontFace> face(cFontFace::CreateDefault());
    ASSERT_NE(face, nullptr);
    cFontSizeFace* size = face->GetSize(20);
    ASSERT_NE(size, nullptr);
    cFontGlyphImage* glyph = size->GetGlyph('W', 0);
    ASSERT_NE(glyph, nullptr);
    ASSERT_NE(glyph->GetImage(), nullptr);
    const int pixelsWide = glyph->GetImage()->GetWidth();
    const int pixelsHigh = glyph->GetImage()->GetHeight();
    // An empty glyph would make the size checks below meaningless.
    ASSERT_GT(pixelsWide, 0);

    {
        // The inner scope destroys the sprite while the glyph still exists, so the last reference
        // can be seen going back. The font face is declared outside it for that reason.
        cSprite2D sprite;
        sprite.SetGlyphImage(glyph, 1.0f);
        EXPECT_EQ(glyph->GetReferences(), 1);
        EXPECT_EQ(sprite.GetImage(), glyph->GetImage());
        // One glyph pixel is to cover one device pixel, so the pixel count is turned into virtual
        // units on each axis separately.
        EXPECT_FLOAT_EQ(sprite.GetWidth(), float(pixelsWide) * EngineCommands::GetVirtualPerPixelX());
        EXPECT_FLOAT_EQ(sprite.GetHeight(), float(pixelsHigh) * EngineCommands::GetVirtualPerPixelY());
        EXPECT_FLOAT_EQ(sprite.GetUVBorder(), 0.5f) << "glyphs live in an atlas";

        sprite.SetGlyphImage(glyph, 3.0f);
        EXPECT_EQ(glyph->GetReferences(), 1) << "the same glyph again changes nothing";

        {
            // A copy takes a reference of its own and gives it back when destroyed, so the count
            // goes from 1 to 2 and back.
            cSprite2D clone(sprite);
            EXPECT_EQ(glyph->GetReferences(), 2);
        }
        EXPECT_EQ(glyph->GetReferences(), 1);

        // A null glyph returns the sprite to its imageless state: reference released, plain colour
        // shader, smallest size.
        sprite.SetGlyphImage(nullptr, 1.0f);
        EXPECT_EQ(glyph->GetReferences(), 0);
        EXPECT_EQ(sprite.GetImage(), nullptr);
        EXPECT_EQ(sprite.GetShader(), cShaderProgram::DefaultColorShader);
        EXPECT_FLOAT_EQ(sprite.GetWidth(), cSprite2D::kMinSize);

        // The factor counts this time because the glyph was let go first, whereas the call with 3
        // above met a glyph already set.
        sprite.SetGlyphImage(glyph, 2.0f);
        EXPECT_FLOAT_EQ(sprite.GetWidth(), 2.0f * float(pixelsWide) * EngineCommands::GetVirtualPerPixelX());
    }
    EXPECT_EQ(glyph->GetReferences(), 0) << "the sprite let its glyph go";
    EXPECT_TRUE(reports_.errors().empty());
}

}  // namespace
}  // namespace spritetest
