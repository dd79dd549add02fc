// What the entity pages make of the grid's values before they reach an
// entity or the engine.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <wx/gdicmn.h>
#include <wx/longlong.h>
#include <wx/propgrid/advprops.h>

#include "editor/EditorMath.h"
#include "editor/properties/PageValues.h"

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(PageValues, IntegersAreHeldAtTheLimitsOfAnInt)
{
    EXPECT_EQ(PageValues::IntFrom(wxVariant(42L)), 42);
    EXPECT_EQ(PageValues::IntFrom(wxVariant(99999999999L)), kMax);
    EXPECT_EQ(PageValues::IntFrom(wxVariant(-99999999999L)), kMin);
    // High word 1 and low word 0 make 4294967296. Keeping just the low 32 bits would give 0
    // instead of the limit.
    EXPECT_EQ(PageValues::IntFrom(wxVariant(wxLongLong(1, 0))), kMax);
    EXPECT_EQ(PageValues::IntFrom(wxVariant(2.9)), 2);
    // NaN has no integer value and converting it directly is undefined in C++, so it becomes 0, as
    // do unreadable text and an empty variant.
    EXPECT_EQ(PageValues::IntFrom(wxVariant(std::nan(""))), 0);
    EXPECT_EQ(PageValues::IntFrom(wxVariant("junk")), 0);
    EXPECT_EQ(PageValues::IntFrom(wxVariant()), 0);
}

TEST(PageValues, DepthsAreClampedAndAlphasHeldToAByte)
{
    const struct {
        long typed;
        int depth;
        int alpha;
    } cases[] = {{-5, 0, 0}, {0, 0, 0}, {77, 77, 77}, {300, 300, 255}, {20000, 10000, 255}, {99999999999L, 10000, 255}};
    // Both conversions get the same typed value, which shows their different ceilings: 300 stays
    // 300 as a depth but becomes 255 as an alpha, and 20000 is cut to 10000 and 255.
    for (const auto& c : cases) {
        EXPECT_EQ(PageValues::ClampDepth(wxVariant(c.typed)), c.depth) << c.typed;
        EXPECT_EQ(PageValues::AlphaFrom(wxVariant(c.typed)), c.alpha) << c.typed;
    }
}

TEST(PageValues, FloatsAreNarrowedWithoutBecomingInfinite)
{
    EXPECT_FLOAT_EQ(PageValues::FloatFrom(wxVariant(12.5)), 12.5f);
    EXPECT_FLOAT_EQ(PageValues::FloatFrom(wxVariant(7L)), 7.0f);
    // 1e300 is beyond the range of a float, so the result stops at the largest finite value with
    // the sign kept.
    EXPECT_EQ(PageValues::FloatFrom(wxVariant(1e300)), std::numeric_limits<float>::max());
    EXPECT_EQ(PageValues::FloatFrom(wxVariant(-1e300)), -std::numeric_limits<float>::max());
    EXPECT_EQ(PageValues::FloatFrom(wxVariant(std::nan(""))), 0.0f);
    EXPECT_TRUE(PageValues::BoolFrom(wxVariant(true)));
    EXPECT_TRUE(PageValues::BoolFrom(wxVariant(2L)));
    EXPECT_FALSE(PageValues::BoolFrom(wxVariant(0L)));
}

TEST(PageValues, PairsAndColoursKeepTheirParts)
{
    EXPECT_EQ(PageValues::PairFrom(PageValues::PairValue(3, -4)), wxSize(3, -4));
    // A point is accepted as a pair too, x becoming the width and y the height. A variant of
    // another kind, such as the long below, gives 0, 0.
    EXPECT_EQ(PageValues::PairFrom(WXVARIANT(wxPoint(5, 6))), wxSize(5, 6));
    EXPECT_EQ(PageValues::PairFrom(wxVariant(1L)), wxSize(0, 0));
    const wxColour colour = PageValues::ColourFrom(PageValues::ColourValue(10, 20, 30));
    EXPECT_EQ(colour, wxColour(10, 20, 30));
    EXPECT_EQ(colour.Alpha(), 255);
    // A string is not looked up as a colour name; a variant that holds no colour gives black.
    EXPECT_EQ(PageValues::ColourFrom(wxVariant("red")), *wxBLACK);
}

TEST(PageValues, TypedBackslashNBecomesALineFeed)
{
    // In these C++ literals "a\\nb" is four typed characters. A doubled backslash is no escape: in
    // "\\\\n" the second backslash pairs with the n and the first stays. Other sequences and a
    // trailing backslash pass unchanged.
    const struct {
        const char* typed;
        const char* engine;
    } cases[] = {
        {"a\\nb", "a\nb"},          {"a\nb", "a\nb"},     {"\\n", "\n"},     {"\\\\n", "\\\n"},
        {"end\\", "end\\"},         {"\\t", "\\t"},       {"", ""},          {"n\\nn\\n", "n\nn\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageValues::TextForEngine(wxString::FromUTF8(c.typed)), c.engine) << c.typed;
    EXPECT_EQ(PageValues::TextForEngine(wxString::FromUTF8("Grüße\\n€")), "Grüße\n€");
    EXPECT_EQ(PageValues::TextFromEngine("Grüße"), wxString::FromUTF8("Grüße"));
}

TEST(PageValues, TheImageNameIsItsFileName)
{
    // Both slash and backslash end a folder name, so the "raw:" prefix goes with the path. A name
    // ending in a separator leaves nothing.
    EXPECT_EQ(PageValues::ImageFileName("levels\\one\\ship.png"), "ship.png");
    EXPECT_EQ(PageValues::ImageFileName("raw:/home/u/p/media/ship.png"), "ship.png");
    EXPECT_EQ(PageValues::ImageFileName("ship.png"), "ship.png");
    EXPECT_EQ(PageValues::ImageFileName("folder\\"), "");
}

TEST(PageValues, ScaleAndSizeConvertExactlyForWholePercentages)
{
    // Fractions round up: 1 of 3 is 33.3 percent and gives 34. Back again, 34 percent of 3 is
    // 1.02, which truncates to 1, while 33 percent would give 0.99 and so 0. An image size of 0
    // gives 0 instead of a division by zero.
    const struct {
        int size;
        unsigned image;
        int percent;
    } cases[] = {{150, 100, 150}, {50, 100, 50}, {99, 100, 99}, {30, 100, 30}, {32, 64, 50},
                 {64, 32, 200},   {1, 3, 34},    {0, 64, 0},    {-32, 64, -50}, {10, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(PageValues::ScalePercent(c.size, c.image), c.percent) << c.size << " of " << c.image;
    EXPECT_FLOAT_EQ(PageValues::SizeForScale(50, 64), 32.0f);
    EXPECT_FLOAT_EQ(PageValues::SizeForScale(200, 32), 64.0f);
    // EXPECT_FLOAT_EQ would let 30.000002 pass as close enough, hence the exact comparison.
    EXPECT_EQ(PageValues::SizeForScale(30, 100), 30.0f) << "exactly, not 30.000002";
    // The percentage would be a hundred times the largest int, so it is held at the limit.
    EXPECT_EQ(PageValues::ScalePercent(kMax, 1), kMax);
}

TEST(PageValues, CustomStringsAreFoundByTheirLetter)
{
    // Only a single capital from A to D is accepted; anything else gives -1, which callers must
    // check before using it as an index.
    EXPECT_EQ(PageValues::CustomStringIndex("A"), 0);
    EXPECT_EQ(PageValues::CustomStringIndex("D"), 3);
    EXPECT_EQ(PageValues::CustomStringIndex("E"), -1);
    EXPECT_EQ(PageValues::CustomStringIndex("a"), -1);
    EXPECT_EQ(PageValues::CustomStringIndex("AB"), -1);
}

TEST(EditorMath, FloatsTruncateIntoAnIntWithoutOverflow)
{
    EXPECT_EQ(TruncateToInt(2.9f), 2);
    EXPECT_EQ(TruncateToInt(-2.9f), -2);
    // This is 2^31, one more than kMax. A float cannot hold kMax itself and rounds it to this
    // value, so a range check has to refuse equality as well.
    EXPECT_EQ(TruncateToInt(2147483648.0f), kMax);
    EXPECT_EQ(TruncateToInt(1e20f), kMax);
    EXPECT_EQ(TruncateToInt(-1e20f), kMin);
    // -2^31 is exactly kMin and a float can represent it, so this end is in range.
    EXPECT_EQ(TruncateToInt(-2147483648.0f), kMin);
    EXPECT_EQ(TruncateToInt(std::numeric_limits<float>::infinity()), kMax);
    EXPECT_EQ(TruncateToInt(std::nanf("")), 0);
    EXPECT_EQ(PageValues::Truncate(99.5f), 99);
}

}  // namespace
