// Sub images, letter grids, the alpha mask and the outline cache of the
// engine image, on the headless EGL host: rectangles are checked by the
// pixels a sub image reads back from its root's texture.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/GlMessages.h"
#include "engine/renderer/ImageDefaults.h"
#include "engine/renderer/ImageOutline.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/renderer/RendererGL.h"
#include "tests/renderer/ReportCapture.h"
#include "tests/support/EglHost.h"

namespace {

using Rgba = std::array<unsigned char, 4>;
using PixelFn = std::function<Rgba(int x, int y)>;

// Lays the pixels out row by row from y = 0, four bytes each. The same function makes the pictures
// to load and the bytes expected back, so both sides of a comparison share one layout.
std::vector<unsigned char> Picture(int width, int height, const PixelFn& pixel)
{
    std::vector<unsigned char> bytes;
    bytes.reserve(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgba p = pixel(x, y);
            bytes.insert(bytes.end(), p.begin(), p.end());
        }
    return bytes;
}

// Each pixel tells where it is: red = x, green = y (below 256).
Rgba Position(int x, int y)
{
    // Blue and alpha stay constant, so a block read from the wrong place differs in red or green,
    // and the opaque alpha keeps transparency out of the comparison.
    return {static_cast<unsigned char>(x), static_cast<unsigned char>(y), 77, 255};
}

// GetRawData hands over an array that the caller must free with delete[]. A size of zero or less
// gives an empty vector, which then fails the comparison with a real block instead of reading
// through a null pointer.
std::vector<unsigned char> RawData(cImageTexture& image)
{
    unsigned char* raw = nullptr;
    const int size = image.GetRawData(&raw);
    std::vector<unsigned char> bytes(raw, raw + (size > 0 ? size : 0));
    delete[] raw;
    return bytes;
}

bool IsChildOf(const cImageTexture& parent, const cImageTexture* child)
{
    for (const cImageTexture::ChildNode* node = parent.FirstChild(); node; node = node->next)
        if (node->image == child) return true;
    return false;
}

// Only compares addresses along the list of all images and never looks inside the argument, so it
// may be asked about an image that has already been deleted.
bool IsAlive(const cImageTexture* image)
{
    for (cImageTexture* walk = cImageTexture::FirstImage(); walk; walk = walk->NextImage())
        if (walk == image) return true;
    return false;
}

// Gives each test a fresh renderer context on a headless host. The image defaults and the outline
// point limit are shared by the whole process, so they are reset before and after each test;
// otherwise the mipmap setting or a limit of 5 points would leak into the next one.
class SubImagesOnEgl : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so no image is loaded without a
        // working host.
        ASSERT_TRUE(host_.ok()) << host_.error();
        RendererGL::DestroyContext();
        ASSERT_TRUE(RendererGL::LoadExtensions(&zntest::EglHost::getProcAddress));
        RendererGL::SetPixelAlignment(1);
        ImageDefaults::Current() = ImageDefaults();
        EngineCommands::maxPolygonPoints = 8;
    }
    void TearDown() override
    {
        ImageDefaults::Current() = ImageDefaults();
        EngineCommands::maxPolygonPoints = 8;
        // Images local to a test body are gone by now, while host_ lives until the fixture itself
        // is destroyed, so the renderer context is dropped while its host still exists.
        RendererGL::DestroyContext();
    }

    static void Fill(cImageTexture& image, int width, int height, const PixelFn& pixel)
    {
        const std::vector<unsigned char> bytes = Picture(width, height, pixel);
        // The last argument selects the pixel format: 0 goes with four bytes per pixel, while the
        // alpha-only test passes 2 with one byte per pixel.
        image.LoadFromData(uint32_t(width), uint32_t(height), bytes.data(), 0);
    }
    // Each rectangle is a name followed by x, y, width and height in pixels of the image.
    static void List(cImageTexture& image, const std::vector<SubImageRect>& rects)
    {
        image.GetSubImageList().Assign(rects);
    }
    // What a block of a Position picture reads back as.
    static std::vector<unsigned char> PositionBlock(int x, int y, int width, int height)
    {
        // The lambda counts from the block's own corner, so pixel (0, 0) of the result carries the
        // colour of (x, y) in the whole picture.
        return Picture(width, height, [&](int px, int py) { return Position(x + px, y + py); });
    }

    zntest::EglHost host_{16, 16};
};

// ---- sub images ----

TEST_F(SubImagesOnEgl, LoadSubImageTakesItsRectangleOfTheParent)
{
    cImageTexture parent;
    Fill(parent, 256, 128, Position);
    List(parent, {{"walk1", 64, 32, 64, 16}, {"other", 0, 0, 8, 8}});

    auto* walk = new cImageTexture();  // the parent destroys it
    ASSERT_TRUE(walk->LoadSubImage(&parent, "walk1", false));
    // In a 256 x 128 parent, x 64 is 64 / 256 = 0.25 and the right edge (64 + 64) / 256 = 0.5;
    // down the side, 32 / 128 = 0.25 and (32 + 16) / 128 = 0.375.
    EXPECT_FLOAT_EQ(walk->GetU1(), 0.25f);
    EXPECT_FLOAT_EQ(walk->GetU2(), 0.5f);
    EXPECT_FLOAT_EQ(walk->GetV1(), 0.25f);
    EXPECT_FLOAT_EQ(walk->GetV2(), 0.375f);
    EXPECT_EQ(walk->GetWidth(), 64);
    EXPECT_EQ(walk->GetHeight(), 16);
    EXPECT_EQ(walk->textureWidth, 64u);
    EXPECT_EQ(walk->textureHeight, 16u);
    EXPECT_STREQ(walk->GetPath().GetStr(), "walk1");
    EXPECT_EQ(walk->GetRoot(), &parent);
    EXPECT_EQ(walk->GetTextureID(), parent.GetTextureID());
    EXPECT_TRUE(IsChildOf(parent, walk));
    EXPECT_EQ(RawData(*walk), PositionBlock(64, 32, 64, 16));
}

TEST_F(SubImagesOnEgl, RectanglesOfAPaddedParentStartAtItsPicture)
{
    // Mipmapped 100 x 60 is padded into 128 x 64 with the picture centred.
    ImageDefaults::Current().generateMipmaps = true;
    cImageTexture parent;
    Fill(parent, 100, 60, Position);
    ASSERT_EQ(parent.textureWidth, 128u);
    ASSERT_GT(parent.GetU1(), 0.0f);
    List(parent, {{"box", 10, 20, 30, 8}});

    auto* box = new cImageTexture();
    ASSERT_TRUE(box->LoadSubImage(&parent, "box", true));
    // Centring leaves (128 - 100) / 2 = 14 columns on the left and 2 rows above, so x 10 of the
    // picture is column 24 of the texture. Without the parent's own offset the block would start
    // in the padding.
    EXPECT_FLOAT_EQ(box->GetU1(), 10.0f / 128 + parent.GetU1());
    EXPECT_FLOAT_EQ(box->GetV2(), 28.0f / 64 + parent.GetV1());
    EXPECT_EQ(RawData(*box), PositionBlock(10, 20, 30, 8));

    // A local object is fine here, because MakeSubImage does not put it in the parent's child list
    // and the parent will not delete it.
    cImageTexture made;
    made.MakeSubImage(&parent, 50, 5, 7, 9);
    EXPECT_EQ(RawData(made), PositionBlock(50, 5, 7, 9));
}

TEST_F(SubImagesOnEgl, LoadSubImageFailures)
{
    zntest::ReportCapture reports;
    cImageTexture root;
    Fill(root, 32, 32, Position);
    List(root, {{"a", 0, 0, 16, 16}});
    auto* sub = new cImageTexture();
    ASSERT_TRUE(sub->LoadSubImage(&root, "a", false));
    // The sub image gets a rectangle named "a" as well, so the refusal below can only come from
    // its being a sub image and not from a missing name.
    List(*sub, {{"a", 0, 0, 4, 4}});

    // errors is the full list of reports expected from one call. It is empty for the quiet cases,
    // and also for a null parent, which fails without a report even when quiet is false.
    struct Case {
        const char* what;
        cImageTexture* parent;
        const char* name;
        bool quiet;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"no parent", nullptr, "a", false, {}},
        {"a sub image as parent", sub, "a", false,
         {"Error loading sub image - Cannot load sub images from other sub images "}},
        {"a missing name", &root, "nope", false, {"Error loading sub image - Parent image does not contain sub image nope"}},
        {"a name differing in case", &root, "A", false,
         {"Error loading sub image - Parent image does not contain sub image A"}},
        {"a sub image as parent, quietly", sub, "a", true, {}},
        {"a missing name, quietly", &root, "nope", true, {}},
    };
    for (const Case& c : cases) {
        reports.Clear();
        cImageTexture image;
        EXPECT_FALSE(image.LoadSubImage(c.parent, c.name, c.quiet)) << c.what;
        EXPECT_EQ(reports.errors(), c.errors) << c.what;
        EXPECT_FALSE(image.HasParent()) << c.what;
        // image is a local variable, so a failed load must not leave it in the child list: root
        // would later delete an object that was never allocated with new.
        EXPECT_FALSE(IsChildOf(root, &image)) << c.what;
    }
}

TEST_F(SubImagesOnEgl, UnlistedSubImagesStayOutOfTheChildList)
{
    cImageTexture parent;
    Fill(parent, 32, 32, Position);
    List(parent, {{"a", 8, 8, 8, 8}});
    cImageTexture unlisted;
    // Must be set before LoadSubImage, which otherwise adds the image to the parent's child list.
    // The parent deletes its listed children, and this one is a local variable.
    unlisted.SetUnlisted(true);
    ASSERT_TRUE(unlisted.LoadSubImage(&parent, "a", false));
    EXPECT_EQ(parent.FirstChild(), nullptr);
    EXPECT_EQ(RawData(unlisted), PositionBlock(8, 8, 8, 8));
}

TEST_F(SubImagesOnEgl, DeletingAParentDestroysItsListedSubImages)
{
    auto* parent = new cImageTexture();
    Fill(*parent, 64, 64, Position);
    List(*parent, {{"a", 0, 0, 32, 32}, {"b", 32, 32, 32, 32}});
    auto* a = new cImageTexture();
    auto* b = new cImageTexture();
    ASSERT_TRUE(a->LoadSubImage(parent, "a", false));
    ASSERT_TRUE(b->LoadSubImage(parent, "b", false));
    // Loading the same rectangle again must not list the image twice: the
    // parent would destroy it twice.
    ASSERT_TRUE(b->LoadSubImage(parent, "a", false));
    // The registry entry and the image's own ID are set as a pair, so that the check after the
    // delete can tell whether the dying image took itself out of the registry.
    EngineCommands::imageRegistry.AddItem(a, 4711);
    a->SetID(4711);
    cImageTexture made;  // not listed: the parent leaves it alone
    made.MakeSubImage(parent, 0, 0, 4, 4);

    delete parent;
    // a and b are dangling pointers from here on and are used only as addresses to look for.
    EXPECT_FALSE(IsAlive(a));
    EXPECT_FALSE(IsAlive(b));
    EXPECT_TRUE(IsAlive(&made));
    EXPECT_EQ(EngineCommands::imageRegistry.GetItem(4711), nullptr);
    made.parent = nullptr;  // its parent is gone
}

// Both parents are destroyed at the end of the test, second before first. An image left in both
// lists would be deleted twice. The two rectangles named "a" differ, so the pixels read back also
// show which one is in force.
TEST_F(SubImagesOnEgl, MovingToAnotherParentLeavesTheFirstOnesList)
{
    cImageTexture first;
    cImageTexture second;
    Fill(first, 32, 32, Position);
    Fill(second, 32, 32, Position);
    List(first, {{"a", 0, 0, 8, 8}});
    List(second, {{"a", 8, 0, 8, 8}});
    auto* image = new cImageTexture();
    ASSERT_TRUE(image->LoadSubImage(&first, "a", false));
    ASSERT_TRUE(image->LoadSubImage(&second, "a", false));
    EXPECT_FALSE(IsChildOf(first, image));
    EXPECT_TRUE(IsChildOf(second, image));
    EXPECT_EQ(RawData(*image), PositionBlock(8, 0, 8, 8));
}

TEST_F(SubImagesOnEgl, AnImageWithATextureOfItsOwnGivesItUpForAParent)
{
    cImageTexture parent;
    Fill(parent, 32, 32, Position);
    cImageTexture image;
    Fill(image, 8, 8, Position);
    // The name is kept in a local variable because the field is set to 0 when the image takes a
    // parent, and the old texture must still be looked up in GL afterwards.
    const GLuint ownTexture = image.textureName;
    ASSERT_NE(ownTexture, 0u);
    image.MakeSubImage(&parent, 4, 4, 8, 8);
    EXPECT_EQ(image.textureName, 0u);
    EXPECT_FALSE(glIsTexture(ownTexture));
    EXPECT_EQ(image.GetTextureID(), parent.GetTextureID());
}

TEST_F(SubImagesOnEgl, MakeSubImageAndSetSubImageUV)
{
    cImageTexture parent;
    Fill(parent, 256, 64, Position);
    cImageTexture made;
    // LoadSubImage replaces the path with the rectangle's name, but MakeSubImage has no name to
    // give, so the path set here must survive.
    made.fileName.SetStr("kept");
    made.MakeSubImage(&parent, 64, 16, 32, 8);
    EXPECT_FLOAT_EQ(made.GetU1(), 0.25f);
    EXPECT_FLOAT_EQ(made.GetU2(), 0.375f);
    EXPECT_FLOAT_EQ(made.GetV1(), 0.25f);
    EXPECT_FLOAT_EQ(made.GetV2(), 0.375f);
    EXPECT_EQ(made.GetWidth(), 32);
    EXPECT_EQ(made.GetHeight(), 8);
    EXPECT_STREQ(made.GetPath().GetStr(), "kept");
    EXPECT_EQ(parent.FirstChild(), nullptr);
    EXPECT_EQ(RawData(made), PositionBlock(64, 16, 32, 8));

    // A rectangle of a sub image is measured from the sub image's corner.
    cImageTexture inner;
    inner.MakeSubImage(&made, 4, 2, 5, 3);
    // A chain of sub images still leads to the one image that owns the texture: inner starts at 64
    // + 4 = 68 and 16 + 2 = 18 in parent.
    EXPECT_EQ(inner.GetRoot(), &parent);
    EXPECT_EQ(RawData(inner), PositionBlock(68, 18, 5, 3));

    cImageTexture uv;
    // Takes the size in pixels and then u1, v1, u2, v2, which are stored as given, hence the exact
    // comparisons. In a 256 x 64 parent 0.5 is x 128 and 0.25 is y 16; 0.5625 and 0.75 end the
    // block at 144 and 48.
    uv.SetSubImageUV(&parent, 16, 32, 0.5f, 0.25f, 0.5625f, 0.75f);
    EXPECT_EQ(uv.GetU1(), 0.5f);
    EXPECT_EQ(uv.GetV1(), 0.25f);
    EXPECT_EQ(uv.GetU2(), 0.5625f);
    EXPECT_EQ(uv.GetV2(), 0.75f);
    EXPECT_EQ(uv.GetWidth(), 16);
    EXPECT_EQ(uv.GetHeight(), 32);
    EXPECT_EQ(RawData(uv), PositionBlock(128, 16, 16, 32));

    // An image cannot become a rectangle of itself or of its own sub image.
    made.MakeSubImage(&inner, 0, 0, 1, 1);
    // inner already hangs below made, so accepting it as a parent would close a circle with no
    // root in it. The call is ignored and the old parent stays.
    EXPECT_EQ(made.parent, &parent);
    parent.SetSubImageUV(&parent, 1, 1, 0, 0, 1, 1);
    EXPECT_FALSE(parent.HasParent());
}

// ---- letter grids ----

// Cell (column, row) of a 10 x 16 grid painted in a colour of its own.
Rgba CellColour(int x, int y)
{
    // At most 15 * 13 = 195 and 7 * 31 = 217, so nothing wraps at 256 and no two cells of the 16 x
    // 8 grid share a colour.
    return {static_cast<unsigned char>(x / 10 * 13), static_cast<unsigned char>(y / 16 * 31), 200, 255};
}

TEST_F(SubImagesOnEgl, FontWithoutListIsCutIntoAGrid)
{
    struct Case {
        int height;
        bool extended;
        int count;
        const char* name;
    };
    // Both grids have 16 columns: 96 / 16 = 6 rows for the plain letters and 128 / 16 = 8 for the
    // extended ones, so cells are 10 x 16 in either picture.
    const Case cases[] = {{96, false, 96, "Fixed Width Letter"}, {128, true, 128, "Fixed Width LetterExt"}};
    for (const Case& c : cases) {
        cImageTexture font;
        Fill(font, 160, c.height, CellColour);
        cImageTexture** letters = c.extended ? font.GetExtendedFontLetters() : font.GetFontLetters();
        ASSERT_NE(letters, nullptr);
        // Asking again must return the same array, not cut the font up a second time.
        EXPECT_EQ(c.extended ? font.GetExtendedFontLetters() : font.GetFontLetters(), letters);
        for (int i = 0; i < c.count; ++i) {
            cImageTexture* letter = letters[i];
            ASSERT_NE(letter, nullptr) << i;
            EXPECT_EQ(letter->GetWidth(), 10) << i;
            EXPECT_EQ(letter->GetHeight(), 16) << i;
            EXPECT_STREQ(letter->GetPath().GetStr(), c.name) << i;
            // Letters run along the rows: letter 17 is column 1 of row 1, so its corner is at (10,
            // 16).
            EXPECT_FLOAT_EQ(letter->GetU1(), float(i % 16 * 10) / 160) << i;
            EXPECT_FLOAT_EQ(letter->GetV1(), float(i / 16 * 16) / float(c.height)) << i;
            const Rgba cell = CellColour(i % 16 * 10, i / 16 * 16);
            // A cell cut one pixel off would pick up a neighbour's colour, so the whole block is
            // compared with a single colour.
            EXPECT_EQ(RawData(*letter), Picture(10, 16, [&](int, int) { return cell; })) << i;
        }
        EXPECT_EQ(font.FirstChild(), nullptr);
    }
}

TEST_F(SubImagesOnEgl, GridCellsUseWholeCellsOnly)
{
    // 165 x 100: cells of 10 x 16; the last 5 columns and 4 rows are unused.
    cImageTexture font;
    Fill(font, 165, 100, Position);
    cImageTexture** letters = font.GetFontLetters();
    // Letter 95 is column 15 of row 5, at (150, 80). With fractional cells of 165 / 16 = 10.3
    // pixels it would have drifted to about x 154, so the last letter shows the error best.
    EXPECT_EQ(letters[95]->GetWidth(), 10);
    EXPECT_EQ(letters[95]->GetHeight(), 16);
    EXPECT_EQ(RawData(*letters[95]), PositionBlock(150, 80, 10, 16));
}

TEST_F(SubImagesOnEgl, FontWithListTakesLettersByCharacterCode)
{
    zntest::ReportCapture reports;
    cImageTexture font;
    Fill(font, 256, 256, Position);
    std::vector<SubImageRect> rects;
    // Rectangles are named by the decimal character code and lie on a 16 x 16 grid of 16-pixel
    // cells. Codes 40 and 200 are left out, one for each of the two letter arrays.
    for (int code = 32; code < 256; ++code) {
        if (code == 200 || code == 40) continue;
        rects.push_back({std::to_string(code), float(code % 16 * 16), float(code / 16 * 16), 12, 14});
    }
    List(font, rects);

    cImageTexture** letters = font.GetFontLetters();
    cImageTexture** extended = font.GetExtendedFontLetters();
    // The plain array starts at code 32 and the extended one at code 128, so code 200 is entry 72.
    // A letter without a rectangle is a null entry and, as checked below, not an error.
    EXPECT_EQ(letters[40 - 32], nullptr);
    EXPECT_EQ(extended[72], nullptr);  // code 200
    ASSERT_NE(letters['A' - 32], nullptr);
    EXPECT_STREQ(letters['A' - 32]->GetPath().GetStr(), "65");
    // 'A' is code 65: column 65 % 16 = 1 and row 65 / 16 = 4, hence the corner at (16, 64).
    EXPECT_EQ(RawData(*letters['A' - 32]), PositionBlock(16, 64, 12, 14));
    ASSERT_NE(extended[255 - 128], nullptr);
    EXPECT_EQ(RawData(*extended[255 - 128]), PositionBlock(240, 240, 12, 14));
    for (int i = 0; i < 128; ++i) {
        if (i == 72) continue;
        EXPECT_NE(extended[i], nullptr) << i;
    }
    EXPECT_TRUE(reports.errors().empty());
    EXPECT_EQ(font.FirstChild(), nullptr);
}

// ---- alpha mask ----

TEST_F(SubImagesOnEgl, MaskBitIsSetAboveHalfOpacity)
{
    // Alpha = x + 120 along each row: 120 ... 135.
    cImageTexture image;
    Fill(image, 16, 4, [](int x, int) { return Rgba{0, 0, 0, static_cast<unsigned char>(120 + x)}; });
    // Cleared by hand, so that the flag found later must have been set by BuildAlphaMask.
    image.transparent = false;
    EXPECT_EQ(image.GetAlphaMaskBit(8, 0), 255);  // no mask yet: opaque
    image.BuildAlphaMask();
    EXPECT_TRUE(image.RootHasTransparency());
    EXPECT_EQ(image.GetAlphaMaskBit(8, 2), 0);   // alpha 128
    EXPECT_NE(image.GetAlphaMaskBit(9, 2), 0);   // alpha 129
    EXPECT_EQ(image.GetAlphaMaskBit(0, 0), 0);
    EXPECT_NE(image.GetAlphaMaskBit(15, 3), 0);
    // Outside the picture is transparent.
    EXPECT_EQ(image.GetAlphaMaskBit(16, 0), 0);
    EXPECT_EQ(image.GetAlphaMaskBit(-1, 0), 0);
    EXPECT_EQ(image.GetAlphaMaskBit(15, 4), 0);
}

TEST_F(SubImagesOnEgl, MaskRecomputesTheTransparentFlagAndIsKept)
{
    cImageTexture image;
    Fill(image, 8, 8, [](int, int) { return Rgba{1, 2, 3, 255}; });
    // Set wrongly on purpose: the picture is fully opaque, so building the mask has to clear the
    // flag.
    image.transparent = true;
    image.BuildAlphaMask();
    EXPECT_FALSE(image.RootHasTransparency());

    // A root keeps the mask it has: later pixels do not change it.
    Fill(image, 8, 8, [](int, int) { return Rgba{1, 2, 3, 0}; });
    image.BuildAlphaMask();
    EXPECT_NE(image.GetAlphaMaskBit(3, 3), 0);
}

TEST_F(SubImagesOnEgl, SubImagesReadTheirRootsMask)
{
    // Opaque where x is in 40..47 and y in 20..23.
    cImageTexture root;
    Fill(root, 64, 32, [](int x, int y) {
        const bool solid = x >= 40 && x < 48 && y >= 20 && y < 24;
        return Rgba{9, 9, 9, static_cast<unsigned char>(solid ? 255 : 0)};
    });
    cImageTexture sub;
    // Covers x 32 to 63 and y 16 to 31 of the root, so the solid block's corner (40, 20) is (8, 4)
    // here. inner starts at exactly that point.
    sub.MakeSubImage(&root, 32, 16, 32, 16);
    cImageTexture inner;
    inner.MakeSubImage(&sub, 8, 4, 8, 8);

    sub.BuildAlphaMask();  // builds the root's
    EXPECT_TRUE(root.alphaMask.IsBuilt());
    EXPECT_FALSE(sub.alphaMask.IsBuilt());
    EXPECT_NE(sub.GetAlphaMaskBit(8, 4), 0);
    EXPECT_EQ(sub.GetAlphaMaskBit(7, 4), 0);
    EXPECT_NE(inner.GetAlphaMaskBit(0, 0), 0);
    EXPECT_NE(inner.GetAlphaMaskBit(7, 3), 0);
    // Row 4 of inner is y 24 of the root, just below the solid block, and column 8 in the next
    // check is already outside inner.
    EXPECT_EQ(inner.GetAlphaMaskBit(7, 4), 0);
    EXPECT_EQ(inner.GetAlphaMaskBit(8, 0), 0);
}

TEST_F(SubImagesOnEgl, AlphaOnlyPicturesMaskTheirAlpha)
{
    cImageTexture image;
    const unsigned char alphas[] = {0, 128, 129, 255};
    // One byte per pixel in format 2. The limit is the same as for RGBA pictures: 128 still counts
    // as transparent and 129 as solid.
    image.LoadFromData(4, 1, alphas, 2);
    image.BuildAlphaMask();
    ASSERT_TRUE(image.alphaMask.IsBuilt());
    EXPECT_EQ(image.GetAlphaMaskBit(0, 0), 0);
    EXPECT_EQ(image.GetAlphaMaskBit(1, 0), 0);
    EXPECT_NE(image.GetAlphaMaskBit(2, 0), 0);
    EXPECT_NE(image.GetAlphaMaskBit(3, 0), 0);
    EXPECT_TRUE(image.RootHasTransparency());
}

TEST_F(SubImagesOnEgl, WithoutATextureNoMaskIsBuilt)
{
    cImageTexture image;
    // The image has a size but no texture to read pixels from, so BuildAlphaMask leaves it without
    // a mask and its pixels count as opaque.
    image.imageWidth = image.imageHeight = 4;
    image.BuildAlphaMask();
    EXPECT_FALSE(image.alphaMask.IsBuilt());
    EXPECT_EQ(image.GetAlphaMaskBit(1, 1), 255);
}

// ---- outline cache ----

// A solid disc of radius 20 centred in a 64 x 64 picture, at (32, 32).
Rgba DiscPixel(int x, int y)
{
    const bool solid = (x - 32) * (x - 32) + (y - 32) * (y - 32) <= 400;
    return {255, 255, 255, static_cast<unsigned char>(solid ? 255 : 0)};
}

TEST_F(SubImagesOnEgl, OutlineIsCachedForItsRectangleAndPointCount)
{
    cImageTexture image;
    Fill(image, 64, 64, DiscPixel);

    ImageOutlinePoint* first = image.GetShapeOutline(0, 0, 1, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CountOutlinePoints(first), 8);
    // A mark on the cached list shows whether the next call rebuilt it.
    first->x = -99;
    EXPECT_EQ(image.GetShapeOutline(0, 0, 1, 1), first);
    // The same pointer alone would not prove a cache hit, since a rebuilt list could land at the
    // same address; the mark would be gone then.
    EXPECT_EQ(first->x, -99);
    // Swapped corners and corners past the image are the same rectangle.
    EXPECT_EQ(image.GetShapeOutline(1.5f, 1, -0.5f, 0), first);
    EXPECT_EQ(first->x, -99);

    // The point limit is part of what the cached outline is kept for, so changing it must force a
    // rebuild even though the rectangle is the same. Only the new pointer is read from here on.
    EngineCommands::maxPolygonPoints = 5;
    ImageOutlinePoint* rebuilt = image.GetShapeOutline(0, 0, 1, 1);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(CountOutlinePoints(rebuilt), 5);
    EXPECT_NE(rebuilt->x, -99);

    // Another rectangle: the left half of the disc.
    rebuilt->x = -99;
    ImageOutlinePoint* half = image.GetShapeOutline(0, 0, 0.5f, 1);
    ASSERT_NE(half, nullptr);
    // The disc starts at x 32 - 20 = 12, and u 0.5 ends the rectangle before x 32. A stale list
    // would still hold the mark -99 and fail the lower bound.
    for (const ImageOutlinePoint* p = half; p; p = p->next) {
        EXPECT_GE(p->x, 12);
        EXPECT_LT(p->x, 32);
    }
}

TEST_F(SubImagesOnEgl, OutlineIsInPixelsOfTheRectangle)
{
    // A 10 x 5 opaque block at (20, 8) of a transparent 64 x 32 picture.
    cImageTexture root;
    Fill(root, 64, 32, [](int x, int y) {
        const bool solid = x >= 20 && x < 30 && y >= 8 && y < 13;
        return Rgba{0, 0, 0, static_cast<unsigned char>(solid ? 255 : 0)};
    });
    struct Point {
        float x, y;
        bool operator==(const Point&) const = default;
    };
    // Copies the linked list into a vector so that points and their order can be compared at once;
    // a null outline gives an empty vector.
    auto points = [](const ImageOutlinePoint* outline) {
        std::vector<Point> list;
        for (; outline; outline = outline->next) list.push_back({outline->x, outline->y});
        return list;
    };
    // Corners are the outermost solid pixels, not the edges after them: 20 + 10 - 1 = 29 and 8 + 5
    // - 1 = 12.
    EXPECT_EQ(points(root.GetShapeOutline(0, 0, 1, 1)), (std::vector<Point>{{20, 8}, {29, 8}, {29, 12}, {20, 12}}));
    // From u 0.25 (x 16) and v 0.125 (y 4).
    EXPECT_EQ(points(root.GetShapeOutline(0.25f, 0.125f, 1, 1)),
              (std::vector<Point>{{4, 4}, {13, 4}, {13, 8}, {4, 8}}));

    // A sub image's outline is measured from its own corner. In this square
    // the block is first met on the left column of a ring, bottom upwards.
    cImageTexture sub;
    sub.MakeSubImage(&root, 16, 0, 32, 32);
    const std::vector<Point> inSub = {{4, 12}, {4, 8}, {13, 8}, {13, 12}};
    // GetShapeOutline takes coordinates of the root's texture even for a sub image. This one spans
    // u 16 / 64 = 0.25 to 48 / 64 = 0.75, and the block's x 20 becomes 20 - 16 = 4.
    EXPECT_EQ(points(sub.GetShapeOutline(sub.GetU1(), sub.GetV1(), sub.GetU2(), sub.GetV2())), inSub);
    // Coordinates are clamped into the sub image's rectangle.
    EXPECT_EQ(points(sub.GetShapeOutline(0, 0, 1, 1)), inSub);

    // An empty rectangle and a transparent one have no outline.
    EXPECT_EQ(root.GetShapeOutline(0.5f, 0.5f, 0.5f, 0.9f), nullptr);
    // u 0.75 starts at x 48, well to the right of the block, which ends at x 29.
    EXPECT_EQ(root.GetShapeOutline(0.75f, 0, 1, 1), nullptr);
}

}  // namespace
