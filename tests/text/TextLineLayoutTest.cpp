// Line breaking, alignment and totals of a run of characters with known
// advances (no sprites, no GL).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/TextLineLayout.h"

namespace {

// Runs strings with made-up character widths through TextLineLayout::Run and compares the
// positions and totals with values worked out by hand. Lay turns a string into codes and widths,
// and its callback collects each reported character as a Placed in a Result. Lines and At read
// those placements back, as one string per line or as one character's position. The tests take
// their settings from Sized, which leaves the other fields at their defaults, and change the
// fields they are about.
struct Placed {
    uint32_t index;
    float pen;
    float line;
};

struct Result {
    TextLineTotals totals;
    std::vector<Placed> placed;

    // The characters on each line, as text.
    std::vector<std::string> Lines(const std::string& text) const
    {
        std::vector<std::string> lines;
        float current = -1.0f;
        for (const Placed& p : placed) {
            // The comparison can be exact because characters on one line are reported with the
            // same line value. Neighbouring lines at equal offsets would merge here, so size plus
            // line spacing must not be zero.
            if (lines.empty() || p.line != current) {
                lines.emplace_back();
                current = p.line;
            }
            lines.back() += text[p.index];
        }
        return lines;
    }
    const Placed& At(uint32_t index) const
    {
        for (const Placed& p : placed)
            if (p.index == index)
                return p;
        // An index that was never placed gives values no test expects, so the check fails instead
        // of reading past the end. It is static because a reference to it is returned.
        static const Placed none{~0u, -999.0f, -999.0f};
        return none;
    }
};

// Every character is one unit wide unless widths says otherwise.
Result Lay(const std::string& text, TextLineSettings settings, std::vector<float> widths = {})
{
    std::vector<uint32_t> codes(text.begin(), text.end());
    // A list passed in needs one width per character, since Run is told only the number of codes.
    if (widths.empty())
        widths.assign(text.size(), 1.0f);
    Result result;
    result.totals = TextLineLayout::Run(codes.data(), widths.data(), uint32_t(codes.size()), settings,
                                        [&](uint32_t i, float pen, float line) {
                                            result.placed.push_back({i, pen, line});
                                        });
    return result;
}

TextLineSettings Sized(float size, float lineSpacing = 0.0f)
{
    TextLineSettings settings;
    settings.size = size;
    settings.lineSpacing = lineSpacing;
    return settings;
}

TEST(TextLineLayout, EmptyTextHasNoLinesAndMinusTheLineSpacingAsHeight)
{
    const Result result = Lay("", Sized(10.0f, 3.0f));
    EXPECT_EQ(result.totals.lines, 0);
    EXPECT_FLOAT_EQ(result.totals.width, 0.0f);
    // Height is lines * size + (lines - 1) * lineSpacing, here 0 * 10 + (-1) * 3 = -3.
    EXPECT_FLOAT_EQ(result.totals.height, -3.0f);
    EXPECT_TRUE(result.placed.empty());
}

TEST(TextLineLayout, LineFeedsEndLinesAndAnEmptyLastLineAddsNoHeight)
{
    const Result three = Lay("abc\n", Sized(10.0f, 2.0f));
    EXPECT_EQ(three.totals.lines, 1);
    EXPECT_FLOAT_EQ(three.totals.height, 10.0f);

    const Result gaps = Lay("a\n\nb", Sized(10.0f, 2.0f));
    EXPECT_EQ(gaps.totals.lines, 3);
    // A line feed belongs to the line it ends, so the second of two in a row has a line to itself.
    EXPECT_EQ(gaps.Lines("a\n\nb"), (std::vector<std::string>{"a\n", "\n", "b"}));
    EXPECT_FLOAT_EQ(gaps.totals.height, 3 * 10.0f + 2 * 2.0f);
    // Two lines lie above b, each 10 high plus 2 of spacing: 2 * 12 = 24.
    EXPECT_FLOAT_EQ(gaps.At(3).line, 24.0f);
}

TEST(TextLineLayout, NegativeMaxWidthCountsCharactersAndAddsTwo)
{
    TextLineSettings settings = Sized(10.0f);
    settings.maxWidth = -3.0f;
    const std::string letters = "abcdefgh";
    const Result result = Lay(letters, settings);
    // -3 allows 3 + 2 = 5 characters a line, so f, at index 5, starts the second line.
    EXPECT_EQ(result.Lines(letters), (std::vector<std::string>{"abcde", "fgh"}));
    EXPECT_EQ(result.totals.lines, 2);
    EXPECT_FLOAT_EQ(result.At(5).pen, 0.0f);
    EXPECT_FLOAT_EQ(result.At(5).line, 10.0f);

    // Words break after the space that follows the line start.
    const std::string words = "ab cd ef";
    EXPECT_EQ(Lay(words, settings).Lines(words), (std::vector<std::string>{"ab ", "cd ", "ef"}));
}

TEST(TextLineLayout, PositiveMaxWidthBreaksAtSpacesAndSplitsLongWords)
{
    TextLineSettings settings = Sized(10.0f);
    settings.maxWidth = 10.0f;

    const std::string words = "aaaa bbbb cccc";
    // The first line is exactly 10 wide with its trailing space: reaching the limit still fits.
    EXPECT_EQ(Lay(words, settings).Lines(words), (std::vector<std::string>{"aaaa bbbb ", "cccc"}));

    const std::string longWord = "abcdefghijklmn";
    EXPECT_EQ(Lay(longWord, settings).Lines(longWord), (std::vector<std::string>{"abcdefghij", "klmn"}));

    // A character wider than the limit gets a line of its own.
    const std::string wide = "aWb";
    EXPECT_EQ(Lay(wide, settings, {1.0f, 12.0f, 1.0f}).Lines(wide), (std::vector<std::string>{"a", "W", "b"}));
}

TEST(TextLineLayout, SpacingGoesBetweenCharactersNotAfterTheLast)
{
    TextLineSettings settings = Sized(10.0f);
    settings.spacing = 0.5f;
    const Result result = Lay("abc", settings, {2.0f, 3.0f, 4.0f});
    EXPECT_FLOAT_EQ(result.At(0).pen, 0.0f);
    EXPECT_FLOAT_EQ(result.At(1).pen, 2.5f);
    // 2 + 0.5 + 3 + 0.5 = 6, and the last character adds its 4 without spacing, which makes the
    // width 10.
    EXPECT_FLOAT_EQ(result.At(2).pen, 6.0f);
    EXPECT_FLOAT_EQ(result.totals.width, 10.0f);
}

// One row of the alignment table. The name becomes part of the test's name, so it must be unique
// and without spaces.
struct AlignmentCase {
    const char* name;
    int alignment;
    const char* text;
    float firstPen;
    float totalWidth;
    float maxWidth = 0.0f;
};

class TextLineAlignment : public ::testing::TestWithParam<AlignmentCase> {};

TEST_P(TextLineAlignment, StartsTheLineAtItsOffset)
{
    const AlignmentCase& c = GetParam();
    TextLineSettings settings = Sized(10.0f);
    settings.alignment = c.alignment;
    settings.maxWidth = c.maxWidth;
    // For "abc def" with a limit of 5 the first line is "abc ". Centring uses the 3 units before
    // the space, so the pen starts at -1.5, while the total width counts the space and is 4.
    const Result result = Lay(c.text, settings);
    EXPECT_FLOAT_EQ(result.At(0).pen, c.firstPen);
    EXPECT_FLOAT_EQ(result.totals.width, c.totalWidth);
}

// A trailing space counts in the width but does not move a centred or
// right-aligned line; alignment is clamped to 0..2.
INSTANTIATE_TEST_SUITE_P(Cases, TextLineAlignment,
                         ::testing::Values(AlignmentCase{"Left", 0, "abcd", 0.0f, 4.0f},
                                           AlignmentCase{"Centre", 1, "abcd", -2.0f, 4.0f},
                                           AlignmentCase{"Right", 2, "abcd", -4.0f, 4.0f},
                                           AlignmentCase{"CentreTrailingSpace", 1, "abc def", -1.5f, 4.0f, 5.0f},
                                           AlignmentCase{"RightTrailingSpace", 2, "abc def", -3.0f, 4.0f, 5.0f},
                                           AlignmentCase{"AboveTwoIsRight", 7, "ab", -2.0f, 2.0f},
                                           AlignmentCase{"BelowZeroIsLeft", -1, "ab", 0.0f, 2.0f}),
                         [](const ::testing::TestParamInfo<AlignmentCase>& info) { return info.param.name; });

} // namespace
