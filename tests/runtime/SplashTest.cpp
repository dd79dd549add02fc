// The start-up splash: "/ZNTSplash.png" in the app's folders sets the
// virtual resolution to its size, limits the orientations to its shape,
// warns and holds the start for a second.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageEncoder.h"
#include "engine/renderer/ImageSink.h"
#include "tests/support/EngineHostFixture.h"

namespace {

using E = EngineCommands;

// One picture size and the state expected after the start. The virtual size must equal width and
// height, while both orientation values depend on which side is longer.
struct SplashCase {
    int width, height;
    unsigned int allowedOrientations;
    int orientation;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const SplashCase& c, std::ostream* out)
{
    *out << c.width << " x " << c.height;
}

class Splash : public zntest::EngineOnHost, public ::testing::WithParamInterface<SplashCase> {
protected:
    // Writes a picture of that size as the splash file of the write folder.
    static void WriteSplash(int width, int height)
    {
        E::CreateWritePathOnce();
        // Four bytes per pixel, so 480 x 320 needs 614400; the cast comes first so that the
        // product is computed as size_t, not int.
        std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4, 200);
        MemoryImageSink png;
        // A failed ASSERT here leaves only this helper; the calling test runs on.
        ASSERT_TRUE(EncodePNG(png, width, height, pixels.data()));
        const std::string path = std::string(E::writePath.GetStr()) + "ZNTSplash.png";
        std::ofstream file(path, std::ios::binary);
        file.write(reinterpret_cast<const char*>(png.data.data()), static_cast<std::streamsize>(png.data.size()));
        ASSERT_TRUE(file.good()) << path;
    }
};

TEST_P(Splash, SizeOrientationsWarningAndASecond)
{
    const SplashCase& c = GetParam();
    // The file has to be in place before Start, which looks for it.
    WriteSplash(c.width, c.height);
    const auto before = std::chrono::steady_clock::now();
    Start(64, 64);
    const auto took = std::chrono::steady_clock::now() - before;

    EXPECT_EQ(E::GetVirtualWidth(), c.width);
    EXPECT_EQ(E::GetVirtualHeight(), c.height);
    EXPECT_EQ(E::allowedOrientations, c.allowedOrientations);
    EXPECT_EQ(E::GetOrientation(), c.orientation);
    EXPECT_TRUE(Warned("Displayed Splash Screen"));
    EXPECT_TRUE(E::splashShown);
    EXPECT_GE(took, std::chrono::milliseconds(1000));
    EXPECT_GE(presents, 2) << "the cleared frame, then the splash";
    EXPECT_EQ(E::GetErrorOccurred(), 0);
}

// The wide picture expects mask 12 and orientation 3, the tall one mask 3 and orientation 1.
INSTANTIATE_TEST_SUITE_P(Shapes, Splash,
                         ::testing::Values(SplashCase{480, 320, 4u | 8u, 3}, SplashCase{320, 480, 1u | 2u, 1}));

TEST_F(Splash, NoFileNoSplashNoMessage)
{
    Start(64, 64);
    EXPECT_EQ(E::GetVirtualWidth(), 100);
    // 15 is 1 | 2 | 4 | 8, so neither shape's pair has been taken away.
    EXPECT_EQ(E::allowedOrientations, 15u);
    EXPECT_FALSE(Warned("Displayed Splash Screen"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(Splash, AFileThatIsNoPictureShowsNoSplash)
{
    E::CreateWritePathOnce();
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before Start reads it.
    std::ofstream(std::string(E::writePath.GetStr()) + "ZNTSplash.png") << "not a picture";
    Start(64, 64);
    EXPECT_EQ(E::GetVirtualWidth(), 100);
    EXPECT_FALSE(Warned("Displayed Splash Screen"));
}

} // namespace
