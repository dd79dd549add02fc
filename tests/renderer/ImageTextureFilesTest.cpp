// The engine image from files and built-in pictures and back into files:
// loading by path (with the missing picture for what cannot be read), the
// sprite-sheet description beside a file, the built-in names, saving by
// extension and the sub-image cutter. Files are made here; pixels are read
// back from the textures.

#include <gtest/gtest.h>

#include <png.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/renderer/BuiltinImages.h"
#include "engine/renderer/DecodedImage.h"
#include "engine/renderer/ImageDecoder.h"
#include "engine/renderer/ImageDefaults.h"
#include "tests/support/CountingGl.h"
#include "tests/renderer/BmpWriter.h"
#include "tests/renderer/ImageFixtures.h"
#include "tests/renderer/ImageTextureFixture.h"

namespace {

namespace fs = std::filesystem;
using imagetest::Bytes;
using imagetest::DecodeWithLibpng;
using imagetest::ImageTextureTest;
using imagetest::PixelAt;
using imagetest::PngOf;
using imagetest::PositionPicture;
using imagetest::Solid;

using ImageFileLoadTest = ImageTextureTest;

// Decodes the built-in picture afresh, so tests compare with its real pixels instead of a stored
// copy. A failed decode gives an empty result, which cannot equal the pixels of a 64 x 64 picture,
// so the comparing test fails.
Bytes MissingPixels()
{
    DecodedImage missing;
    if (!DecodeBuiltinImage(MissingPicture(), missing)) return {};
    return Bytes(missing.pixels.get(), missing.pixels.get() + missing.ByteCount());
}

// Walks the whole tree and returns paths relative to the folder, with forward slashes on every
// platform. Folders are listed as well as files, so a stray empty folder would also upset an exact
// comparison.
std::set<std::string> FilesIn(const std::string& folder)
{
    std::set<std::string> names;
    // A folder that was not created counts as empty; the directory iterator would throw on it.
    if (!fs::exists(folder)) return names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.insert(fs::relative(entry.path(), folder).generic_string());
    return names;
}

// ---- loading ----

TEST_F(ImageFileLoadTest, WhatCannotBeReadShowsTheMissingPictureUnderItsOwnPath)
{
    const std::string absent = "raw:" + root_ + "/out/absent.png";
    const std::string broken = "raw:" + root_ + "/out/broken.png";
    // Half of a valid PNG still begins with the right signature, so this file is recognised and
    // fails later, unlike the text files in the next test.
    Bytes half = PngOf(Solid(8, 8, 1, 2, 3, 255), 8, 8);
    half.resize(half.size() / 2);
    Put(root_ + "/out/broken.png", half);
    struct Case {
        std::string path;
        std::string error;
    };
    // The two messages tell a file that is not there from one that is there but cannot be decoded.
    // Both quote the path as the caller gave it, with its "raw:" prefix.
    const Case cases[] = {{absent, "Could not find image: " + absent}, {broken, "Failed to load image: " + broken}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        reports_.Clear();
        cImageTexture image;
        // Load answers true even though the file could not be read, because a picture is in place
        // afterwards. A caller learns of the failure from the reports, not from the return value.
        EXPECT_TRUE(image.Load(c.path.c_str(), false));
        EXPECT_EQ(image.GetWidth(), 64);
        EXPECT_EQ(image.GetHeight(), 64);
        EXPECT_STREQ(image.GetPath().GetStr(), c.path.c_str());
        EXPECT_EQ(Raw(image), MissingPixels());
        EXPECT_FALSE(image.HasSubImageList());
        // Stops the test here when nothing was reported, because front() on an empty list is
        // undefined. Only the first error is compared; later ones are allowed.
        ASSERT_FALSE(reports_.errors().empty());
        EXPECT_EQ(reports_.errors().front(), c.error);
    }
}

TEST_F(ImageFileLoadTest, AFileNoDecoderCanOpenIsReportedAndShowsTheMissingPicture)
{
    // Text and empty files under each reader's name: the reader cannot even
    // start on them, and each way of failing says so.
    const Bytes text = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e', '\n'};
    struct Case {
        const char* name;
        Bytes content;
        std::string warning;  // a warning that begins so, or none
        bool loadError;       // "Failed to load image: <path>"
    };
    // The readers differ in how they fail. A bad GIF gives a warning and no error, a bad PNG an
    // error and no warning. Text named .bmp lacks the "BM" start and ends with the JPEG reader's
    // warning, while four bytes that do begin with "BM" give the load error alone. An empty .jpg
    // fails without a "JPEG Error: " warning.
    const Case cases[] = {
        {"text.gif", text, "Failed to load gif image", false},
        {"empty.gif", {}, "Failed to load gif image", false},
        {"text.png", text, "", true},
        {"empty.png", {}, "", true},
        {"text.jpg", text, "JPEG Error: ", true},
        {"empty.jpg", {}, "", true},
        {"text.bmp", text, "JPEG Error: ", true},
        {"BM-only.bmp", {'B', 'M', 0, 0}, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = "raw:" + root_ + "/out/" + c.name;
        Put(root_ + "/out/" + c.name, c.content);
        reports_.Clear();
        cImageTexture image;
        EXPECT_TRUE(image.Load(path.c_str(), false));
        EXPECT_EQ(image.GetWidth(), 64);
        EXPECT_EQ(image.GetHeight(), 64);
        EXPECT_EQ(Raw(image), MissingPixels());
        EXPECT_FALSE(reports_.errors().empty() && reports_.warnings().empty()) << "nothing was reported";
        if (!c.warning.empty()) {
            ASSERT_EQ(reports_.warnings().size(), 1u);
            // rfind with position 0 can match only at the very start, so this is a "begins with"
            // test. The rest of the message is left open.
            EXPECT_EQ(reports_.warnings()[0].rfind(c.warning, 0), 0u) << reports_.warnings()[0];
        } else {
            EXPECT_TRUE(reports_.warnings().empty());
        }
        if (c.loadError) {
            ASSERT_EQ(reports_.errors().size(), 1u);
            EXPECT_EQ(reports_.errors()[0], "Failed to load image: " + path);
        } else {
            EXPECT_TRUE(reports_.errors().empty());
        }
    }
}

TEST_F(ImageFileLoadTest, AJpegGoesStraightIntoTheTextureWithThePixelsOfAWholeDecode)
{
    // Streamed band by band when a plain upload is all the picture needs;
    // decoded whole first when it is padded for mipmaps. Either way the
    // picture is the decoder's, opaque, with the default sampler state.
    ASSERT_TRUE(RendererGL::LoadExtensions(&zntest::CountingGl::GetProcAddress));
    struct Case {
        const char* label;
        imagefixtures::JpegKind kind;
        bool mipmaps;
        bool streamed;
    };
    const Case cases[] = {
        {"colour", imagefixtures::JpegKind::Rgb, false, true},
        {"progressive", imagefixtures::JpegKind::Progressive, false, true},
        {"CMYK", imagefixtures::JpegKind::CmykAdobe, false, true},
        {"colour with mipmaps", imagefixtures::JpegKind::Rgb, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Bytes file = imagefixtures::MakeJpeg(c.kind, 40);  // 160 x 40
        Put(root_ + "/out/photo.jpg", file);
        DecodedImage expected;
        ASSERT_TRUE(DecodeJPEGBytesRgba(file.data(), file.size(), expected));
        // Must be set before Load, which chooses between streaming and a whole decode by it.
        ImageDefaults::Current().generateMipmaps = c.mipmaps;
        // Counts add up across cases. Without this the last row, which expects no glTexSubImage2D
        // call, would see those of the three streamed rows before it.
        zntest::CountingGl::Clear();
        cImageTexture image;
        ASSERT_TRUE(image.Load(("raw:" + root_ + "/out/photo.jpg").c_str(), false));
        // A streamed picture fills its texture through glTexSubImage2D, band by band; a picture
        // decoded whole is uploaded without that call, so any count above zero means streaming.
        EXPECT_EQ(zntest::CountingGl::Count("glTexSubImage2D") > 0, c.streamed);
        EXPECT_EQ(image.GetWidth(), 160);
        EXPECT_EQ(image.GetHeight(), 40);
        EXPECT_FALSE(image.transparent);
        EXPECT_EQ(image.mipmapped, c.mipmaps);
        // The same bytes are expected with and without mipmaps, so what is read back must be the
        // 160 x 40 picture without its padding: 160 * 40 * 4 = 25600 bytes.
        EXPECT_TRUE(Raw(image) == Bytes(expected.pixels.get(), expected.pixels.get() + expected.ByteCount()));
        EXPECT_EQ(Parameter(image, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
        EXPECT_EQ(Parameter(image, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
        EXPECT_TRUE(reports_.errors().empty());
    }
    // The defaults are shared by all images, and the last row left mipmaps on. The truncated file
    // below has to load with the ordinary settings.
    ImageDefaults::Current() = ImageDefaults{};

    // A file that stops in its header is reported as before and shows the
    // missing picture.
    Bytes cut = imagefixtures::MakeJpeg(imagefixtures::JpegKind::Rgb, 40);
    cut.resize(100);
    Put(root_ + "/out/cut.jpg", cut);
    const std::string path = "raw:" + root_ + "/out/cut.jpg";
    cImageTexture image;
    EXPECT_TRUE(image.Load(path.c_str(), false));
    EXPECT_EQ(Raw(image), MissingPixels());
    // The reports were not cleared since the loop, so a count of exactly one also shows that the
    // good pictures above reported nothing.
    ASSERT_EQ(reports_.errors().size(), 1u);
    EXPECT_EQ(reports_.errors()[0], "Failed to load image: " + path);
    ASSERT_EQ(reports_.warnings().size(), 1u);
    EXPECT_EQ(reports_.warnings()[0].rfind("JPEG Error: ", 0), 0u);
}

TEST_F(ImageFileLoadTest, BackslashesBecomeSlashesAndTheExtensionPicksTheReader)
{
    const Bytes picture = PositionPicture(6, 4);
    // Written with a forward slash but loaded with a backslash. Where a backslash is an ordinary
    // character in file names, the file is found only if Load converts the path first.
    Put(ReadFolder() + "media/ship.PNG", PngOf(picture, 6, 4));
    cImageTexture ship;
    ASSERT_TRUE(ship.Load("media\\ship.PNG", false));
    EXPECT_STREQ(ship.GetPath().GetStr(), "media/ship.PNG");
    EXPECT_EQ(ship.GetWidth(), 6);
    EXPECT_EQ(Raw(ship), picture);

    // A GIF named in capitals: only the GIF reader decodes it.
    imagefixtures::GifFrame frame;
    // The frame covers two pixels of a 4 x 3 picture, starting at (1, 1). Index 1 is the colour
    // 10, 20, 30 and index 2 is 40, 50, 60, so those are expected at (1, 1) and (2, 1).
    frame.left = 1;
    frame.top = 1;
    frame.width = 2;
    frame.height = 1;
    frame.indices = {1, 2};
    Put(ReadFolder() + "media/anim.GIF",
        imagefixtures::MakeGifWithGiflib(4, 3, {0, 0, 0, 10, 20, 30, 40, 50, 60, 0, 0, 0}, frame));
    cImageTexture anim;
    ASSERT_TRUE(anim.Load("media\\anim.GIF", false));
    EXPECT_STREQ(anim.GetPath().GetStr(), "media/anim.GIF");
    ASSERT_EQ(anim.GetWidth(), 4);
    ASSERT_EQ(anim.GetHeight(), 3);
    const Bytes raw = Raw(anim);
    EXPECT_EQ(PixelAt(raw, 4, 1, 1), (std::vector<int>{10, 20, 30, 255}));
    EXPECT_EQ(PixelAt(raw, 4, 2, 1), (std::vector<int>{40, 50, 60, 255}));
    EXPECT_EQ(PixelAt(raw, 4, 0, 0), (std::vector<int>{0, 0, 0, 0})) << "outside the frame";
    // Both frame pixels are opaque; the transparency comes from the uncovered area around them.
    EXPECT_TRUE(anim.RootHasTransparency());
    EXPECT_TRUE(reports_.errors().empty());
    EXPECT_TRUE(reports_.warnings().empty());
}

TEST_F(ImageFileLoadTest, BitmapsLoadWhateverTheirName)
{
    // A bottom-up 8-bit bitmap with a palette, and a 32-bit one with alpha.
    bmptest::BmpSpec paletted;
    // The pixels are palette indices with the top row first: 1 2 0, then 0 1 2. Index 1 is
    // 0xFF8000, which must come out as 255, 128, 0, and the rows must come back in this order
    // although the file stores them bottom-up.
    paletted.width = 3;
    paletted.height = 2;
    paletted.bits = 8;
    paletted.palette = {0x000000, 0xFF8000, 0x0040C0};
    paletted.coloursUsed = 3;
    paletted.pixels = {1, 2, 0, 0, 1, 2};
    bmptest::BmpSpec withAlpha;
    withAlpha.headerSize = 124;
    withAlpha.width = 2;
    // A negative height marks a bitmap stored from the top down.
    withAlpha.height = -1;
    withAlpha.bits = 32;
    // Compression 3 means that the masks say where each channel lies. With these masks 0x80102030
    // splits into alpha 0x80, red 0x10, green 0x20 and blue 0x30, which gives 16, 32, 48, 128.
    withAlpha.compression = 3;
    withAlpha.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    withAlpha.pixels = {0x80102030, 0xFF405060};
    struct Case {
        const char* name;
        // Held by reference, so the two descriptions above must outlive the table.
        const bmptest::BmpSpec& spec;
        bool blackToAlpha;
        int width, height;
        Bytes rgba;
    };
    // The second row puts bitmap data under a .jpg name: the content decides, not the extension.
    // It also turns on black-to-alpha, so the two pixels with index 0 get alpha 0 while the
    // coloured ones stay opaque.
    const Case cases[] = {
        {"media/tiles.bmp", paletted, false, 3, 2,
         {255, 128, 0, 255, 0, 64, 192, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 128, 0, 255, 0, 64, 192, 255}},
        {"media/tiles.jpg", paletted, true, 3, 2,
         {255, 128, 0, 255, 0, 64, 192, 255, 0, 0, 0, 0, 0, 0, 0, 0, 255, 128, 0, 255, 0, 64, 192, 255}},
        {"media/glass.BMP", withAlpha, false, 2, 1, {16, 32, 48, 128, 64, 80, 96, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put(ReadFolder() + c.name, bmptest::WriteBmp(c.spec));
        cImageTexture image;
        ASSERT_TRUE(image.Load(c.name, c.blackToAlpha));
        EXPECT_EQ(image.GetWidth(), c.width);
        EXPECT_EQ(image.GetHeight(), c.height);
        EXPECT_EQ(Raw(image), c.rgba);
    }
    // Through the path the image chooser uses.
    Put(root_ + "/out/chosen.bmp", bmptest::WriteBmp(paletted));
    cImageTexture chosen;
    ASSERT_TRUE(chosen.Load(("raw:" + root_ + "/out/chosen.bmp").c_str(), false));
    EXPECT_EQ(Raw(chosen), cases[0].rgba);
    EXPECT_TRUE(reports_.errors().empty());
    EXPECT_TRUE(reports_.warnings().empty());
}

TEST_F(ImageFileLoadTest, BlackToAlphaMakesOnlyPureBlackTransparent)
{
    // The second pixel is one step of blue away from black, so any tolerance in the comparison
    // would show up here.
    const Bytes two = {0, 0, 0, 255, 0, 0, 1, 255};
    Put(ReadFolder() + "two.png", PngOf(two, 2, 1));
    for (bool blackToAlpha : {false, true}) {
        cImageTexture image;
        ASSERT_TRUE(image.Load("two.png", blackToAlpha));
        EXPECT_EQ(Raw(image), (Bytes{0, 0, 0, Bytes::value_type(blackToAlpha ? 0 : 255), 0, 0, 1, 255}));
        EXPECT_EQ(image.RootHasTransparency(), blackToAlpha);
    }
}

TEST_F(ImageFileLoadTest, TheSpriteSheetDescriptionBesideTheFileIsScaledByTheShrink)
{
    Put(ReadFolder() + "sheets/walk.png", PngOf(Solid(128, 32, 5, 5, 5, 255), 128, 32));
    // The description takes the picture's name without its extension, followed by "
    // subimages.txt". Each line is name:x:y:width:height in pixels of the file, before any
    // shrinking.
    PutText(ReadFolder() + "sheets/walk subimages.txt", "a:10:20:30:8\nb:64:0:64:32\n");
    struct Case {
        int maxSize;
        float scale;
    };
    // A limit of 64 halves the 128 x 32 sheet, so "a" goes from 10, 20, 30, 8 to 5, 10, 15, 4. A
    // limit of 0 leaves the picture at full size.
    for (const Case& c : {Case{0, 1.0f}, Case{64, 0.5f}}) {
        SCOPED_TRACE(c.maxSize);
        // The limit has to be in place before Load, which works out the scale from it.
        RendererGL::OverrideMaxTextureSize(c.maxSize);
        cImageTexture image;
        ASSERT_TRUE(image.Load("sheets/walk.png", false));
        EXPECT_EQ(image.GetLoadScale(), c.scale);
        EXPECT_EQ(image.GetWidth(), int(128 * c.scale));
        ASSERT_EQ(image.GetSubImageList().Count(), 2u);
        const SubImageEntry* a = image.GetSubImageList().Find("a");
        const SubImageEntry* b = image.GetSubImageList().Find("b");
        ASSERT_TRUE(a && b);
        EXPECT_EQ(image.GetSubImageList().First(), b) << "newest first";
        EXPECT_FLOAT_EQ(a->x, 10 * c.scale);
        EXPECT_FLOAT_EQ(a->y, 20 * c.scale);
        EXPECT_FLOAT_EQ(a->width, 30 * c.scale);
        EXPECT_FLOAT_EQ(a->height, 8 * c.scale);
        EXPECT_FLOAT_EQ(b->x, 64 * c.scale);
        EXPECT_FLOAT_EQ(b->width, 64 * c.scale);
    }
}

TEST_F(ImageFileLoadTest, AnImageReloadsFromItsOwnFileName)
{
    const Bytes picture = PositionPicture(7, 5);
    Put(ReadFolder() + "media/again.png", PngOf(picture, 7, 5));
    cImageTexture image;
    ASSERT_TRUE(image.Load("media\\again.png", false));
    // The name passed in comes from the image being reloaded, so clearing the old picture must not
    // spoil it before the file has been opened.
    ASSERT_TRUE(image.Load(image.GetPath(), false));
    EXPECT_STREQ(image.GetPath().GetStr(), "media/again.png");
    EXPECT_EQ(Raw(image), picture);
    EXPECT_TRUE(reports_.errors().empty());
}

TEST_F(ImageFileLoadTest, ANewPictureReplacesTheOldListAndTexture)
{
    Put(ReadFolder() + "walk.png", PngOf(Solid(16, 16, 5, 5, 5, 255), 16, 16));
    PutText(ReadFolder() + "walk subimages.txt", "a:0:0:8:8\n");
    Put(ReadFolder() + "plain.png", PngOf(Solid(4, 4, 7, 7, 7, 255), 4, 4));
    cImageTexture image;
    ASSERT_TRUE(image.Load("walk.png", false));
    // Shows that there is a list to lose; without it the check after the second load would prove
    // nothing.
    ASSERT_TRUE(image.HasSubImageList());
    ASSERT_TRUE(image.Load("plain.png", false));
    EXPECT_FALSE(image.HasSubImageList());
    EXPECT_EQ(image.GetWidth(), 4);
    EXPECT_EQ(Raw(image), Solid(4, 4, 7, 7, 7, 255));
}

// What a built-in name should give: the size of the picture and the number of entries in its glyph
// list, 0 for a picture without one.
struct BuiltinCase {
    const char* path;
    int width, height;
    size_t entries;
};

TEST_F(ImageFileLoadTest, BuiltinNamesComeFromMemoryWithAnEmptyFileName)
{
    // Files of those names in the read folder are never looked at.
    Put(ReadFolder() + "Arial.png", PngOf(Solid(4, 4, 1, 1, 1, 255), 4, 4));
    PutText(ReadFolder() + "Arial subimages.txt", "65:0:0:2:2\n");
    Put(ReadFolder() + "ascii.png", PngOf(Solid(4, 4, 1, 1, 1, 255), 4, 4));
    const BuiltinCase cases[] = {
        {"ascii.png", 160, 96, 0},     {"/ascii.png", 160, 96, 0},  {"/asciiExt.png", 160, 128, 0},
        {"Arial.png", 512, 512, 95},   {"/Arial.png", 512, 512, 95}, {"Avenir.png", 256, 256, 95},
        {"/Missing.png", 64, 64, 0},   {"Button.png", 64, 64, 0},
    };
    for (const BuiltinCase& c : cases) {
        SCOPED_TRACE(c.path);
        cImageTexture image;
        ASSERT_TRUE(image.Load(c.path, true));
        EXPECT_EQ(image.GetWidth(), c.width);
        EXPECT_EQ(image.GetHeight(), c.height);
        // A picture read from a file would have its path here.
        EXPECT_STREQ(image.GetPath().GetStr(), "");
        EXPECT_EQ(image.GetSubImageList().Count(), c.entries);
        if (c.entries) {
            // Glyph entries are named by their character code in decimal, so "65" is the capital
            // A.
            const SubImageEntry* letterA = image.GetSubImageList().Find("65");
            ASSERT_NE(letterA, nullptr);
            // The glyph cells follow the size of the sheet: 64 pixels high in the 512 sheet, 32 in
            // the 256 one.
            EXPECT_EQ(letterA->height, c.height == 512 ? 64.0f : 32.0f);
            EXPECT_STREQ(image.GetSubImageList().First()->name.GetStr(), "126") << "table order, newest first";
        }
    }
    EXPECT_TRUE(reports_.errors().empty());
}

TEST_F(ImageFileLoadTest, AnUpperCaseBuiltinNameIsAFileName)
{
    const Bytes picture = PositionPicture(5, 3);
    Put(ReadFolder() + "ASCII.png", PngOf(picture, 5, 3));
    cImageTexture image;
    ASSERT_TRUE(image.Load("/ASCII.png", false));
    // The leading slash stays in the stored path even though the file was found inside the read
    // folder. A match with the built-in name would have left the path empty and the width at 160.
    EXPECT_STREQ(image.GetPath().GetStr(), "/ASCII.png");
    EXPECT_EQ(image.GetWidth(), 5);
    EXPECT_EQ(Raw(image), picture);
}

// ---- pictures in memory ----

TEST_F(ImageFileLoadTest, AGlyphTableBecomesTheListScaledAndClamped)
{
    // Each row is code, x, y, width, height. The second glyph runs from 60 to 80 in a picture 64
    // wide, so 4 columns remain. At half size it starts at 30 and is cut at 32, leaving 2. The
    // third starts at 70, or 35 when halved, which is outside both times, so it is dropped.
    const BuiltinGlyph glyphs[] = {{65, 10, 10, 20, 20}, {66, 60, 0, 20, 10}, {67, 70, 0, 5, 5}};
    const Bytes png = PngOf(Solid(64, 64, 3, 3, 3, 255), 64, 64);
    struct Case {
        int maxSize;
        float scale;
        size_t entries;
    };
    // At full size the third rectangle starts outside the picture.
    for (const Case& c : {Case{0, 1.0f, 2}, Case{32, 0.5f, 2}}) {
        SCOPED_TRACE(c.maxSize);
        RendererGL::OverrideMaxTextureSize(c.maxSize);
        cImageTexture image;
        ASSERT_TRUE(image.LoadFromMemory(png.data(), png.size(), glyphs, 3, false));
        EXPECT_EQ(image.GetWidth(), int(64 * c.scale));
        EXPECT_STREQ(image.GetPath().GetStr(), "");
        ASSERT_EQ(image.GetSubImageList().Count(), c.entries);
        const SubImageEntry* a = image.GetSubImageList().Find("65");
        const SubImageEntry* b = image.GetSubImageList().Find("66");
        ASSERT_TRUE(a && b);
        EXPECT_FLOAT_EQ(a->x, 10 * c.scale);
        EXPECT_FLOAT_EQ(a->width, 20 * c.scale);
        EXPECT_FLOAT_EQ(b->x, 60 * c.scale);
        EXPECT_FLOAT_EQ(b->width, 4 * c.scale) << "cut at the texture's edge";
    }
}

TEST_F(ImageFileLoadTest, MemoryPicturesGetAlphaAndBlackToAlpha)
{
    // An RGB file: opaque after loading.
    const imagefixtures::PngFixture rgb =
        imagefixtures::MakePng({"rgb", PNG_COLOR_TYPE_RGB, 8, false, false}, 5, 4);
    cImageTexture image;
    ASSERT_TRUE(image.LoadFromMemory(rgb.file.data(), rgb.file.size(), nullptr, 0, false));
    const Bytes raw = Raw(image);
    ASSERT_EQ(raw.size(), 5u * 4u * 4u);
    // The source has three bytes per pixel and the texture four, hence the different strides. The
    // 20 steps are the 5 x 4 pixels.
    for (size_t i = 0; i < 20; ++i) {
        EXPECT_EQ(raw[i * 4 + 0], rgb.expected[i * 3 + 0]);
        EXPECT_EQ(raw[i * 4 + 3], 255);
    }
    EXPECT_FALSE(image.RootHasTransparency());

    const Bytes two = PngOf({0, 0, 0, 255, 9, 0, 0, 255}, 2, 1);
    // Loads into the same image again, so the 5 x 4 picture also has to give way to this 2 x 1
    // one.
    ASSERT_TRUE(image.LoadFromMemory(two.data(), two.size(), nullptr, 0, true));
    EXPECT_EQ(Raw(image), (Bytes{0, 0, 0, 0, 9, 0, 0, 255}));
}

TEST_F(ImageFileLoadTest, ATruncatedMemoryPictureShowsTheMissingPicture)
{
    Bytes png = PngOf(PositionPicture(40, 40), 40, 40);
    // None, the signature, signature and header, half the pixel data.
    for (size_t keep : {size_t(0), size_t(8), size_t(33), png.size() / 2}) {
        SCOPED_TRACE(keep);
        // Exactly the bytes kept, on the heap: a reader that ran past them
        // would be caught.
        std::unique_ptr<unsigned char[]> cut(new unsigned char[keep]);
        std::copy(png.begin(), png.begin() + std::ptrdiff_t(keep), cut.get());
        cImageTexture image;
        EXPECT_TRUE(image.LoadFromMemory(cut.get(), keep, nullptr, 0, false));
        EXPECT_EQ(image.GetWidth(), 64);
        EXPECT_EQ(Raw(image), MissingPixels());
    }
}

// ---- saving ----

class ImageSaveTest : public ImageTextureTest {
protected:
    // Builds a picture whose texture is larger than itself, so that each save has to leave the
    // padding out.
    void SetUp() override
    {
        ImageTextureTest::SetUp();
        picture_ = PositionPicture(5, 3);
        picture_[3] = 100;  // one pixel part transparent
        ImageDefaults::Current().generateMipmaps = true;  // padded to 8 x 4
        image_ = std::make_unique<cImageTexture>();
        image_->LoadFromData(5, 3, picture_.data(), 0);
        // Turned off again so that images made by the tests themselves are not padded unless they
        // ask for it; image_ keeps its padding.
        ImageDefaults::Current().generateMipmaps = false;
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on an unpadded
        // picture.
        ASSERT_TRUE(image_->padded);
    }
    // The image is released first, while everything the base fixture set up is still there.
    void TearDown() override
    {
        image_.reset();
        ImageTextureTest::TearDown();
    }

    Bytes picture_;
    std::unique_ptr<cImageTexture> image_;
};

TEST_F(ImageSaveTest, TheExtensionPicksTheFormatInTheWriteFolder)
{
    struct Case {
        const char* name;
        bool png;
    };
    // Only .png gives a PNG here; .jpg, .bmp and a name without an extension all give a JPEG.
    const Case cases[] = {{"shot.png", true}, {"shot.jpg", false}, {"shot.bmp", false}, {"shot", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image_->Save(c.name);
        const Bytes file = Get(WriteFolder() + c.name);
        // Guards the direct indexing of the first bytes below.
        ASSERT_GT(file.size(), 8u);
        if (c.png) {
            EXPECT_EQ(Bytes(file.begin() + 1, file.begin() + 4), (Bytes{'P', 'N', 'G'}));
            uint32_t width = 0, height = 0;
            // The decoder fills in width and height, so they are checked after this call. They
            // must be 5 x 3, not the padded 8 x 4.
            EXPECT_EQ(DecodeWithLibpng(file, width, height), picture_) << "only the picture, alpha kept";
            EXPECT_EQ(width, 5u);
            EXPECT_EQ(height, 3u);
        } else {
            EXPECT_TRUE(file[0] == 0xFF && file[1] == 0xD8) << "JPEG";
        }
    }
    EXPECT_TRUE(reports_.warnings().empty());
}

TEST_F(ImageSaveTest, ARawPathIsWrittenThereWithItsFolders)
{
    // The folders "new" and "deeper" do not exist yet; Save has to create them.
    const std::string target = root_ + "/out/new/deeper/a.png";
    image_->Save(("raw:" + target).c_str());
    uint32_t width = 0, height = 0;
    EXPECT_EQ(DecodeWithLibpng(Get(target), width, height), picture_);
    EXPECT_FALSE(fs::exists(WriteFolder() + "a.png"));
}

TEST_F(ImageSaveTest, ASubImageSavesItsRectangleAndAnAlphaImageItsShape)
{
    cImageTexture child;
    // The child has no texture of its own and reads through its parent, so image_ must live longer
    // than it does. It does, since it is released in TearDown.
    child.parent = image_.get();
    // Texture coordinates refer to the padded 8 x 4 size: 1/8 to 3/8 across is columns 1 and 2,
    // and 1/4 to 3/4 down is rows 1 and 2. The child is therefore the 2 x 2 block at (1, 1), which
    // explains the + 1 in the comparison below.
    child.u1 = 1.0f / 8.0f + image_->GetU1();
    child.v1 = 1.0f / 4.0f + image_->GetV1();
    child.u2 = 3.0f / 8.0f + image_->GetU1();
    child.v2 = 3.0f / 4.0f + image_->GetV1();
    child.imageWidth = 2;
    child.imageHeight = 2;
    child.Save("child.png");
    uint32_t width = 0, height = 0;
    const Bytes saved = DecodeWithLibpng(Get(WriteFolder() + "child.png"), width, height);
    ASSERT_EQ(width, 2u);
    for (uint32_t y = 0; y < 2; ++y)
        for (uint32_t x = 0; x < 2; ++x) EXPECT_EQ(PixelAt(saved, 2, x, y), PixelAt(picture_, 5, x + 1, y + 1));

    // One byte per pixel, which goes with format 2 in LoadFromData. The values are saved as the
    // alpha of black pixels, so 50 becomes 0, 0, 0, 50.
    const Bytes alpha = {0, 50, 100, 255};
    cImageTexture mask;
    mask.LoadFromData(2, 2, alpha.data(), 2);
    mask.Save("mask.png");
    EXPECT_EQ(DecodeWithLibpng(Get(WriteFolder() + "mask.png"), width, height),
              (Bytes{0, 0, 0, 0, 0, 0, 0, 50, 0, 0, 0, 100, 0, 0, 0, 255}));

    cImageTexture empty;
    reports_.Clear();
    // An image that was given no picture has nothing to write: it warns and leaves no file behind,
    // not even an empty one.
    empty.Save("empty.png");
    EXPECT_EQ(reports_.warnings(), std::vector<std::string>{"Failed to get image data"});
    EXPECT_FALSE(fs::exists(WriteFolder() + "empty.png"));
}

TEST_F(ImageSaveTest, SubImagesAreCutFromThePictureAndWrittenOnlyUnderPlainNames)
{
    ImageDefaults::Current().generateMipmaps = true;
    const Bytes picture = PositionPicture(100, 50);
    cImageTexture sheet;
    sheet.LoadFromData(100, 50, picture.data(), 0);
    ASSERT_TRUE(sheet.padded);
    const std::string outside = root_ + "/out/escaped.png";
    // "b.png" ends exactly at the picture's corner, 100 x 50, so a cut measured against the padded
    // size would miss it. The last five names hold a path separator or are "..", and each must be
    // refused, including the "raw:" one that Save would accept.
    sheet.GetSubImageList().Assign({
        {"a.png", 0, 0, 10, 10},
        {"b.png", 90, 40, 10, 10},
        {"c.png", 2.5f, 3.5f, 4, 4},  // whole pixels, ties to even: 2 and 4
        {"../up.png", 0, 0, 4, 4},
        {"..", 0, 0, 4, 4},
        {"dir/x.png", 0, 0, 4, 4},
        {"dir\\y.png", 0, 0, 4, 4},
        {"raw:" + outside, 0, 0, 4, 4},
    });
    sheet.SaveSubImages();

    struct Block {
        const char* name;
        uint32_t x, y, size;
    };
    // The positions are those after rounding, so "c.png" is looked up at (2, 4).
    for (const Block& block : {Block{"a.png", 0, 0, 10}, Block{"b.png", 90, 40, 10}, Block{"c.png", 2, 4, 4}}) {
        SCOPED_TRACE(block.name);
        uint32_t width = 0, height = 0;
        const Bytes saved = DecodeWithLibpng(Get(WriteFolder() + block.name), width, height);
        ASSERT_EQ(width, block.size);
        ASSERT_EQ(height, block.size);
        for (uint32_t y = 0; y < block.size; ++y)
            for (uint32_t x = 0; x < block.size; ++x)
                ASSERT_EQ(PixelAt(saved, block.size, x, y), PixelAt(picture, 100, block.x + x, block.y + y))
                    << x << "," << y;
    }
    // ImageSaveTest's own picture wrote nothing; the refused names wrote
    // nowhere.
    EXPECT_EQ(FilesIn(WriteFolder()), (std::set<std::string>{"a.png", "b.png", "c.png"}));
    EXPECT_FALSE(fs::exists(outside));
    // The write folder's name ends in a slash, so the first parent_path only removes that slash
    // and the second goes up one level, to where "../up.png" would have landed.
    EXPECT_FALSE(fs::exists(fs::path(WriteFolder()).parent_path().parent_path() / "up.png"));
}

}  // namespace
