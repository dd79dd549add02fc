/*
 * Checks how image names become pixels and how pixels become files: decoding by path, the platform
 * load, the builtin and missing pictures, writing, and the description files beside an image. The
 * fixture gives each test an emptied read folder and write folder. A test puts generated files
 * there, calls the engine with a relative name or a "raw:" path, then compares pixels, files on
 * disk and the captured reports. Pixel buffers that come back through raw pointers are handed to a
 * unique_ptr, which frees them.
 */
#include <gtest/gtest.h>

#include <png.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/EngineCommands.h"
#include "engine/platform/linux/SystemFolders.h"
#include "engine/renderer/ImageDecoder.h"
#include "engine/renderer/ImageFiles.h"
#include "engine/renderer/ImagePixelLoader.h"
#include "engine/renderer/SubImageDescription.h"
#include "tests/renderer/BmpWriter.h"
#include "tests/renderer/ImageFixtures.h"
#include "tests/renderer/ReportCapture.h"
#include "tests/support/PrivateEnvironment.h"

namespace {

namespace fs = std::filesystem;
using imagefixtures::Bytes;

// The read folder is a temporary folder (the executable "Game" is said to
// live there); the write folder lies under the test's private data folder.
class ImageFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        root = zntest::TestRoot();
        // With an empty root the removals below would act on /app and /out at the top of the file
        // system. A fatal failure here also keeps the test body from running.
        ASSERT_FALSE(root.empty());
        fs::remove_all(root + "/app");
        fs::remove_all(root + "/out");
        fs::remove_all(root + "/home/.local/share/ZNTApps");
        fs::create_directories(root + "/app");
        SystemFolders::OverrideExecutablePath(root + "/app/Game");
        EngineCommands::currentFolder.Clear();
        EngineCommands::appName.Clear();
        EngineCommands::PlatformCreateWritePath();
        // Cleared last, so that anything reported during the setup does not count in tests that
        // compare the complete list of messages.
        reports.Clear();
    }

    void TearDown() override { SystemFolders::OverrideExecutablePath(""); }

    std::string ReadFolder() const { return root + "/app/"; }
    std::string WriteFolder() const { return root + "/home/.local/share/ZNTApps/Game/"; }

    static void Put(const std::string& path, const Bytes& bytes)
    {
        // An ofstream creates a file but not its folders, so names such as "media/ship.PNG" need
        // this first.
        fs::create_directories(fs::path(path).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the bytes are in
        // the file before the code under test opens it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    static void PutText(const std::string& path, const std::string& text)
    {
        Put(path, Bytes(text.begin(), text.end()));
    }
    // A file that cannot be opened gives an empty result and no error, so callers check the size
    // before they index.
    static Bytes Get(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string root;
    zntest::ReportCapture reports;
};

// ---- the decoders by path ----

TEST_F(ImageFilesTest, DecodersReadFullPathsWithAnyCharacters)
{
    const auto fixture = imagefixtures::MakePng({"", PNG_COLOR_TYPE_RGB, 8, false, false}, 5, 4);
    // C3 A9 is the UTF-8 form of an accented e. Together with the space it shows that the path
    // reaches the file system byte for byte.
    const std::string path = root + "/out/\xC3\xA9t\xC3\xA9 picture.png";
    Put(path, fixture.file);
    uint32_t width = 0, height = 0;
    // Starts at a value the test does not expect, so the check for 0 proves that the decoder wrote
    // it.
    uint8_t hasAlpha = 9;
    unsigned char* pixels = nullptr;
    ASSERT_TRUE(DecodePNGFile(path.c_str(), width, height, hasAlpha, pixels));
    std::unique_ptr<unsigned char[]> owned(pixels);
    EXPECT_EQ(width, 5u);
    EXPECT_EQ(height, 4u);
    EXPECT_EQ(hasAlpha, 0);
    EXPECT_EQ(0, std::memcmp(pixels, fixture.expected.data(), fixture.expected.size()));

    Put(root + "/out/grey.jpg", imagefixtures::MakeJpeg(imagefixtures::JpegKind::Grey, 8));
    ASSERT_TRUE(DecodeJPEGFile((root + "/out/grey.jpg").c_str(), width, height, hasAlpha, pixels));
    // The decode above overwrote the raw pointer, but the PNG pixels were still held here. The
    // reset frees them and takes over the JPEG's.
    owned.reset(pixels);
    // MakeJpeg puts four blocks side by side, so a block size of 8 gives a width of 32.
    EXPECT_EQ(width, 32u);
    EXPECT_EQ(hasAlpha, 0);

    // A file that is not there: false, and no message of the decoders.
    EXPECT_FALSE(DecodePNGFile((root + "/out/none.png").c_str(), width, height, hasAlpha, pixels));
    EXPECT_FALSE(DecodeJPEGFile((root + "/out/none.jpg").c_str(), width, height, hasAlpha, pixels));
    EXPECT_TRUE(reports.warnings().empty());
    EXPECT_TRUE(reports.errors().empty());
}

TEST_F(ImageFilesTest, GifsAreFoundOnTheReadRoad)
{
    imagefixtures::GifFrame frame;
    frame.width = frame.height = 2;
    frame.indices = {0, 1, 2, 3};
    const Bytes gif = imagefixtures::MakeGifWithGiflib(
        2, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9}, frame);
    Put(ReadFolder() + "anim/a.gif", gif);
    Put(root + "/out/b.gif", gif);

    // The first name is relative and must be found under the read folder; the "raw:" one gives the
    // full path of a file outside it.
    for (const std::string& name : {std::string("anim/a.gif"), "raw:" + root + "/out/b.gif"}) {
        unsigned char* pixels = nullptr;
        uint32_t width = 0, height = 0;
        ASSERT_TRUE(DecodeGIFFile(name.c_str(), pixels, width, height)) << name;
        std::unique_ptr<unsigned char[]> owned(pixels);
        EXPECT_EQ(width, 2u);
        // Four bytes per pixel: pixel 3 starts at byte 12 and its blue is byte 14, taken from the
        // last map entry, 9, 9, 9.
        EXPECT_EQ(pixels[4 * 3 + 2], 9) << name;  // bottom right is index 3
    }
    unsigned char* pixels = nullptr;
    uint32_t width = 0, height = 0;
    EXPECT_FALSE(DecodeGIFFile("anim/none.gif", pixels, width, height));
    // The whole list is compared, so this also shows that the two successful loads gave no
    // warning.
    EXPECT_EQ(reports.warnings(), std::vector<std::string>{"Failed to find gif image"});
}

// ---- the platform's load for the image loader ----

TEST_F(ImageFilesTest, PlatformLoadGivesRgbaByExtension)
{
    // A grey PNG under an upper-case extension, and a grey JPEG.
    const auto grey = imagefixtures::MakePng({"", PNG_COLOR_TYPE_GRAY, 8, false, false}, 3, 2);
    // One file goes to the read folder and the other to the write folder, so the two loads below
    // cover both places.
    Put(ReadFolder() + "media/ship.PNG", grey.file);
    Put(WriteFolder() + "photo.jpeg", imagefixtures::MakeJpeg(imagefixtures::JpegKind::Grey, 8));

    unsigned char* pixels = nullptr;
    uint32_t width = 0, height = 0;
    ASSERT_TRUE(EngineCommands::PlatformLoadImageFile("media/ship.PNG", &pixels, &width, &height));
    std::unique_ptr<unsigned char[]> owned(pixels);
    ASSERT_EQ(width, 3u);
    ASSERT_EQ(height, 2u);
    for (size_t i = 0; i < 6; ++i) {
        // The grey fixture has no alpha and holds three bytes per pixel, while the loader gives
        // four; hence the two strides for the same pixel.
        EXPECT_EQ(pixels[i * 4], grey.expected[i * 3]);
        EXPECT_EQ(pixels[i * 4 + 1], pixels[i * 4]);
        EXPECT_EQ(pixels[i * 4 + 3], 255);
    }
    // The size outputs may be null when the caller does not need them. The first picture stays
    // owned until the reset below.
    ASSERT_TRUE(EngineCommands::PlatformLoadImageFile("photo.jpeg", &pixels, nullptr, nullptr));
    owned.reset(pixels);
    EXPECT_EQ(pixels[3], 255);
    EXPECT_TRUE(reports.errors().empty());
}

TEST_F(ImageFilesTest, PlatformLoadPicksTheDecoderByTheFileItself)
{
    // Pictures under names that do not match them, and a bitmap, as the
    // image chooser offers them.
    const auto png = imagefixtures::MakePng({"", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false}, 3, 2);
    const Bytes bmp = bmptest::WriteBmp(
        {40, 2, -1, 24, 0, {}, {}, 0, {0x102030, 0x405060}});  // top-down 2 x 1
    // The bitmap's 0x102030 is red 16, green 32, blue 48. Its 24-bit pixels carry no alpha, so 255
    // is expected there.
    const Bytes bmpRgba = {16, 32, 48, 255, 64, 80, 96, 255};
    const Bytes jpeg = imagefixtures::MakeJpeg(imagefixtures::JpegKind::Rgb, 8);
    struct Case {
        const char* name;
        // A reference to one of the locals above, which must therefore outlive the table.
        const Bytes& file;
        uint32_t width, height;
        Bytes rgba;  // empty: a JPEG, compared by its block colours
    };
    const Case cases[] = {
        {"photo.jpg", png.file, 3, 2, png.expected},
        {"noext", png.file, 3, 2, png.expected},
        {"picture.bmp", bmp, 2, 1, bmpRgba},
        {"bitmap.PNG", bmp, 2, 1, bmpRgba},
        {"bitmap.jpeg", bmp, 2, 1, bmpRgba},
        {"shot.png", jpeg, 32, 8, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put(ReadFolder() + c.name, c.file);
        unsigned char* pixels = nullptr;
        uint32_t width = 0, height = 0;
        ASSERT_TRUE(EngineCommands::PlatformLoadImageFile(c.name, &pixels, &width, &height));
        std::unique_ptr<unsigned char[]> owned(pixels);
        ASSERT_EQ(width, c.width);
        ASSERT_EQ(height, c.height);
        // PNG and BMP are lossless and must match byte for byte. The JPEG goes on to the
        // comparison with a tolerance.
        if (!c.rgba.empty()) {
            EXPECT_EQ(Bytes(pixels, pixels + size_t(width) * height * 4), c.rgba);
            continue;
        }
        for (int block = 0; block < 4; ++block) {
            unsigned char rgb[3];
            imagefixtures::JpegBlockColour(block, false, rgb);
            // Row 4 of a picture 32 wide. For block 1 the column is 12, so the offset is (128 +
            // 12) * 4 = 560. The centre lies away from the edges, where compression blurs
            // neighbouring colours.
            const unsigned char* p = pixels + (4 * 32 + block * 8 + 4) * 4;  // block centre
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_NEAR(p[channel], rgb[channel], 6) << block;
            EXPECT_EQ(p[3], 255);
        }
    }
    EXPECT_TRUE(reports.errors().empty());
    EXPECT_TRUE(reports.warnings().empty());
}

TEST_F(ImageFilesTest, PlatformLoadReportsWhatFailed)
{
    // Text under a JPEG name, a bitmap cut short, a file that is not there.
    Put(ReadFolder() + "garbage.jpg", Bytes{'h', 'e', 'l', 'l', 'o'});
    Bytes cut = bmptest::WriteBmp({40, 2, 2, 24, 0, {}, {}, 0, {1, 2, 3, 4}});
    // A 24-bit BMP row of two pixels takes 6 bytes, padded to 8. Dropping 8 bytes thus removes a
    // row while the header still announces two.
    cut.resize(cut.size() - 8);
    Put(ReadFolder() + "cut.bmp", cut);
    // Shared by the three failing loads and still null after them, so a failed load leaves the
    // caller nothing to free.
    unsigned char* pixels = nullptr;
    EXPECT_FALSE(EngineCommands::PlatformLoadImageFile("garbage.jpg", &pixels, nullptr, nullptr));
    EXPECT_FALSE(EngineCommands::PlatformLoadImageFile("cut.bmp", &pixels, nullptr, nullptr));
    EXPECT_FALSE(EngineCommands::PlatformLoadImageFile("gone.png", &pixels, nullptr, nullptr));
    EXPECT_EQ(pixels, nullptr);
    // A file that exists but cannot be decoded and a file that is not found give different
    // messages, listed in the order of the calls.
    EXPECT_EQ(reports.errors(), (std::vector<std::string>{"Failed to load image: garbage.jpg",
                                                          "Failed to load image: cut.bmp",
                                                          "Could not find image: gone.png"}));
}

// ---- the pixels an image load shows ----

TEST_F(ImageFilesTest, BuiltinNamesComeFromMemory)
{
    // The name works with and without its leading slash, and both must lead to the same builtin
    // entry.
    for (const char* name : {"ascii.png", "/ascii.png"}) {
        LoadedImagePixels loaded;
        ASSERT_TRUE(LoadImagePixels(name, true, loaded)) << name;
        EXPECT_EQ(loaded.builtin, FindBuiltinImage("/ascii.png"));
        EXPECT_FALSE(loaded.missing);
        EXPECT_EQ(loaded.rgba.width, 160u);
        EXPECT_EQ(loaded.rgba.height, 96u);
    }
    // Exact names only: this one is looked for as a file, and is missing.
    LoadedImagePixels loaded;
    // The load succeeds even though the file is absent: the result says that there are pixels to
    // show, and the missing flag says that they are the missing picture.
    ASSERT_TRUE(LoadImagePixels("/ASCII.png", false, loaded));
    EXPECT_EQ(loaded.builtin, nullptr);
    EXPECT_TRUE(loaded.missing);
    EXPECT_EQ(reports.errors(), std::vector<std::string>{"Could not find image: /ASCII.png"});
}

TEST_F(ImageFilesTest, AFileThatCannotBeLoadedShowsTheMissingPicture)
{
    const std::string path = "raw:" + root + "/out/absent.png";
    LoadedImagePixels loaded;
    ASSERT_TRUE(LoadImagePixels(path.c_str(), false, loaded));
    EXPECT_TRUE(loaded.missing);
    EXPECT_EQ(loaded.rgba.width, 64u);
    EXPECT_EQ(loaded.rgba.height, 64u);
    EXPECT_EQ(reports.errors(), std::vector<std::string>{"Could not find image: " + path});
    // Decoded separately as a reference, so the test follows the builtin picture if that is ever
    // redrawn at the same size.
    DecodedImage missing;
    ASSERT_TRUE(DecodeBuiltinImage(MissingPicture(), missing));
    EXPECT_EQ(0, std::memcmp(missing.pixels.get(), loaded.rgba.pixels.get(), missing.ByteCount()));
}

TEST_F(ImageFilesTest, GifNamesGoToTheGifReaderWhateverTheirCase)
{
    imagefixtures::GifFrame frame;
    frame.width = frame.height = 1;
    // Index 1 selects the map's second colour, 7, 8, 9. Index 0 would give black, which a buffer
    // of zeros could match by accident.
    frame.indices = {1};
    Put(ReadFolder() + "media/one.GIF",
        imagefixtures::MakeGifWithGiflib(1, 1, {0, 0, 0, 7, 8, 9}, frame));
    LoadedImagePixels loaded;
    // On Linux a backslash is an ordinary character in file names, so the file is found only
    // because the name is turned to forward slashes first.
    ASSERT_TRUE(LoadImagePixels("media\\one.GIF", false, loaded));
    EXPECT_FALSE(loaded.missing);
    EXPECT_EQ(loaded.rgba.pixels[0], 7);
    EXPECT_EQ(ImageFileNameOf("media\\one.GIF"), "media/one.GIF");
}

TEST_F(ImageFilesTest, BlackToAlphaClearsOnlyPureBlack)
{
    // Two pixels: (0, 0, 0) and (0, 0, 1), opaque.
    std::vector<unsigned char> rgba = {0, 0, 0, 255, 0, 0, 1, 255};
    // Written to the write folder and read back below under the same relative name.
    ASSERT_TRUE(WriteImageFile("two.png", rgba.data(), 2, 1));
    // The run without the flag comes first and shows that the black pixel is opaque in the file
    // itself.
    for (bool blackToAlpha : {false, true}) {
        LoadedImagePixels loaded;
        ASSERT_TRUE(LoadImagePixels("two.png", blackToAlpha, loaded));
        ASSERT_FALSE(loaded.missing);
        // Byte 3 is the alpha of the black pixel. Byte 7 belongs to the pixel whose blue is 1,
        // which must stay opaque in both runs.
        EXPECT_EQ(loaded.rgba.pixels[3], blackToAlpha ? 0 : 255);
        EXPECT_EQ(loaded.rgba.pixels[7], 255);
    }
}

// ---- writing ----

TEST_F(ImageFilesTest, WriteImageFilePicksTheFormatByExtension)
{
    const std::vector<unsigned char> rgba(4 * 3 * 4, 200);
    // The extension decides regardless of case: "png" gives a PNG, and the other names here, even
    // "shot.bmp" and the one without an extension, give a JPEG.
    struct Case {
        const char* name;
        bool png;
    } cases[] = {{"shot.png", true},  {"shot.PnG", true},  {"shot.jpg", false},
                 {"shot.bmp", false}, {"shot", false},     {"sub/dir/shot.png", true}};
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteImageFile(c.name, rgba.data(), 4, 3)) << c.name;
        const Bytes file = Get(WriteFolder() + c.name);
        ASSERT_GT(file.size(), 4u) << c.name;
        // A PNG file starts with 0x89 and then 'P', a JPEG with 0xFF 0xD8, so the first two bytes
        // tell the formats apart.
        if (c.png)
            EXPECT_EQ(file[1], 'P') << c.name;
        else
            EXPECT_TRUE(file[0] == 0xFF && file[1] == 0xD8) << c.name;
    }
    // A saved PNG keeps the alpha channel, a saved JPEG loses it.
    std::vector<unsigned char> half(4 * 3 * 4, 100);
    ASSERT_TRUE(WriteImageFile("half.png", half.data(), 4, 3));
    ASSERT_TRUE(WriteImageFile("half.jpg", half.data(), 4, 3));
    LoadedImagePixels png, jpeg;
    ASSERT_TRUE(LoadImagePixels("half.png", false, png));
    ASSERT_TRUE(LoadImagePixels("half.jpg", false, jpeg));
    EXPECT_EQ(png.rgba.pixels[3], 100);
    EXPECT_EQ(jpeg.rgba.pixels[3], 255);
}

TEST_F(ImageFilesTest, RawPathsAreWrittenExactlyWithTheirFolders)
{
    const std::vector<unsigned char> rgba(2 * 2 * 4, 50);
    // SetUp removed the "out" folder, so the write has to create "out", "new" and "deeper" itself.
    const std::string target = root + "/out/new/deeper/a.png";
    ASSERT_TRUE(WriteImageFile(("raw:" + target).c_str(), rgba.data(), 2, 2));
    EXPECT_TRUE(fs::is_regular_file(target));
    EXPECT_FALSE(fs::exists(WriteFolder() + "a.png"));
}

// The process may write at most `bytes` more to any file; beyond that a
// write fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Writing past the limit raises SIGXFSZ, whose default action ends the process. Once it is
        // ignored, the write returns an error instead, so this has to come before the limit is
        // set. It stays ignored after the object is gone.
        signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Only the soft limit is changed. An unprivileged process cannot raise its hard limit
        // again, and the destructor has to be able to restore the saved values.
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit holds for the whole process, so objects of this class should live just as long as
    // the writes they are meant to stop.
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};

TEST_F(ImageFilesTest, AWriteThatRunsOutOfRoomLeavesNoFile)
{
    // Noise, so neither format can shrink it below the limit.
    std::vector<unsigned char> rgba(300 * 200 * 4);
    uint32_t state = 7;
    for (unsigned char& b : rgba) {
        state = state * 1664525u + 1013904223u;
        b = uint8_t(state >> 24);
    }
    {
        // The raw pixels are 240000 bytes against a limit of 20000. The inner braces end the limit
        // before the last write, which needs the room.
        FileSizeLimit limit(20000);
        EXPECT_FALSE(WriteImageFile("full.png", rgba.data(), 300, 200));
        EXPECT_FALSE(WriteImageFile("full.jpg", rgba.data(), 300, 200));
    }
    // The refused writes had room for their first 20000 bytes, so a file that was begun must be
    // gone again.
    EXPECT_FALSE(fs::exists(WriteFolder() + "full.png"));
    EXPECT_FALSE(fs::exists(WriteFolder() + "full.jpg"));
    // The process goes on, and the same writes succeed with room.
    EXPECT_TRUE(WriteImageFile("full.jpg", rgba.data(), 300, 200));
    EXPECT_TRUE(fs::exists(WriteFolder() + "full.jpg"));
}

// ---- description files ----

SubImageReadRules LoadRules(float size)
{
    SubImageReadRules rules;
    // Both clamps get the same value, and the other rules keep their defaults.
    rules.clampWidth = rules.clampHeight = size;
    return rules;
}

TEST_F(ImageFilesTest, SubImageTextBesideTheImageWinsOverTheAtlas)
{
    // The lines end in CR LF, so the reader has to cope with a carriage return after the last
    // number.
    PutText(ReadFolder() + "media/ship subimages.txt", "a:0:0:8:8\r\nb:8:0:8:8\r\n");
    // The atlas holds no usable entry, so the two entries counted below can only come from the
    // text file.
    PutText(ReadFolder() + "media/ship.atlas", "x");
    SubImageList list;
    EXPECT_EQ(ReadImageDescription("media/ship.png", LoadRules(64), true, list),
              ImageDescriptionKind::SubImageText);
    ASSERT_EQ(list.Count(), 2u);
    // "b" stands on the last line of the text, yet it is first in the list: later entries go in
    // front of earlier ones.
    EXPECT_STREQ(list.First()->name.GetStr(), "b");
    EXPECT_TRUE(reports.errors().empty());
}

TEST_F(ImageFilesTest, AtlasBesideTheImage)
{
    PutText(WriteFolder() + "sheet.atlas", "\nsheet.png\nsize: 64,64\nformat: RGBA8888\n"
                                           "filter: Linear,Linear\nrepeat: none\n"
                                           "hero\n rotate: false\n xy: 2, 4\n size: 30, 40\n"
                                           " orig: 30, 40\n offset: 0, 0\n index: -1\n");
    SubImageList list;
    EXPECT_EQ(ReadImageDescription("sheet.png", LoadRules(64), true, list), ImageDescriptionKind::Atlas);
    ASSERT_EQ(list.Count(), 1u);
    // From "size: 30, 40", where the second number is the height. The 64,64 further up belongs to
    // the sheet.
    EXPECT_FLOAT_EQ(list.Find("hero")->height, 40);

    PutText(WriteFolder() + "bad.atlas", "one\ntwo\nthree\nfour\nfive\n");
    // The kind tells which description file was found, not whether it could be read, so a
    // malformed atlas still gives Atlas.
    EXPECT_EQ(ReadImageDescription("bad.png", LoadRules(64), true, list), ImageDescriptionKind::Atlas);
    // The same list held "hero" before this call, so a failed read must also drop the old entries.
    EXPECT_TRUE(list.IsEmpty());
    const std::vector<std::string> expected{"Unrecognised .atlas file format: bad.atlas"};
    EXPECT_EQ(reports.errors(), expected);
    EXPECT_EQ(reports.boxes(), expected);
}

TEST_F(ImageFilesTest, FontFilesOfTheBuiltinNamesGetTheGlyphTable)
{
    SubImageList list;
    EXPECT_EQ(ReadImageDescription("/Arial.png", LoadRules(512), true, list),
              ImageDescriptionKind::BuiltinGlyphs);
    // One entry for each printable ASCII character, 32 to 126, which makes 95. The names are the
    // codes in decimal, so "65" is the letter A.
    EXPECT_EQ(list.Count(), 95u);
    EXPECT_NE(list.Find("65"), nullptr);
    EXPECT_EQ(ReadImageDescription("Avenir.png", LoadRules(256), true, list),
              ImageDescriptionKind::BuiltinGlyphs);
    EXPECT_EQ(list.Count(), 95u);
    // Only those exact names, and only for the loader that asks.
    EXPECT_EQ(ReadImageDescription("fonts/Arial.png", LoadRules(512), true, list),
              ImageDescriptionKind::None);
    EXPECT_EQ(ReadImageDescription("Arial.png", LoadRules(512), false, list),
              ImageDescriptionKind::None);
    // The list held 95 glyphs before these two calls, so finding no description empties it as
    // well.
    EXPECT_TRUE(list.IsEmpty());
    // A description file of its own comes first.
    PutText(ReadFolder() + "Arial subimages.txt", "65:0:0:10:10\n");
    EXPECT_EQ(ReadImageDescription("Arial.png", LoadRules(512), true, list),
              ImageDescriptionKind::SubImageText);
    // A count of 1 also shows that the glyph table is not added to the entries of the text file.
    EXPECT_EQ(list.Count(), 1u);
}

}  // namespace
