// Resizing on the whole engine started in the headless EGL host: the in-place
// resize and the resized load (pixels read back from the textures), the
// screen state the resized load leaves behind, the commands and their
// messages, and the pre-cache thread writing real files into the write
// folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/BuiltinImages.h"
#include "engine/renderer/FrameBufferTarget.h"
#include "engine/renderer/ImageCacher.h"
#include "engine/renderer/ImageFiles.h"
#include "engine/renderer/ImagePreCache.h"
#include "engine/renderer/ImageResizer.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/renderer/RendererGL.h"
#include "tests/renderer/ReportCapture.h"
#include "tests/support/EngineHostFixture.h"
#include "tests/support/Pixels.h"

namespace {

using E = EngineCommands;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Four bytes without padding, in the order of an RGBA picture, so a pixel can be copied to and
// from a buffer with a 4-byte memcpy.
struct Pixel {
    unsigned char r, g, b, a;
    bool operator==(const Pixel&) const = default;
};

// gtest prints failed comparisons through this. Without the casts the channels would come out as
// characters instead of numbers.
std::ostream& operator<<(std::ostream& os, const Pixel& p)
{
    return os << '(' << int(p.r) << ',' << int(p.g) << ',' << int(p.b) << ',' << int(p.a) << ')';
}

constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
// The half-transparent quadrant tells a copied picture from a blended one, since blending would
// change its colour or its alpha.
constexpr Pixel kHalfWhite{255, 255, 255, 128};

// A picture of four quadrants: red, green over blue, half-transparent white.
std::vector<unsigned char> Quadrants(int width, int height)
{
    // Widened to size_t before multiplying, so the product is not computed in int.
    std::vector<unsigned char> rgba(size_t(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // With an odd size the extra column or row goes to the right or lower half: a width of
            // 3 splits at 1, so column 0 is left and columns 1 and 2 are right.
            const bool right = x >= width / 2;
            const bool lower = y >= height / 2;
            const Pixel p = lower ? (right ? kHalfWhite : kBlue) : (right ? kGreen : kRed);
            std::memcpy(&rgba[(size_t(y) * width + x) * 4], &p, 4);
        }
    }
    return rgba;
}

// The image's picture read back from its texture, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    // If GetRawData gives no bytes, rgba stays empty while width and height are still set. The
    // buffer belongs to the caller and is freed here; delete[] on null does nothing.
    explicit Picture(cImageTexture& image) : width(image.GetWidth()), height(image.GetHeight())
    {
        unsigned char* raw = nullptr;
        const int size = image.GetRawData(&raw);
        if (size > 0) rgba.assign(raw, raw + size);
        delete[] raw;
    }
    // Does not check its range. Tests that could meet an empty picture assert the size of rgba
    // first.
    Pixel At(int x, int y) const
    {
        Pixel p{};
        std::memcpy(&p, &rgba[(size_t(y) * width + x) * 4], 4);
        return p;
    }
};

std::string FileText(const std::string& path)
{
    // Binary, so that the CR LF line ends reach the comparison unchanged. A file that cannot be
    // opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void PutText(const std::string& path, const std::string& text)
{
    fs::create_directories(fs::path(path).parent_path());
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file when the function returns.
    std::ofstream(path, std::ios::binary) << text;
}

// Holds the cache thread at the start of each job until opened, counting
// the jobs begun.
class JobGate {
public:
    // The hook is a plain static function with no context argument, so it finds the gate through
    // this one shared object. Nothing sets the count back, so it is a total over the gate's whole
    // life.
    static JobGate& Get()
    {
        static JobGate gate;
        return gate;
    }
    static void Hook(const ImageCacheRequest&) { Get().Enter(); }

    // Runs on the cache thread. The job is counted and announced before the wait, so a test can
    // learn that it has begun while it is still held. An open gate lets it straight through.
    void Enter()
    {
        std::unique_lock<std::mutex> lock(mutex);
        ++started;
        changed.notify_all();
        changed.wait(lock, [&] { return open; });
    }
    // The limit turns a job that never begins into a failed assertion instead of a hanging test.
    // The count is compared with >=, because further jobs may have begun before the waiter wakes.
    bool WaitForStarted(int count)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, 20s, [&] { return started >= count; });
    }
    void SetOpen(bool value)
    {
        std::lock_guard<std::mutex> lock(mutex);
        open = value;
        // The cache thread waiting for the gate and a test waiting for a count share this one
        // condition variable, so all waiters are woken and check their own condition again.
        changed.notify_all();
    }
    int Started()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return started;
    }

private:
    // Guards both started and open, which are used from the test's thread and from the cache
    // thread.
    std::mutex mutex;
    std::condition_variable changed;
    int started = 0;
    bool open = true;
};

// Polls until the pre-cache reports that it is finished, and gives up with false after 20 seconds.
// With nothing queued it returns true at once. A true result says nothing about success: a job
// that failed is finished too.
bool WaitForPreCache()
{
    const auto limit = std::chrono::steady_clock::now() + 20s;
    while (E::GetPreCacheFinished() == 0) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Starts the engine on a 64 x 48 window and captures its reports. Pictures go into the engine's
// write folder as real files, so the loads and the pre-cache run through the same file code as in
// an app.
class ResizeOnEngine : public zntest::EngineOnHost {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    void SetUp() override
    {
        zntest::EngineOnHost::SetUp();
        Start(kWidth, kHeight);
        // Created after Start, so what the engine reports while starting is not in the lists that
        // the tests compare.
        reports = std::make_unique<zntest::ReportCapture>();
        ImageCacher::SetJobStartHook(&JobGate::Hook);
        writeFolder = E::writePath.GetStr();
    }
    void TearDown() override
    {
        // The gate must open first: stopping waits for the running job, and a job held at a closed
        // gate would never end.
        JobGate::Get().SetOpen(true);
        StopPreCacheThread();
        // Taken out after the thread has stopped, so no job can be calling the hook at that
        // moment.
        ImageCacher::SetJobStartHook(nullptr);
        // The registry is told that it is being cleared, so the walk by GetNext can go on while
        // its images are deleted. ClearAll then empties it.
        E::imageRegistry.SetClearing(true);
        for (cImageTexture* image = E::imageRegistry.GetFirst(); image; image = E::imageRegistry.GetNext())
            delete image;
        E::imageRegistry.ClearAll();
    }

    // A PNG in the write folder, where the read road looks first.
    void PutPicture(const std::string& name, int width, int height, const std::vector<unsigned char>& rgba)
    {
        // The name is appended directly, so the write path has to end with a separator.
        const std::string path = writeFolder + name;
        fs::create_directories(fs::path(path).parent_path());
        ASSERT_TRUE(EncodePNGFile(path.c_str(), uint32_t(width), uint32_t(height), rgba.data()));
    }

    const std::vector<std::string>& Errors() const { return reports->errors(); }
    const std::vector<std::string>& Warnings() const { return reports->warnings(); }

    std::unique_ptr<zntest::ReportCapture> reports;
    std::string writeFolder;
};

// ---- resizing in place ----

TEST_F(ResizeOnEngine, ResizeReplacesThePictureAndScalesTheSubImageList)
{
    cImageTexture image;
    image.LoadFromData(300, 200, Quadrants(300, 200).data(), 0);
    // Assign puts each entry in front of the one before, so "green", given last, is the first in
    // the list.
    image.GetSubImageList().Assign({{"whole", 0, 0, 300, 200}, {"green", 150, 0, 150, 100}});
    image.Resize(30, 40);

    ASSERT_EQ(image.GetWidth(), 30);
    ASSERT_EQ(image.GetHeight(), 40);
    const Picture picture(image);
    ASSERT_EQ(picture.rgba.size(), 30u * 40u * 4u);
    // The quadrants of the 30 x 40 result meet at x 15 and y 20. The sample points lie well away
    // from those lines, where the filter could mix two colours.
    EXPECT_EQ(picture.At(5, 5), kRed);
    EXPECT_EQ(picture.At(25, 5), kGreen);
    EXPECT_EQ(picture.At(5, 35), kBlue);
    EXPECT_EQ(picture.At(25, 35), kHalfWhite);

    // Order kept, rectangles scaled by 30/300 and 40/200.
    const SubImageEntry* first = image.GetSubImageList().First();
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->name.GetStr(), "green");
    EXPECT_FLOAT_EQ(first->x, 15.0f);
    EXPECT_FLOAT_EQ(first->y, 0.0f);
    EXPECT_FLOAT_EQ(first->width, 15.0f);
    EXPECT_FLOAT_EQ(first->height, 20.0f);
    ASSERT_NE(first->next, nullptr);
    EXPECT_STREQ(first->next->name.GetStr(), "whole");
    EXPECT_FLOAT_EQ(first->next->width, 30.0f);
    EXPECT_FLOAT_EQ(first->next->height, 40.0f);
}

TEST_F(ResizeOnEngine, ResizeEnlargesAOnePixelPictureIntoCopies)
{
    cImageTexture image;
    const unsigned char pixel[4] = {10, 200, 30, 255};
    image.LoadFromData(1, 1, pixel, 0);
    image.Resize(3, 3);
    const Picture picture(image);
    // 3 x 3 pixels of four bytes. With a single source pixel there is nothing to mix, so all nine
    // must be exact copies.
    ASSERT_EQ(picture.rgba.size(), 36u);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(picture.At(i % 3, i / 3), (Pixel{10, 200, 30, 255})) << i;
}

TEST_F(ResizeOnEngine, ResizeOfAnAlphaImageKeepsOneBytePerPixel)
{
    cImageTexture image;
    // 4 x 2 alpha: rows 0 0 255 255 / 100 100 200 200.
    const unsigned char alpha[8] = {0, 0, 255, 255, 100, 100, 200, 200};
    image.LoadFromData(4, 2, alpha, 2);
    // Each result pixel covers a 2 x 2 block of the source: (0 + 0 + 100 + 100) / 4 is 50, and
    // (255 + 255 + 200 + 200) / 4 is 227.5. The tolerance of 1 below leaves room for the rounding.
    image.Resize(2, 1);
    EXPECT_EQ(image.format, 2);
    unsigned char* raw = nullptr;
    ASSERT_EQ(image.GetRawData(&raw), 2);
    std::unique_ptr<unsigned char[]> owned(raw);
    // The alpha the resizer gives for the same picture in RGBA.
    unsigned char rgba[32] = {};
    // Puts each alpha value into byte 3 of an RGBA pixel, so the results to compare with are bytes
    // 3 and 7.
    for (int i = 0; i < 8; ++i) rgba[i * 4 + 3] = alpha[i];
    unsigned char expected[8] = {};
    ASSERT_TRUE(ResizeImagePixels(rgba, 4, 2, expected, 2, 1));
    EXPECT_EQ(owned[0], expected[3]);
    EXPECT_EQ(owned[1], expected[7]);
    EXPECT_NEAR(owned[0], 50, 1);
    EXPECT_NEAR(owned[1], 227, 1);
}

TEST_F(ResizeOnEngine, ASubImageIsNotResized)
{
    cImageTexture parent;
    parent.LoadFromData(64, 64, Quadrants(64, 64).data(), 0);
    // The top-left quarter as a sub image, set up by hand.
    cImageTexture tile;
    tile.SetUnlisted(true);
    // Having a parent is what makes this a sub image. The tile shares the parent's texture, with
    // 32 of 64 pixels giving the 0.5 for u2 and v2, so resizing it would reach into the parent's
    // picture. Resize leaves both as they are. The tile is declared after its parent and so is
    // destroyed before it.
    tile.parent = &parent;
    tile.imageWidth = tile.imageHeight = 32;
    tile.textureWidth = tile.textureHeight = 32;
    tile.u2 = tile.v2 = 0.5f;
    const float u2 = tile.GetU2();
    tile.Resize(8, 8);
    EXPECT_EQ(tile.GetWidth(), 32);
    EXPECT_EQ(tile.GetU2(), u2);
    EXPECT_EQ(parent.GetWidth(), 64);
}

// ---- the resized load ----

TEST_F(ResizeOnEngine, LoadResizedDrawsThePictureAtTheNewSizeTheRightWayUp)
{
    PutPicture("img.png", 300, 200, Quadrants(300, 200));
    cImageTexture image;
    ASSERT_TRUE(image.LoadResized("img.png", 0.5f, 0.5f, 0));
    EXPECT_EQ(image.GetWidth(), 150);
    EXPECT_EQ(image.GetHeight(), 100);
    // The texture is exactly as large as the picture, with no padding around it.
    EXPECT_EQ(image.GetTotalWidth(), 150u);
    EXPECT_EQ(image.GetTotalHeight(), 100u);
    EXPECT_FALSE(image.mipmapped);
    EXPECT_TRUE(image.transparent);  // taken over from the picture
    EXPECT_STREQ(image.GetPath().GetStr(), "img.png");

    const Picture picture(image);
    ASSERT_EQ(picture.rgba.size(), 150u * 100u * 4u);
    // The middle of each quadrant of the 150 x 100 result. A picture drawn upside down, which GL's
    // bottom-up rows make easy, would show blue where red is expected.
    EXPECT_EQ(picture.At(37, 25), kRed);
    EXPECT_EQ(picture.At(112, 25), kGreen);
    EXPECT_EQ(picture.At(37, 75), kBlue);
    EXPECT_EQ(picture.At(112, 75), kHalfWhite);  // alpha copied, not blended
    EXPECT_TRUE(Errors().empty()) << Errors().front();

    // Loading again from its own file name, which the load replaces.
    ASSERT_TRUE(image.LoadResized(image.GetPath().GetStr(), 0.1f, 0.1f, 0));
    EXPECT_EQ(image.GetWidth(), 30);
    EXPECT_STREQ(image.GetPath().GetStr(), "img.png");
    EXPECT_EQ(Picture(image).At(25, 15), kHalfWhite);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(ResizeOnEngine, LoadResizedSizes)
{
    PutPicture("img.png", 300, 200, Quadrants(300, 200));
    struct Case {
        float scaleX, scaleY;
        int maxSize;  // 0: the device's own
        int width, height;
        const char* warning;
    };
    // A side that scales to nothing becomes 1: 300 by 0.001 is 0.3. A picture that is too large
    // shrinks as a whole. 3000 x 2000 under a limit of 2048 gives 2000 * 2048 / 3000 = 1365.3, so
    // 1365. 300 x 4000 under 1024 gives 300 * 1024 / 4000 = 76.8, rounded to 77.
    const Case cases[] = {
        {0.5f, 0.5f, 0, 150, 100, nullptr},
        {0.001f, 0.001f, 0, 1, 1, nullptr},
        {1.0f, 0.25f, 0, 300, 50, nullptr},
        {10.0f, 10.0f, 2048, 2048, 1365,
         "LoadImageResized final image size is larger than the device can support, it will be reduced to 2048x1365"},
        {1.0f, 20.0f, 1024, 77, 1024,
         "LoadImageResized final image size is larger than the device can support, it will be reduced to 77x1024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scaleX << " x " << c.scaleY << " max " << c.maxSize);
        // The limit is static, so it is set for every case and given back to the device with 0
        // after the loop.
        RendererGL::OverrideMaxTextureSize(c.maxSize);
        reports->Clear();
        cImageTexture image;
        ASSERT_TRUE(image.LoadResized("img.png", c.scaleX, c.scaleY, 0));
        EXPECT_EQ(image.GetWidth(), c.width);
        EXPECT_EQ(image.GetHeight(), c.height);
        if (c.warning) EXPECT_EQ(Warnings(), std::vector<std::string>{c.warning});
        else EXPECT_TRUE(Warnings().empty());
        // The reduced picture is still the whole picture (a single pixel is
        // whatever the sampled mipmap level holds).
        if (c.width < 50) continue;
        const Picture picture(image);
        // Opposite corners of the source must be at opposite corners of the result. A picture cut
        // off at the limit would show red or another quadrant in the last pixel.
        EXPECT_EQ(picture.At(0, 0), kRed);
        EXPECT_EQ(picture.At(c.width - 1, c.height - 1), kHalfWhite);
    }
    RendererGL::OverrideMaxTextureSize(0);
}

TEST_F(ResizeOnEngine, LoadResizedRefusesScalesOfZeroOrLess)
{
    PutPicture("img.png", 30, 20, Quadrants(30, 20));
    // The first pair spells out its type and so fixes the element type for the others. One bad
    // side is enough for a refusal, and the refusal comes before a texture is made.
    for (const auto& [sx, sy] : {std::pair{0.0f, 1.0f}, {1.0f, -0.5f}, {-1.0f, -1.0f}}) {
        reports->Clear();
        cImageTexture image;
        EXPECT_FALSE(image.LoadResized("img.png", sx, sy, 0));
        EXPECT_EQ(Errors(), std::vector<std::string>{"Failed to load resized image, scale values must be greater than 0"});
        EXPECT_EQ(image.GetTextureID(), 0u);
    }
}

TEST_F(ResizeOnEngine, LoadResizedReadsTheDescriptionWithIntegerNumbersScaled)
{
    PutPicture("media/sheet.png", 300, 200, Quadrants(300, 200));
    PutText(writeFolder + "media/sheet subimages.txt",
            "a:0:0:100:100\r\nb:10.5:2:3:4\r\nc:200:100:100:100\r\nd:250:150:100:100\r\n");
    cImageTexture image;
    // The backslash is accepted and stored as a forward slash.
    ASSERT_TRUE(image.LoadResized("media\\sheet.png", 0.5f, 0.25f, 0));
    EXPECT_STREQ(image.GetPath().GetStr(), "media/sheet.png");
    ASSERT_EQ(image.GetSubImageList().Count(), 4u);
    struct Expected {
        const char* name;
        float x, y, width, height;
    };
    // x by 0.5, y by 0.25, clamped to 150 x 50; 10.5 is read as 10.
    const Expected expected[] = {{"a", 0, 0, 50, 25},
                                 {"b", 5, 0.5f, 1.5f, 1},
                                 {"c", 100, 25, 50, 25},
                                 {"d", 125, 37.5f, 25, 12.5f}};
    for (const Expected& e : expected) {
        const SubImageEntry* entry = image.GetSubImageList().Find(e.name);
        ASSERT_NE(entry, nullptr) << e.name;
        EXPECT_FLOAT_EQ(entry->x, e.x) << e.name;
        EXPECT_FLOAT_EQ(entry->y, e.y) << e.name;
        EXPECT_FLOAT_EQ(entry->width, e.width) << e.name;
        EXPECT_FLOAT_EQ(entry->height, e.height) << e.name;
    }
}

TEST_F(ResizeOnEngine, LoadResizedTakesBuiltinNamesWithTheirGlyphTables)
{
    cImageTexture ascii;
    ASSERT_TRUE(ascii.LoadResized("/ascii.png", 0.5f, 0.5f, 0));
    EXPECT_EQ(ascii.GetWidth(), 80);
    EXPECT_EQ(ascii.GetHeight(), 48);

    const BuiltinImage* arial = FindBuiltinImage("/Arial.png");
    ASSERT_NE(arial, nullptr);
    ASSERT_GT(arial->glyphCount, 0u);
    cImageTexture font;
    ASSERT_TRUE(font.LoadResized("/Arial.png", 0.5f, 0.5f, 0));
    EXPECT_EQ(font.GetWidth(), 256);
    // A font's glyphs become sub images, one for each entry of the glyph table, named by the
    // character code in decimal.
    ASSERT_EQ(font.GetSubImageList().Count(), size_t(arial->glyphCount));
    const BuiltinGlyph& glyph = arial->glyphs[33];  // "65", the letter A
    const SubImageEntry* letter = font.GetSubImageList().Find(std::to_string(glyph.code).c_str());
    ASSERT_NE(letter, nullptr);
    EXPECT_FLOAT_EQ(letter->x, glyph.x * 0.5f);
    EXPECT_FLOAT_EQ(letter->height, glyph.height * 0.5f);
}

TEST_F(ResizeOnEngine, LoadResizedOfAMissingFileShowsTheMissingPictureAtScale)
{
    cImageTexture image;
    ASSERT_TRUE(image.LoadResized("nothere.png", 0.5f, 0.5f, 0));
    EXPECT_EQ(image.GetWidth(), 32);
    EXPECT_EQ(image.GetHeight(), 32);
    EXPECT_STREQ(image.GetPath().GetStr(), "nothere.png");
    EXPECT_EQ(Errors(), std::vector<std::string>{"Could not find image: nothere.png"});
}

// The resized load draws the picture into a temporary frame buffer, which changes the render
// target, viewport and scissor on the way. The test records that state first and compares both the
// engine's own fields and GL's after the load.
TEST_F(ResizeOnEngine, LoadResizedLeavesTheScreenAsItFoundIt)
{
    PutPicture("img.png", 300, 200, Quadrants(300, 200));
    // A 2:1 picture fits a 64 x 48 window as 64 x 32, which leaves bars above and below.
    E::SetVirtualResolution(100, 50);  // letterboxed in 64 x 48
    E::SetRenderToScreen();
    const GlApi& gl = RendererGL::Gl();
    gl.ClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    // A scissor also limits a clear, so it is switched off to turn the whole window green, bars
    // included.
    RendererGL::DisableScissor();
    gl.Clear(GL_COLOR_BUFFER_BIT);
    // The rectangle is worked out from the new virtual resolution first and then applied, so the
    // copy taken below is what the load has to bring back.
    E::RecomputeDisplayScaling();
    E::ApplyScissorRect();
    int letterbox[4];
    std::copy(E::scissorRect, E::scissorRect + 4, letterbox);
    ASSERT_NE(letterbox[3], kHeight);  // there are bars

    cImageTexture first;
    ASSERT_TRUE(first.LoadResized("img.png", 0.5f, 0.5f, 0));
    EXPECT_EQ(E::renderToImageActive, 0);
    EXPECT_FALSE(RendererGL::View().renderToImage);
    // The temporary target must be destroyed as well as unbound, so neither the list nor the
    // current pointer may still hold it.
    EXPECT_EQ(cFrameBufferTarget::GetFirst(), nullptr);
    EXPECT_EQ(cFrameBufferTarget::GetCurrent(), nullptr);
    // Starts at -1, so a query that writes nothing cannot pass for 0, the window's own frame
    // buffer.
    GLint binding = -1;
    gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &binding);
    EXPECT_EQ(binding, 0);
    GLint viewport[4] = {};
    gl.GetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], kWidth);
    EXPECT_EQ(viewport[3], kHeight);
    EXPECT_TRUE(std::equal(letterbox, letterbox + 4, E::scissorRect));
    GLint box[4] = {};
    // The engine's rectangle and GL's box are compared separately, since either could be restored
    // without the other.
    gl.GetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_TRUE(std::equal(letterbox, letterbox + 4, box));
    EXPECT_TRUE(gl.IsEnabled(GL_SCISSOR_TEST));
    // Nothing was drawn on the window.
    RendererGL::DisableScissor();
    // Drawn on the window by mistake, the picture would have covered this pixel.
    EXPECT_TRUE(zntest::Near(zntest::PixelReadback(kWidth, kHeight).at(kWidth / 2, kHeight / 2), {0, 255, 0, 255}));

    // A scissor the app set is applied again.
    E::SetScissor(10, 10, 60, 30);
    int user[4];
    std::copy(E::scissorRect, E::scissorRect + 4, user);
    cImageTexture second;
    ASSERT_TRUE(second.LoadResized("img.png", 0.25f, 0.25f, 0));
    EXPECT_TRUE(std::equal(user, user + 4, E::scissorRect));
    gl.GetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_TRUE(std::equal(user, user + 4, box));
}

// ---- commands ----

TEST_F(ResizeOnEngine, LoadImageResizedCommands)
{
    PutPicture("img.png", 30, 20, Quadrants(30, 20));
    // ID 0 is refused, because it stands for "no image" in the version that returns an ID.
    E::LoadImageResized(0u, "img.png", 0.5f, 0.5f, 0);
    E::LoadImageResized(5u, "img.png", 0.5f, 0.5f, 0);
    ASSERT_NE(E::imageRegistry.GetItem(5), nullptr);
    EXPECT_EQ(E::imageRegistry.GetItem(5)->GetWidth(), 15);
    // The ID is checked before the file is looked for: other.png does not exist, yet the message
    // is about the occupied ID. The image already there stays as it was.
    E::LoadImageResized(5u, "other.png", 2.0f, 2.0f, 0);
    EXPECT_EQ(E::imageRegistry.GetItem(5)->GetWidth(), 15);
    // The highest 32-bit ID is valid, so the first call loads and the second finds it taken. This
    // command prints the ID unsigned, while ResizeImage shows the same value as -1.
    E::LoadImageResized(0xFFFFFFFFu, "img.png", 1.0f, 1.0f, 0);
    E::LoadImageResized(0xFFFFFFFFu, "img.png", 1.0f, 1.0f, 0);
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "Failed to load resized image img.png - image ID must be greater than 0",
                            "Failed to load resized image other.png into image id 5 - image already loaded with img.png",
                            "Failed to load resized image img.png into image id 4294967295 - image already loaded "
                            "with img.png",
                        }));

    reports->Clear();
    const uint32_t first = E::LoadImageResized("img.png", 2.0f, 1.0f, 0);
    // IDs that the engine picks itself start above 100000, clear of the small ID used above.
    EXPECT_EQ(first, 100001u);
    ASSERT_NE(E::imageRegistry.GetItem(first), nullptr);
    EXPECT_EQ(E::imageRegistry.GetItem(first)->GetWidth(), 60);
    EXPECT_EQ(E::imageRegistry.GetItem(first)->GetID(), first);
    // A failed load registers nothing and hands out no ID.
    EXPECT_EQ(E::LoadImageResized("img.png", 0.0f, 1.0f, 0), 0u);
    EXPECT_EQ(E::imageRegistry.GetItem(100002), nullptr);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Failed to load resized image, scale values must be greater than 0"}));
}

TEST_F(ResizeOnEngine, ResizeImageCommand)
{
    auto* image = new cImageTexture();
    image->LoadFromData(8, 8, Quadrants(8, 8).data(), 0);
    image->SetID(7);
    E::imageRegistry.AddItem(image, 7);

    // Whether the image exists is checked before the sizes, and a zero or negative side is refused
    // without touching the picture.
    E::ResizeImage(9, 4, 4);
    E::ResizeImage(0xFFFFFFFFu, 4, 4);
    E::ResizeImage(7, 0, 4);
    E::ResizeImage(7, 4, -2);
    EXPECT_EQ(image->GetWidth(), 8);
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "Failed to resize image 9 - image does not exist ",
                            "Failed to resize image -1 - image does not exist ",
                            "Failed to resize image 7 - width and height values must be greater than 0",
                            "Failed to resize image 7 - width and height values must be greater than 0",
                        }));
    E::ResizeImage(7, 2, 6);
    EXPECT_EQ(image->GetWidth(), 2);
    EXPECT_EQ(image->GetHeight(), 6);
    // At 2 pixels wide each column covers exactly one half of the 8-pixel source, so no red is
    // mixed into the green.
    EXPECT_EQ(Picture(*image).At(1, 0), kGreen);
}

// ---- the pre-cache ----

class PreCacheOnEngine : public ResizeOnEngine {
protected:
    void SetUp() override
    {
        // The base has to run first, since it starts the engine and fills in writeFolder, which
        // the files below are written to.
        ResizeOnEngine::SetUp();
        // 40 x 20: red left half, blue right half.
        std::vector<unsigned char> rgba(40 * 20 * 4);
        for (int i = 0; i < 40 * 20; ++i) {
            const Pixel p = (i % 40) < 20 ? kRed : kBlue;
            std::memcpy(&rgba[size_t(i) * 4], &p, 4);
        }
        PutPicture("media/img.png", 40, 20, rgba);
        // The third entry starts at a fractional x, to show that the pre-cache reads whole numbers
        // just as the resized load does.
        PutText(writeFolder + "media/img subimages.txt", "left:0:0:20:20\r\nright:20:0:20:20\r\nodd:10.5:3:5:9\r\n");
        // Relative names are looked up in media from here on, and the cached files are written
        // there too.
        ASSERT_EQ(E::SetFolder("media"), 1);
    }

    std::string Cached(const std::string& name) const { return writeFolder + "media/" + name; }
};

TEST_F(PreCacheOnEngine, WritesTheScaledPictureAndItsDescriptionIntoTheWriteFolder)
{
    E::PreCacheImage("img.png", 0.5f, 0.25f);
    ASSERT_TRUE(WaitForPreCache());

    uint32_t width = 0, height = 0;
    uint8_t hasAlpha = 0;
    unsigned char* pixels = nullptr;
    // The scales are part of the file name, printed with six decimals, so each pair of scales has
    // its own file.
    ASSERT_TRUE(DecodePNGFile(Cached("img_0.500000_0.250000.png").c_str(), width, height, hasAlpha, pixels));
    std::unique_ptr<unsigned char[]> owned(pixels);
    ASSERT_EQ(width, 20u);
    ASSERT_EQ(height, 5u);
    // Row 2 of 5, at columns 2 and 17 of 20. The colours meet at column 10, far enough away for
    // both to be pure.
    EXPECT_EQ(0, std::memcmp(&owned[(2 * 20 + 2) * 4], &kRed, 4));
    EXPECT_EQ(0, std::memcmp(&owned[(2 * 20 + 17) * 4], &kBlue, 4));

    // One line a rectangle in list order (newest first), integer numbers
    // scaled by 0.5 and 0.25, "%f" numbers, CR LF.
    EXPECT_EQ(FileText(Cached("img_0.500000_0.250000 subimages.txt")),
              "odd:5.000000:0.750000:2.500000:2.250000\r\n"
              "right:10.000000:0.000000:10.000000:5.000000\r\n"
              "left:0.000000:0.000000:10.000000:5.000000\r\n");
    EXPECT_TRUE(Errors().empty()) << Errors().front();
    EXPECT_EQ(JobGate::Get().Started(), 1);

    // The same request again queues nothing once the file exists; a path
    // from the root names the same file.
    E::PreCacheImage("img.png", 0.5f, 0.25f);
    E::PreCacheImage("/media/img.png", 0.5f, 0.25f);
    // Asked without waiting: a request that had been queued would very likely still be unfinished
    // here, and the gate's count would go up.
    EXPECT_EQ(E::GetPreCacheFinished(), 1);
    EXPECT_EQ(JobGate::Get().Started(), 1);
}

TEST_F(PreCacheOnEngine, IsNotFinishedWhileAJobRunsWithAnEmptyList)
{
    EXPECT_EQ(E::GetPreCacheFinished(), 1);
    // Closed before the request, or the job could be through before the test looks at it.
    JobGate::Get().SetOpen(false);
    E::PreCacheImage("img.png", 0.5f, 0.5f);
    ASSERT_TRUE(JobGate::Get().WaitForStarted(1));
    // The job has left the list and is held inside the thread.
    EXPECT_EQ(E::GetPreCacheFinished(), 0);
    EXPECT_FALSE(fs::exists(Cached("img_0.500000_0.500000.png")));
    JobGate::Get().SetOpen(true);
    ASSERT_TRUE(WaitForPreCache());
    EXPECT_TRUE(fs::exists(Cached("img_0.500000_0.500000.png")));
    // With the description of its source beside it.
    EXPECT_TRUE(fs::exists(Cached("img_0.500000_0.500000 subimages.txt")));
}

TEST_F(PreCacheOnEngine, SizesAndRefusals)
{
    // Largest texture side as the GL thread knew it when queueing.
    RendererGL::OverrideMaxTextureSize(16);
    E::PreCacheImage("img.png", 1.0f, 1.0f);
    ASSERT_TRUE(WaitForPreCache());
    // Given back only after the job has ended, so the limit is the same for the whole of its run.
    RendererGL::OverrideMaxTextureSize(0);
    EXPECT_EQ(Warnings(), std::vector<std::string>{
                              "Pre-cache final image size is larger than the device can support, it will be reduced "
                              "to 16x8"});
    uint32_t width = 0, height = 0;
    uint8_t hasAlpha = 0;
    unsigned char* pixels = nullptr;
    // The picture was reduced from 40 x 20 to 16 x 8, but the file name keeps the scales that were
    // asked for.
    ASSERT_TRUE(DecodePNGFile(Cached("img_1.000000_1.000000.png").c_str(), width, height, hasAlpha, pixels));
    delete[] pixels;
    EXPECT_EQ(width, 16u);
    EXPECT_EQ(height, 8u);
    // Clamped to the 16 x 8 picture.
    EXPECT_EQ(FileText(Cached("img_1.000000_1.000000 subimages.txt")),
              "odd:4.000000:1.200000:2.000000:3.600000\r\n"
              "right:8.000000:0.000000:8.000000:8.000000\r\n"
              "left:0.000000:0.000000:8.000000:8.000000\r\n");

    // A side scaled to nothing writes nothing.
    E::PreCacheImage("img.png", 0.01f, 1.0f);
    ASSERT_TRUE(WaitForPreCache());
    EXPECT_FALSE(fs::exists(Cached("img_0.010000_1.000000.png")));

    reports->Clear();
    E::PreCacheImage("img.png", -0.5f, 1.0f);
    E::PreCacheImage("img.png", 1.0f, 0.0f);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Failed to pre-cache image, scale values must be greater than 0",
                                                  "Failed to pre-cache image, scale values must be greater than 0"}));
    // The reduced picture and the one scaled to nothing each ran as a job. The two refused
    // requests never reached the thread.
    EXPECT_EQ(JobGate::Get().Started(), 2);

    // A source that cannot be read ends its job with the reader's message.
    reports->Clear();
    E::PreCacheImage("none.png", 0.5f, 0.5f);
    ASSERT_TRUE(WaitForPreCache());
    // The name is reported from the root, with the current folder put in front.
    EXPECT_EQ(Errors(), std::vector<std::string>{"Could not find image: /media/none.png"});
    EXPECT_FALSE(fs::exists(Cached("none_0.500000_0.500000.png")));
}

TEST_F(PreCacheOnEngine, TheThreadStartsOnTheFirstRequestAndShutdownJoinsIt)
{
    EXPECT_FALSE(IsPreCacheThreadRunning());
    E::PreCacheImage("img.png", -1.0f, 1.0f);  // refused: no thread
    EXPECT_FALSE(IsPreCacheThreadRunning());

    JobGate::Get().SetOpen(false);
    E::PreCacheImage("img.png", 0.5f, 0.5f);
    EXPECT_TRUE(IsPreCacheThreadRunning());
    ASSERT_TRUE(JobGate::Get().WaitForStarted(1));
    E::PreCacheImage("img.png", 0.25f, 0.25f);  // waits behind the held job

    // The shut-down waits for the running job, drops the waiting one and
    // leaves no thread behind.
    std::thread opener([] {
        std::this_thread::sleep_for(100ms);
        JobGate::Get().SetOpen(true);
    });
    E::ShutdownEngine();
    // A std::thread that is destroyed without being joined ends the program.
    opener.join();
    EXPECT_FALSE(IsPreCacheThreadRunning());
    // The dropped request no longer counts as pending, and the count of 1 below shows that it was
    // never begun.
    EXPECT_EQ(E::GetPreCacheFinished(), 1);
    EXPECT_TRUE(fs::exists(Cached("img_0.500000_0.500000.png")));
    EXPECT_FALSE(fs::exists(Cached("img_0.250000_0.250000.png")));
    EXPECT_EQ(JobGate::Get().Started(), 1);
}

TEST_F(PreCacheOnEngine, ARequestAfterAStopStartsTheThreadAgain)
{
    E::PreCacheImage("img.png", 0.5f, 0.5f);
    ASSERT_TRUE(WaitForPreCache());
    StopPreCacheThread();
    EXPECT_FALSE(IsPreCacheThreadRunning());
    // Uses a new pair of scales on purpose: the file for 0.5 x 0.5 exists by now, so that request
    // would queue nothing and start no thread.
    E::PreCacheImage("img.png", 0.25f, 0.5f);
    EXPECT_TRUE(IsPreCacheThreadRunning());
    ASSERT_TRUE(WaitForPreCache());
    EXPECT_TRUE(fs::exists(Cached("img_0.250000_0.500000.png")));
}

} // namespace
