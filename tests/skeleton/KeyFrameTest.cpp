// Key frames on their own: where the key search lands for a time, how each
// kind blends towards the next key, rotations the short way, and curves.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <memory>

#include "engine/skeleton/Anim2DKeyFrame.h"
#include "engine/skeleton/Animation2D.h"

namespace {

Anim2DKeyList<Anim2DKeyFramePosition> PositionKeys(std::initializer_list<std::pair<float, float>> timesAndX,
                                                   bool stepped = false)
{
    Anim2DKeyList<Anim2DKeyFramePosition> keys;
    for (const auto& [time, x] : timesAndX) {
        if (stepped)
            keys.push_back(std::make_unique<Anim2DKeyFramePositionStepped>(time, x, -x));
        else
            keys.push_back(std::make_unique<Anim2DKeyFramePosition>(time, x, -x));
    }
    return keys;
}

struct SearchCase {
    float time;
    bool found;
    float x;
};

TEST(Anim2DKeySearch, TakesTheKeyInForceAtEachTime)
{
    const auto keys = PositionKeys({{0.5f, 10.0f}, {1.0f, 20.0f}, {2.0f, 40.0f}});
    const SearchCase cases[] = {
        {0.0f, false, 0.0f},   // before the first key: nothing, the default stays
        {0.49f, false, 0.0f},
        {0.5f, true, 10.0f},   // a key takes effect from its own time
        {0.75f, true, 15.0f},
        {1.0f, true, 20.0f},
        {1.5f, true, 30.0f},
        {2.0f, true, 40.0f},
        {9.0f, true, 40.0f},   // past the last key it holds
        {0.6f, true, 12.0f},   // and back again, the cursor walking backwards
    };
    uint32_t cursor = 0;
    for (const SearchCase& c : cases) {
        float out[2] = {0.0f, 0.0f};
        EXPECT_EQ(SampleAnim2DKeys(keys, c.time, cursor, out), c.found) << "t=" << c.time;
        EXPECT_NEAR(out[0], c.x, 1e-4f) << "t=" << c.time;
        if (c.found) {
            EXPECT_NEAR(out[1], -c.x, 1e-4f) << "t=" << c.time;
        }
    }
}

TEST(Anim2DKeySearch, CursorOutOfRangeStartsAgainAndEqualTimesTakeTheLaterKey)
{
    const auto keys = PositionKeys({{0.0f, 1.0f}, {1.0f, 2.0f}, {1.0f, 7.0f}, {3.0f, 9.0f}});
    uint32_t cursor = 99;
    float out[2];
    ASSERT_TRUE(SampleAnim2DKeys(keys, 0.5f, cursor, out));
    EXPECT_FLOAT_EQ(out[0], 1.5f);
    EXPECT_EQ(cursor, 0u);
    // Between two keys of one time the later one's value is taken.
    cursor = 1;
    ASSERT_TRUE(SampleAnim2DKeys(keys, 1.0f, cursor, out));
    EXPECT_FLOAT_EQ(out[0], 2.0f);  // the cursor stands on a key of exactly that time
    cursor = 0;
    ASSERT_TRUE(SampleAnim2DKeys(keys, 1.0f, cursor, out));
    EXPECT_FLOAT_EQ(out[0], 2.0f);
}

TEST(Anim2DKeySearch, SteppedKeysHoldUntilTheNextKeyIsPassed)
{
    const auto keys = PositionKeys({{0.0f, 1.0f}, {1.0f, 5.0f}, {2.0f, 9.0f}}, true);
    uint32_t cursor = 0;
    float out[2];
    // At exactly a later key's time the earlier key still shows, unless the
    // search already stands on the later one.
    const std::pair<float, float> cases[] = {{0.0f, 1.0f}, {0.99f, 1.0f}, {1.0f, 1.0f}, {1.01f, 5.0f},
                                             {1.99f, 5.0f}, {2.0f, 5.0f}, {2.01f, 9.0f}, {2.0f, 9.0f},
                                             {5.0f, 9.0f}};
    for (const auto& [time, x] : cases) {
        ASSERT_TRUE(SampleAnim2DKeys(keys, time, cursor, out));
        EXPECT_FLOAT_EQ(out[0], x) << "t=" << time;
    }
}

TEST(Anim2DKeySearch, AttachmentsNeverBlend)
{
    Anim2DKeyList<Anim2DKeyFrameAttachment> keys;
    cSprite2D* const first = reinterpret_cast<cSprite2D*>(0x1000);
    for (float time : {0.5f, 1.5f}) {
        auto key = std::make_unique<Anim2DKeyFrameAttachment>();
        key->time = time;
        key->sprite = time < 1.0f ? first : nullptr;
        keys.push_back(std::move(key));
    }
    uint32_t cursor = 0;
    cSprite2D* shown = reinterpret_cast<cSprite2D*>(0x2000);
    EXPECT_FALSE(SampleAnim2DAttachment(keys, 0.2f, cursor, &shown));
    EXPECT_EQ(shown, reinterpret_cast<cSprite2D*>(0x2000));
    EXPECT_TRUE(SampleAnim2DAttachment(keys, 1.4f, cursor, &shown));
    EXPECT_EQ(shown, first);
    EXPECT_TRUE(SampleAnim2DAttachment(keys, 1.6f, cursor, &shown));
    EXPECT_EQ(shown, nullptr);
}

struct RotationCase {
    float from, to, fraction, expected;
};

TEST(Anim2DKeyFrameRotation, TakesTheShortWayRound)
{
    const RotationCase cases[] = {
        {170.0f, -170.0f, 0.5f, 180.0f},   // through 180, not through 0
        {-170.0f, 170.0f, 0.5f, 180.0f},
        {10.0f, 350.0f, 0.25f, 365.0f},    // 370 -> 350: down by 20, not brought back into range
        {0.0f, 90.0f, 0.5f, 45.0f},
        {0.0f, 720.0f, 0.5f, 720.0f},      // whole turns apart: no motion left
        {-30.0f, 30.0f, 1.0f, 30.0f},
    };
    for (const RotationCase& c : cases) {
        Anim2DKeyFrameRotation key(0.0f, c.from);
        Anim2DKeyFrameRotation next(1.0f, c.to);
        float out = 0.0f;
        key.Interpolate(&next, c.fraction, &out);
        EXPECT_NEAR(out, c.expected, 1e-3f) << c.from << " -> " << c.to;
    }
    // Angles far apart are brought together in one go, not one turn at a
    // time.
    Anim2DKeyFrameRotation huge(0.0f, 1.0e30f);
    Anim2DKeyFrameRotation zero(1.0f, 0.0f);
    const auto start = std::chrono::steady_clock::now();
    float out = 0.0f;
    huge.Interpolate(&zero, 0.5f, &out);
    zero.Interpolate(&huge, 0.5f, &out);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST(Anim2DKeyFrameColor, RoundsChannelsToEvenAndHoldsWhenStepped)
{
    Anim2DKeyFrameColor from(0.0f, 0, 255, 10, 255);
    Anim2DKeyFrameColor to(1.0f, 255, 0, 11, 0);
    uint8_t out[4];
    from.Interpolate(&to, 0.5f, out);
    EXPECT_EQ(out[0], 128);  // 127.5 rounds to even
    EXPECT_EQ(out[1], 128);
    EXPECT_EQ(out[2], 10);   // 10.5 rounds to even
    EXPECT_EQ(out[3], 128);
    from.Interpolate(nullptr, 0.5f, out);
    EXPECT_EQ(out[0], 0);
    Anim2DKeyFrameColorStepped stepped(0.0f, 1, 2, 3, 4);
    stepped.Interpolate(&to, 0.9f, out);
    EXPECT_EQ((std::array<uint8_t, 4>{out[0], out[1], out[2], out[3]}), (std::array<uint8_t, 4>{1, 2, 3, 4}));
}

TEST(Anim2DKeyFrameCurve, EasesTheFractionAndStaysFiniteOnFlatSlopes)
{
    // The straight curve leaves the fraction as it is.
    EXPECT_NEAR(Anim2DCurveFraction(1.0f / 3.0f, 1.0f / 3.0f, 2.0f / 3.0f, 2.0f / 3.0f, 0.3f, 1e-5f), 0.3f, 1e-4f);
    // An ease-in curve lags behind, its mirror runs ahead.
    EXPECT_LT(Anim2DCurveFraction(0.5f, 0.0f, 1.0f, 1.0f, 0.5f, 1e-5f), 0.45f);
    EXPECT_GT(Anim2DCurveFraction(0.0f, 0.0f, 0.5f, 1.0f, 0.5f, 1e-5f), 0.55f);
    // Control values 0 give the curve a flat start: at 0 it must give 0,
    // not a division by zero.
    EXPECT_EQ(Anim2DCurveFraction(0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1e-5f), 0.0f);
    for (float x : {0.0f, 0.001f, 0.5f, 1.0f})
        EXPECT_TRUE(std::isfinite(Anim2DCurveFraction(0.0f, 5.0f, 0.0f, -3.0f, x, 1e-4f))) << x;

    // A curved key blends through its curve; an overshooting colour curve
    // stays within a byte.
    const Anim2DCurve ease{Anim2DCurve::kCurved, 0.5f, 0.0f, 1.0f, 1.0f};
    Anim2DKeyFramePositionCurved curved(0.0f, 0.0f, 0.0f, ease);
    Anim2DKeyFramePosition end(1.0f, 100.0f, 10.0f);
    float out[2];
    curved.Interpolate(&end, 0.5f, out);
    const float f = Anim2DCurveFraction(0.5f, 0.0f, 1.0f, 1.0f, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(out[0], 100.0f * f);
    EXPECT_FLOAT_EQ(out[1], 10.0f * f);
    const Anim2DCurve overshoot{Anim2DCurve::kCurved, 0.3f, 3.0f, 0.6f, 3.0f};
    Anim2DKeyFrameColorCurved colour(0.0f, 200, 200, 200, 200, overshoot);
    Anim2DKeyFrameColor white(1.0f, 255, 255, 255, 255);
    uint8_t bytes[4];
    colour.Interpolate(&white, 0.5f, bytes);
    EXPECT_EQ(bytes[0], 255);
}

} // namespace
