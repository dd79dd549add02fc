// The animation editor's preview without a window: frames decoded once,
// the frame shown moving on at the speed's interval of an injected clock,
// and the frame fitted into the 300 x 400 canvas.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "editor/media/AnimationPreview.h"
#include "editor/media/AnimationSet.h"

namespace {

wxImage Solid(int width, int height, unsigned char red, unsigned char green, unsigned char blue)
{
    wxImage image(width, height, false);
    image.SetRGB(wxRect(0, 0, width, height), red, green, blue);
    return image;
}

struct Rgb {
    unsigned char r, g, b;
    bool operator==(const Rgb&) const = default;
};

Rgb At(const wxImage& image, int x, int y)
{
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

constexpr Rgb kGrey{240, 240, 240};

class AnimationPreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        preview.SetClock([this] { return now; });
    }

    // Frames whose images are solid squares of the given sizes, decoded by
    // a counting decoder.
    void Build(const std::vector<wxSize>& sizes, std::int32_t speed)
    {
        frames.clear();
        for (size_t i = 0; i < sizes.size(); ++i) {
            AnimationFrameInfo frame;
            frame.image = wxString::Format("raw:/m/%zu.png", i);
            frames.push_back(frame);
        }
        preview.Build(
            frames,
            [&](const AnimationFrameInfo& frame) {
                ++decodes;
                const size_t i = size_t(frames.size() ? &frame - frames.data() : 0);
                const wxSize size = sizes[i];
                if (size.x <= 0)
                    return wxImage();
                return Solid(size.x, size.y, 200, (unsigned char)(10 * i), 40);
            },
            speed);
    }

    long long now = 1000;
    int decodes = 0;
    std::vector<AnimationFrameInfo> frames;
    cAnimationPreview preview;
};

TEST_F(AnimationPreviewTest, TheIntervalIs2400DividedByTheSpeed)
{
    const struct {
        std::int32_t speed;
        long long notYet;  // -1: no elapsed time is too short
        long long passed;  // -1: never
    } cases[] = {
        {10, 239, 240}, {1, 2399, 2400}, {3, 799, 800}, {24, 99, 100}, {60, 39, 40},
        {2400, 0, 1}, {100000, 0, 1},
        // A speed of 0 has an infinite interval.
        {0, 100000000, -1},
        // A negative speed is taken as a very large unsigned one.
        {-1, 0, 1}, {-10, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        if (c.notYet >= 0) {
            EXPECT_FALSE(cAnimationPreview::IntervalPassed(c.notYet, c.speed));
        }
        if (c.passed >= 0) {
            EXPECT_TRUE(cAnimationPreview::IntervalPassed(c.passed, c.speed));
        }
    }
}

TEST_F(AnimationPreviewTest, AdvancesAtTheFirstTickAfterTheIntervalAndLoops)
{
    Build({{10, 10}, {10, 10}, {10, 10}}, 10);
    EXPECT_EQ(decodes, 3);
    EXPECT_EQ(preview.GetImages().size(), 3u);
    EXPECT_EQ(preview.GetFrame(), 0u);

    // Ticks every 7 ms: the first at or after 240 ms moves on, and the
    // next interval counts from that tick.
    std::vector<long long> advancedAt;
    const long long started = now;
    for (int tick = 0; tick < 200; ++tick) {
        now += 7;
        const unsigned before = preview.GetFrame();
        EXPECT_TRUE(preview.Advance(frames.size(), true));
        if (preview.GetFrame() != before)
            advancedAt.push_back(now - started);
    }
    ASSERT_GE(advancedAt.size(), 4u);
    EXPECT_EQ(advancedAt[0], 245);
    EXPECT_EQ(advancedAt[1], 490);
    EXPECT_EQ(advancedAt[2], 735);
    EXPECT_EQ(preview.GetFrame(), advancedAt.size() % 3);
    // Nothing is decoded again while it plays.
    EXPECT_EQ(decodes, 3);
}

TEST_F(AnimationPreviewTest, WithoutLoopItStopsBackAtTheFirstFrame)
{
    Build({{10, 10}, {10, 10}}, 10);
    now += 240;
    EXPECT_TRUE(preview.Advance(2, false));
    EXPECT_EQ(preview.GetFrame(), 1u);
    now += 239;
    EXPECT_TRUE(preview.Advance(2, false));
    EXPECT_EQ(preview.GetFrame(), 1u);
    now += 1;
    EXPECT_FALSE(preview.Advance(2, false));
    EXPECT_EQ(preview.GetFrame(), 0u);
}

TEST_F(AnimationPreviewTest, SpeedZeroStaysOnTheFirstFrame)
{
    Build({{10, 10}, {10, 10}}, 0);
    for (int tick = 0; tick < 50; ++tick) {
        now += 100000;
        EXPECT_TRUE(preview.Advance(2, false));
        EXPECT_EQ(preview.GetFrame(), 0u);
    }
}

TEST_F(AnimationPreviewTest, FramesAreFittedIntoTheCanvas)
{
    const struct {
        wxSize size;
        bool stretched;
        wxRect covered;  // where the frame's colour is on the canvas
    } cases[] = {
        {{400, 300}, true, {0, 0, 300, 400}},
        {{301, 10}, true, {0, 0, 300, 400}},
        {{10, 401}, true, {0, 0, 300, 400}},
        {{100, 100}, false, {100, 150, 100, 100}},
        {{300, 400}, false, {0, 0, 300, 400}},
        // Halves are rounded down: 150 - 3 / 2 = 149.
        {{3, 5}, false, {149, 198, 3, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.x << " x " << c.size.y);
        Build({c.size}, 10);
        const wxImage canvas = preview.Compose();
        ASSERT_TRUE(canvas.IsOk());
        EXPECT_EQ(canvas.GetSize(), wxSize(300, 400));
        EXPECT_EQ(preview.Stretched(), c.stretched);
        const Rgb frame{200, 0, 40};
        const wxRect r = c.covered;
        EXPECT_EQ(At(canvas, r.x, r.y), frame);
        EXPECT_EQ(At(canvas, r.GetRight(), r.GetBottom()), frame);
        if (r.x > 0) {
            EXPECT_EQ(At(canvas, r.x - 1, r.y), kGrey);
        }
        if (r.y > 0) {
            EXPECT_EQ(At(canvas, r.x, r.y - 1), kGrey);
        }
        if (r.GetRight() < 299) {
            EXPECT_EQ(At(canvas, r.GetRight() + 1, r.GetBottom()), kGrey);
        }
        if (r.GetBottom() < 399) {
            EXPECT_EQ(At(canvas, r.GetRight(), r.GetBottom() + 1), kGrey);
        }
        // A stretched frame is kept stretched: the next tick only pastes.
        if (c.stretched) {
            EXPECT_EQ(preview.GetImages()[0].GetSize(), wxSize(300, 400));
        }
    }
}

TEST_F(AnimationPreviewTest, AFrameThatCouldNotBeReadShowsTheEmptyCanvas)
{
    Build({{20, 20}, {0, 0}}, 10);
    EXPECT_EQ(At(preview.Compose(), 150, 200), (Rgb{200, 0, 40}));
    preview.SetFrame(1);
    const wxImage canvas = preview.Compose();
    ASSERT_TRUE(canvas.IsOk());
    EXPECT_EQ(At(canvas, 150, 200), kGrey);
    // No image at all for a frame beyond those decoded.
    preview.SetFrame(2);
    EXPECT_FALSE(preview.Compose().IsOk());
}

}  // namespace
