// The fit of the virtual area into the render area: drawn size with the
// parity rule, offsets rounded half to even, bars, scissor and the bounds of
// the 2D projection.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/base/RoundToEven.h"
#include "engine/runtime/LetterboxFit.h"

namespace {

TEST(RoundToEven, HalvesGoToTheEvenNeighbour)
{
    const struct {
        float value;
        int rounded;
    } cases[] = {{2.5f, 2}, {3.5f, 4}, {280.5f, 280}, {125.5f, 126}, {-2.5f, -2}, {0.49f, 0}, {1.51f, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundToEvenInt(c.value), c.rounded) << c.value;
    EXPECT_EQ(RoundToEvenInt(NAN), 0);
    EXPECT_EQ(RoundToEvenInt(1e20f), 2147483647);
}

struct FitCase {
    const char* what;
    float width, height, aspect;
    int offsetX, offsetY, drawnWidth, drawnHeight;
};

void PrintTo(const FitCase& c, std::ostream* out)
{
    *out << c.what;
}

class LetterboxFitTable : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFitTable, DrawnAreaAndOffsets)
{
    const FitCase& c = GetParam();
    const LetterboxFit fit = ComputeLetterboxFit({c.width, c.height, c.aspect, 100, 100});
    EXPECT_EQ(fit.offsetX, c.offsetX);
    EXPECT_EQ(fit.offsetY, c.offsetY);
    EXPECT_EQ(fit.width, c.drawnWidth);
    EXPECT_EQ(fit.height, c.drawnHeight);
    // The scissor is the drawn area.
    EXPECT_EQ(fit.scissor[0], c.offsetX);
    EXPECT_EQ(fit.scissor[1], c.offsetY);
    EXPECT_EQ(fit.scissor[2], c.drawnWidth);
    EXPECT_EQ(fit.scissor[3], c.drawnHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LetterboxFitTable,
    ::testing::Values(
        FitCase{"square on 1280x720: bars left and right", 1280, 720, 1, 280, 0, 720, 720},
        // 720 has the wrong parity for 1281 but is whole, so it stays; the
        // 280.5 offset rounds to even.
        FitCase{"square on 1281x720", 1281, 720, 1, 280, 0, 720, 720},
        FitCase{"square on 720x1280: bars above and below", 720, 1280, 1, 0, 280, 720, 720},
        FitCase{"matching aspect: no bars", 800, 600, 800.0f / 600.0f, 0, 0, 800, 600},
        // 333 x 1.5 = 499.5: the floor 499 is odd like 999, so it is taken.
        FitCase{"odd width takes the odd floor", 999, 333, 1.5f, 250, 0, 499, 333},
        // For an even width the ceiling 500 makes both bars whole.
        FitCase{"even width takes the even ceiling", 1000, 333, 1.5f, 250, 0, 500, 333},
        FitCase{"1001 wide, half-pixel bars round to even", 1001, 500, 1.5f, 126, 0, 750, 500},
        FitCase{"bars above and below, odd height", 1000, 701, 2, 0, 100, 1000, 500}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return "Case" + std::to_string(info.index); });

TEST(LetterboxFit, BordersAreTheBarsInVirtualUnits)
{
    const LetterboxFit fit = ComputeLetterboxFit({1280, 720, 1, 100, 100});
    EXPECT_FLOAT_EQ(fit.borderX, 100.0f / 720.0f * 280.0f);
    EXPECT_FLOAT_EQ(fit.borderY, 0.0f);
}

TEST(LetterboxFit, ProjectionShowsTheBarsBeyondTheVirtualArea)
{
    const LetterboxFit fit = ComputeLetterboxFit({1280, 720, 1, 100, 50});
    // Left and right edges of the render area are the screen bounds.
    EXPECT_FLOAT_EQ(fit.orthoLeft, -fit.borderX);
    EXPECT_NEAR(fit.orthoRight, 100.0f + fit.borderX, 1e-4f);
    // Virtual y grows downwards: the bottom edge is the larger value.
    EXPECT_FLOAT_EQ(fit.orthoBottom, 50.0f);
    EXPECT_NEAR(fit.orthoTop, 0.0f, 1e-5f);

    const LetterboxFit tall = ComputeLetterboxFit({400, 800, 1, 100, 100});
    EXPECT_FLOAT_EQ(tall.borderY, 50.0f);
    EXPECT_FLOAT_EQ(tall.orthoBottom, 150.0f);
    EXPECT_FLOAT_EQ(tall.orthoTop, -50.0f);
}

TEST(LetterboxFit, ExtremeAspectsStillDrawAtLeastOnePixel)
{
    for (const LetterboxInput input : {LetterboxInput{1000, 1, 0.0001f, 100, 100},
                                       LetterboxInput{1, 1000, 10000.0f, 100, 100},
                                       LetterboxInput{1, 1, 1, 1, 1}}) {
        const LetterboxFit fit = ComputeLetterboxFit(input);
        EXPECT_GE(fit.width, 1);
        EXPECT_GE(fit.height, 1);
        for (float value : {fit.borderX, fit.borderY, fit.orthoLeft, fit.orthoRight, fit.orthoTop, fit.orthoBottom})
            EXPECT_TRUE(std::isfinite(value));
    }
}

} // namespace
