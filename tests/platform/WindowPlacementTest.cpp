#include <gtest/gtest.h>

#include "engine/platform/WindowPlacement.h"

namespace {

const WindowSize kDesktop{1920, 1080};

struct FitCase {
    WindowSize asked;
    WindowSize expected;
};

TEST(WindowPlacement, FitsIntoTheDesktopKeepingTheAspect)
{
    const FitCase cases[] = {
        {{4000, 1000}, {1905, 476}},  // too wide: width becomes 1920 - 15
        {{1000, 3000}, {333, 1000}},  // too high: height becomes 1080 - 80
        {{1905, 1000}, {1905, 1000}}, // exactly the space
        {{800, 600}, {800, 600}},     // fits already
        {{1800, 1050}, {1714, 1000}}, // relatively taller than the space, and too high
    };
    for (const auto& c : cases) {
        const WindowSize got = WindowPlacement::FitToDesktop(c.asked, kDesktop);
        EXPECT_EQ(got.width, c.expected.width) << c.asked.width << "x" << c.asked.height;
        EXPECT_EQ(got.height, c.expected.height) << c.asked.width << "x" << c.asked.height;
    }
}

TEST(WindowPlacement, ZeroAsksForTheInitialSizeThenTheDesktop)
{
    WindowSize s = WindowPlacement::ChooseSize(0, 0, {640, 480}, kDesktop);
    EXPECT_EQ(s.width, 640);
    EXPECT_EQ(s.height, 480);
    s = WindowPlacement::ChooseSize(-5, 300, {0, 480}, kDesktop);
    EXPECT_EQ(s.width, 1920);
    EXPECT_EQ(s.height, 300);
}

TEST(WindowPlacement, KeepsTheClientAreaOnTheVirtualScreen)
{
    const WindowRect screen{0, 0, 1920, 1080};
    WindowRect r = WindowPlacement::KeepOnScreen({1800, 900, 800, 600}, screen);
    EXPECT_EQ(r.x, 1120);
    EXPECT_EQ(r.y, 480);

    // Larger than the screen: pulled back, then pushed to the top-left edge.
    r = WindowPlacement::KeepOnScreen({100, 100, 4000, 1000}, screen);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 80);

    // A second monitor to the left extends the screen.
    const WindowRect twoMonitors{-1280, 0, 3200, 1080};
    r = WindowPlacement::KeepOnScreen({-1500, 10, 640, 480}, twoMonitors);
    EXPECT_EQ(r.x, -1280);
    EXPECT_EQ(r.y, 10);
}

TEST(WindowPlacement, DegenerateSizesAreLeftAlone)
{
    const WindowSize got = WindowPlacement::FitToDesktop({800, 0}, kDesktop);
    EXPECT_EQ(got.width, 800);
    EXPECT_EQ(got.height, 0);
    const WindowSize tinyDesktop = WindowPlacement::FitToDesktop({800, 600}, {10, 10});
    EXPECT_EQ(tinyDesktop.width, 800);
}

}  // namespace
