/*
 * Checks how text read from sysfs becomes a double, and how a raw reading becomes a scaled float.
 * The parser is run over a table of accepted and refused texts, the conversion over a few worked
 * sums. Both report success as a bool and must leave the output variable alone when they refuse,
 * so the tests fill it with a marker value beforehand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/platform/SysfsNumber.h"

namespace {

struct ParseCase {
    std::string text;
    bool ok;
    // Ignored when the text is to be refused.
    double value;
};

// The text with its line ends and NULs spelled out, as the case's name.
void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << '"';
    // Walks the string by its length, so characters after an embedded NUL are printed too.
    for (char ch : c.text) {
        if (ch == '\n')
            *os << "\\n";
        else if (ch == '\r')
            *os << "\\r";
        else if (ch == '\0')
            *os << "\\0";
        else
            *os << ch;
    }
    *os << '"';
}

class SysfsNumberParse : public testing::TestWithParam<ParseCase> {};

TEST_P(SysfsNumberParse, TakesOnlyOneDecimalNumber)
{
    const ParseCase& c = GetParam();
    // A marker that no accepted text yields, so a write on failure shows up.
    double value = -12345.0;
    EXPECT_EQ(SysfsNumber::Parse(c.text, value), c.ok);
    if (c.ok)
        EXPECT_EQ(value, c.value);
    else
        EXPECT_EQ(value, -12345.0);  // untouched
}

// Blanks and line ends around the number are fine, but anything else left over is refused, as are
// hex, inf and nan. 1e400 is too large for a double, and 65 digits are refused though the value
// would fit. The NUL case is split into two literals because "\03" would be read as one octal
// escape.
INSTANTIATE_TEST_SUITE_P(
    SysfsTexts, SysfsNumberParse,
    testing::Values(ParseCase{"-1234\n", true, -1234.0}, ParseCase{"0.000598550\n", true, 0.000598550},
                    ParseCase{"  +17  ", true, 17.0}, ParseCase{"5.", true, 5.0}, ParseCase{".25", true, 0.25},
                    ParseCase{"1e3", true, 1000.0}, ParseCase{"2.5E-2\r\n", true, 0.025},
                    ParseCase{"-0", true, 0.0}, ParseCase{"", false, 0}, ParseCase{"\n", false, 0},
                    ParseCase{"-", false, 0}, ParseCase{".", false, 0}, ParseCase{"1e", false, 0},
                    ParseCase{"1e+", false, 0}, ParseCase{"12abc", false, 0}, ParseCase{"1,5", false, 0},
                    ParseCase{"1 2", false, 0}, ParseCase{"0x10", false, 0}, ParseCase{"inf", false, 0},
                    ParseCase{"-nan", false, 0}, ParseCase{"+-1", false, 0}, ParseCase{"1e400", false, 0},
                    ParseCase{std::string("12\0" "3", 4), false, 0},
                    ParseCase{std::string(65, '1'), false, 0}));

// The offset is added before scaling: (-12 + 2) * 0.5 * 1000 = -5000, where the other order would
// give -4000.
TEST(SysfsNumberChannel, ScalesOffsetsAndRefusesWhatAFloatCannotHold)
{
    float value = 0.0f;
    ASSERT_TRUE(SysfsNumber::ChannelValue(1.0, 0.0, 0.980665, 1.0 / 9.80665, value));
    EXPECT_FLOAT_EQ(value, 0.1f);
    ASSERT_TRUE(SysfsNumber::ChannelValue(-12.0, 2.0, 0.5, 1000.0, value));
    EXPECT_FLOAT_EQ(value, -5000.0f);

    value = 7.0f;
    // 1e60 still fits a double but not a float, so the range check has to use the float's limits.
    EXPECT_FALSE(SysfsNumber::ChannelValue(1e30, 0.0, 1e30, 1.0, value));
    EXPECT_FALSE(SysfsNumber::ChannelValue(1.0, 0.0, std::numeric_limits<double>::infinity(), 1.0, value));
    EXPECT_FALSE(SysfsNumber::ChannelValue(1.0, 0.0, std::nan(""), 1.0, value));
    EXPECT_EQ(value, 7.0f);
}

} // namespace
