/*
 * Checks ProgressPercent(), which turns a done count and a total into a percentage cut to a whole
 * number and held at 100.
 */
#include <gtest/gtest.h>

#include <vector>

#include "editor/ProgressBar.h"

namespace {

std::vector<unsigned> Shown(std::uint32_t total, int calls)
{
    std::vector<unsigned> values;
    for (int done = 0; done < calls; ++done)
        values.push_back(ProgressPercent(std::uint32_t(done), total));
    return values;
}

TEST(ProgressPercent, CountsUpInCutWholeNumbersAndStopsAt100)
{
    EXPECT_EQ(Shown(10, 14), (std::vector<unsigned>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100, 100, 100}));
    EXPECT_EQ(Shown(3, 3), (std::vector<unsigned>{0, 33, 66}));
    EXPECT_EQ(Shown(7, 8).back(), 100u);
}

TEST(ProgressPercent, ATotalOfNothingShowsDone)
{
    EXPECT_EQ(Shown(0, 3), (std::vector<unsigned>{100, 100, 100}));
}

TEST(ProgressPercent, HugeCountsStayInRange)
{
    // Multiplying this count by 100 overflows 32 bits, so the result must not depend on a plain
    // 32-bit product.
    EXPECT_EQ(ProgressPercent(0xFFFFFFFFu, 1), 100u);
    EXPECT_EQ(ProgressPercent(1, 0xFFFFFFFFu), 0u);
}

}  // namespace
