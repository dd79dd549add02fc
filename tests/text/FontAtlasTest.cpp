// Packing glyphs into alpha atlases: the texels read back from GL, growth by
// shelves with the re-pack that drops unused glyphs, further atlases, and
// rebuilding atlases from the stored coverage.

#include <map>
#include <random>
#include <set>
#include <vector>

#include "tests/text/FontTestFixture.h"

namespace fonttest {
namespace {

using FontAtlasTest = FontTest;

// Checks that the glyphs a size face renders end up as the right texels in its atlas textures. The
// tests ask cFontSizeFace::GetGlyph for glyphs, read the atlas back from GL and compare it with
// the coverage kept in each cFontGlyphImage. References on glyphs steer what a re-pack may drop,
// and the size face is referenced first because an unreferenced one can be retired. The built-in
// face is shared by the whole process, so position and count checks on it need a pixel size that
// holds no glyphs yet.
TEST_F(FontAtlasTest, RenderedGlyphIsInItsAtlasTextureAndSubImage)
{
    cFontSizeFace* size = cFontFace::GetDefault()->GetSize(40);
    ASSERT_NE(size, nullptr);
    size->AddReference();
    cFontGlyphImage* first = size->GetGlyph('Q', 0);
    cFontGlyphImage* second = size->GetGlyph('g', 1);
    ASSERT_TRUE(first && second);
    cImageTexture* atlas = size->GetCurrentAtlas();
    ASSERT_NE(atlas->GetTextureID(), 0u);

    for (cFontGlyphImage* glyph : {first, second}) {
        SCOPED_TRACE(glyph->GetCode());
        // Real ink, not an empty bitmap.
        int ink = 0;
        for (int i = 0; i < glyph->GetWidth() * glyph->GetHeight(); ++i)
            ink += glyph->GetPixels()[i] == 255;
        EXPECT_GT(ink, 20);
        EXPECT_TRUE(AtlasShowsGlyph(*atlas, *glyph));

        cImageTexture* image = glyph->GetImage();
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(image->HasParent());
        EXPECT_EQ(image->GetTextureID(), atlas->GetTextureID());
        EXPECT_EQ(image->GetWidth(), glyph->GetWidth());
        EXPECT_EQ(image->GetHeight(), glyph->GetHeight());
        // Texture coordinates are fractions of the total texture size. With a total width of 2048,
        // a glyph at x 1 that is 30 wide runs from U 1/2048 to 31/2048.
        const float w = float(atlas->GetTotalWidth()), h = float(atlas->GetTotalHeight());
        EXPECT_FLOAT_EQ(image->GetU1(), float(glyph->GetAtlasX()) / w);
        EXPECT_FLOAT_EQ(image->GetV1(), float(glyph->GetAtlasY()) / h);
        EXPECT_FLOAT_EQ(image->GetU2(), float(glyph->GetAtlasX() + glyph->GetWidth()) / w);
        EXPECT_FLOAT_EQ(image->GetV2(), float(glyph->GetAtlasY() + glyph->GetHeight()) / h);
    }
    // Packed left to right with one empty pixel around each.
    EXPECT_EQ(first->GetAtlasX(), 1);
    EXPECT_EQ(first->GetAtlasY(), 1);
    // The 2 is the empty pixel right of the first glyph plus the one left of the second: a glyph
    // 30 wide covers columns 1 to 30, so the next starts at 33.
    EXPECT_EQ(second->GetAtlasX(), first->GetAtlasX() + first->GetWidth() + 2);
    EXPECT_EQ(second->GetAtlasY(), 1);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(FontAtlasTest, NewShelfRepacksDroppingUnusedGlyphsFrom128Up)
{
    cFontSizeFace* size = cFontFace::GetDefault()->GetSize(20);
    ASSERT_NE(size, nullptr);
    size->AddReference();
    cFontGlyphImage* ascii = size->GetGlyph('A', 0);
    // Above 127 and not referenced, so the re-pack may drop it; 'A' stays without a reference
    // because it is below 128.
    cFontGlyphImage* unused = size->GetGlyph(0xE9, 0);  // e acute
    cFontGlyphImage* shown = size->GetGlyph(0xDF, 0);   // sharp s
    ASSERT_TRUE(ascii && unused && shown);
    shown->AddReference();
    const int firstHeight = size->GetCurrentAtlas()->GetHeight();
    ASSERT_GT(firstHeight, 0);

    // Fill the first shelf until a glyph needs the next one.
    cFontGlyphImage* incoming = nullptr;
    uint32_t code = 0x400;  // Cyrillic
    // The request that makes the atlas taller is also the one that re-packs it. The loop steps
    // code once more before it sees the new height, so the glyph that caused the growth is code -
    // 1.
    for (; code < 0x500 && size->GetCurrentAtlas()->GetHeight() == firstHeight; ++code)
        incoming = size->GetGlyph(code, 0);
    ASSERT_GT(size->GetCurrentAtlas()->GetHeight(), firstHeight) << "the first shelf never filled";
    ASSERT_NE(incoming, nullptr);
    EXPECT_EQ(size->GetAtlasCount(), 1u);

    // Only the ASCII glyph, the shown glyph and the glyph that asked for the
    // room are left.
    EXPECT_EQ(size->FindGlyph('A'), ascii);
    EXPECT_EQ(size->FindGlyph(0xDF), shown);
    EXPECT_EQ(size->FindGlyph(0xE9), nullptr);
    EXPECT_EQ(size->FindGlyph(0x400), nullptr);
    EXPECT_EQ(size->FindGlyph(code - 1), incoming);
    EXPECT_EQ(size->GetGlyphCount(), 3u);

    // Every glyph left is in the re-uploaded texture where it says it is.
    cImageTexture* atlas = size->GetCurrentAtlas();
    const Bytes texels = AtlasTexels(*atlas);
    for (cFontGlyphImage* glyph : {ascii, shown, incoming}) {
        EXPECT_EQ(glyph->GetImage()->GetTextureID(), atlas->GetTextureID());
        EXPECT_TRUE(TexelsShowGlyph(texels, int(atlas->GetTotalWidth()), *glyph));
        EXPECT_FLOAT_EQ(glyph->GetImage()->GetV1(), float(glyph->GetAtlasY()) / float(atlas->GetTotalHeight()));
    }
    // The re-packed first row had room again, so the glyph went there.
    EXPECT_EQ(incoming->GetAtlasY(), 1);

    // A dropped glyph is rendered again when asked for.
    cFontGlyphImage* again = size->GetGlyph(0xE9, 0);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(size->FindGlyph(0xE9), again);
    EXPECT_TRUE(AtlasShowsGlyph(*size->GetCurrentAtlas(), *again));
    shown->Release();
    EXPECT_TRUE(Errors().empty());
}

TEST_F(FontAtlasTest, FullAtlasStartsAnotherAndKeepsItsGlyphs)
{
    cFontSizeFace* size = cFontFace::GetDefault()->GetSize(200);
    ASSERT_NE(size, nullptr);
    size->AddReference();
    std::vector<cFontGlyphImage*> first;
    cFontGlyphImage* overflow = nullptr;
    // Every glyph is shown, so re-packs keep them all and the 2048-pixel
    // atlas fills up.
    for (uint32_t code = 0x410; code < 0x600 && !overflow; ++code) {
        cFontGlyphImage* glyph = size->GetGlyph(code, 0);
        if (!glyph)
            continue;
        glyph->AddReference();
        // The count is read after the request, so the glyph that opened the second atlas goes to
        // overflow and ends the loop; first holds only glyphs packed before it.
        if (size->GetAtlasCount() == 1)
            first.push_back(glyph);
        else
            overflow = glyph;
    }
    ASSERT_NE(overflow, nullptr) << "one atlas took every glyph";
    ASSERT_EQ(size->GetAtlasCount(), 2u);
    cImageTexture* full = size->GetAtlas(0);
    cImageTexture* next = size->GetAtlas(1);
    EXPECT_EQ(size->GetCurrentAtlas(), next);
    EXPECT_EQ(full->GetWidth(), 2048);
    EXPECT_LE(full->GetHeight(), 2048);
    // The first shelf of a 200 pixel face takes at least 207 rows (pixel size plus 7), so a height
    // above 2048 - 207 = 1841 leaves no room for another such shelf.
    EXPECT_GT(full->GetHeight(), 2048 - 207);
    EXPECT_NE(full->GetTextureID(), next->GetTextureID());

    const Bytes texels = AtlasTexels(*full);
    for (cFontGlyphImage* glyph : first) {
        ASSERT_EQ(glyph->GetImage()->GetTextureID(), full->GetTextureID());
        ASSERT_TRUE(TexelsShowGlyph(texels, int(full->GetTotalWidth()), *glyph));
    }
    EXPECT_EQ(overflow->GetImage()->GetTextureID(), next->GetTextureID());
    EXPECT_EQ(overflow->GetAtlasX(), 1);
    EXPECT_EQ(overflow->GetAtlasY(), 1);
    EXPECT_TRUE(AtlasShowsGlyph(*next, *overflow));

    // The built-in face outlives the test, so the glyphs are given back; otherwise every later
    // re-pack would have to keep them.
    for (cFontGlyphImage* glyph : first)
        glyph->Release();
    overflow->Release();
    EXPECT_TRUE(Errors().empty());
}

TEST_F(FontAtlasTest, AtlasesAreRebuiltFromTheStoredCoverage)
{
    cFontFace face(("raw:" + std::string(kDejaVuSans)).c_str());
    // 12 and 48 lie on either side of the 30 pixel limit, so atlases of both widths, 1024 and
    // 2048, are rebuilt.
    cFontSizeFace* small = face.GetSize(12);
    ASSERT_NE(small, nullptr);
    small->AddReference();
    cFontSizeFace* large = face.GetSize(48);
    ASSERT_NE(large, nullptr);
    large->AddReference();
    std::vector<cFontGlyphImage*> glyphs;
    // The low bit of the code picks the style: 'R' (82) and 0x416 are regular, 'e' (101) and 0x3A9
    // are bold, so both kinds of coverage are rebuilt.
    for (cFontSizeFace* size : {small, large})
        for (uint32_t code : {uint32_t('R'), uint32_t('e'), 0x3A9u, 0x416u})
            glyphs.push_back(size->GetGlyph(code, int(code & 1)));

    // Wipe both atlases (as a lost context would), then rebuild every font.
    for (cFontSizeFace* size : {small, large}) {
        cImageTexture* atlas = size->GetCurrentAtlas();
        const Bytes zeros(size_t(atlas->GetTotalWidth()) * atlas->GetTotalHeight(), 0);
        atlas->UpdateSubRegion(0, 0, atlas->GetTotalWidth(), atlas->GetTotalHeight(), zeros.data());
        // Proves that the wipe took effect, or the checks after the rebuild would mean nothing.
        // 'R' exists in style 0 already, so this request draws nothing new into the wiped atlas.
        ASSERT_FALSE(AtlasShowsGlyph(*atlas, *size->GetGlyph('R', 0)));
    }
    cFontFace::RebuildAllAtlases();
    for (cFontGlyphImage* glyph : glyphs) {
        ASSERT_NE(glyph, nullptr);
        EXPECT_TRUE(AtlasShowsGlyph(*glyph->GetImage()->GetRoot(), *glyph));
    }
    small->Release();
    large->Release();
    EXPECT_TRUE(Errors().empty());
}

TEST_F(FontAtlasTest, LongRunsOfRequestsKeepEveryGlyphInsideItsAtlas)
{
    // Requests in a scrambled order with some glyphs held and let go, so
    // that re-packs in table order meet many different sets of glyphs.
    for (int pixelSize : {12, 40, 120}) {
        SCOPED_TRACE(pixelSize);
        cFontFace face(("raw:" + std::string(kDejaVuSans)).c_str());
        cFontSizeFace* size = face.GetSize(pixelSize);
        ASSERT_NE(size, nullptr);
        size->AddReference();
        // Seeding with the pixel size gives the same requests in each run, so a failure can be
        // repeated.
        std::mt19937 random{uint32_t(pixelSize)};
        std::set<uint32_t> keys;
        std::vector<cFontGlyphImage*> held;
        for (int request = 0; request < 1500; ++request) {
            // Codes 32 to 0x5FF: 0x5E0 is 1504, and 32 + 1503 = 1535.
            const uint32_t code = 32 + random() % 0x5E0;
            const int style = int(random() % 2);
            cFontGlyphImage* glyph = size->GetGlyph(code, style);
            ASSERT_NE(glyph, nullptr) << code;
            keys.insert(glyph->GetKey());
            // About 500 of the 1500 requests take a reference and about 375 give one back, so held
            // grows to roughly 125 entries. A glyph can be in it more than once, with one
            // reference for each entry.
            if (random() % 3 == 0) {
                glyph->AddReference();
                held.push_back(glyph);
            }
            if (!held.empty() && random() % 4 == 0) {
                const size_t which = random() % held.size();
                held[which]->Release();
                held.erase(held.begin() + std::ptrdiff_t(which));
            }
        }
        for (cFontGlyphImage* glyph : held)
            EXPECT_EQ(size->FindGlyph(glyph->GetKey()), glyph) << "a held glyph was dropped";

        std::map<cImageTexture*, Bytes> texels;
        uint32_t found = 0;
        for (uint32_t key : keys) {
            cFontGlyphImage* glyph = size->FindGlyph(key);
            if (!glyph)
                continue;
            ++found;
            cImageTexture* atlas = glyph->GetImage()->parent;
            ASSERT_NE(atlas, nullptr);
            // The extra 1 is the empty pixel at the right or lower edge, which must lie inside the
            // atlas as well.
            EXPECT_LE(glyph->GetAtlasX() + glyph->GetWidth() + 1, atlas->GetWidth()) << key;
            EXPECT_LE(glyph->GetAtlasY() + glyph->GetHeight() + 1, atlas->GetHeight()) << key;
            EXPECT_LE(atlas->GetHeight(), atlas->GetWidth());
            if (!texels.count(atlas))
                texels[atlas] = AtlasTexels(*atlas);
            EXPECT_TRUE(TexelsShowGlyph(texels[atlas], int(atlas->GetTotalWidth()), *glyph));
        }
        // Every glyph the face still counts must be reachable through a requested key; a leftover
        // entry would break the equality.
        EXPECT_EQ(found, size->GetGlyphCount());
        for (cFontGlyphImage* glyph : held)
            glyph->Release();
        // This reference has to go before face leaves the scope, since deleting a font in use is
        // reported and the check below expects no errors.
        size->Release();
    }
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace fonttest
