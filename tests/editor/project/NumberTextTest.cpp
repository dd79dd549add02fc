// Numbers in the data file: read as the C library's atol and atof read them
// (without their overflow and locale traps), written so they read back
// exactly.
#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "editor/project/NumberText.h"

namespace {

using namespace Scenewright;

// Checks that numbers are read from text by their leading part, cut to integers within range, and
// written so that reading restores them. ParseInteger and ParseReal stop at the first character
// that does not fit and give 0 when no number is found. AppendReal and AppendInteger add to the
// end of a string. The tests also cover a locale with a decimal comma and a large random sample of
// float bit patterns.
TEST(NumberText, ReadsIntegersAsAtolDoes)
{
    struct Case {
        const char* text;
        int32_t value;
    };
    // Values outside 32 bits end at the nearest limit. The lowest one is spelled -2147483647 - 1
    // because 2147483648 itself does not fit a 32-bit int before the minus is applied.
    const Case cases[] = {
        {"42", 42},      {"  -17", -17},     {"+8", 8},           {"32.7", 32},         {"1e3", 1},
        {"0x10", 0},     {"abc", 0},         {"", 0},             {"- 5", 0},           {"12abc", 12},
        {"\t\n 9", 9},   {"2147483647", 2147483647},               {"-2147483648", -2147483647 - 1},
        {"99999999999999999999", 2147483647}, {"-99999999999999999999", -2147483647 - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseInteger(c.text), c.value);
    }
}

TEST(NumberText, ReadsRealsAsAtofDoes)
{
    struct Case {
        const char* text;
        float value;
    };
    const Case cases[] = {
        {"1.5", 1.5f},        {" -2.25e1", -22.5f}, {"+.5", 0.5f},   {"5.", 5.0f},        {".", 0.0f},
        {"abc", 0.0f},        {"", 0.0f},           {"1e", 1.0f},    {"3.5x", 3.5f},      {"--1", 0.0f},
        {"1e-50", 0.0f},      {"0.1", 0.1f},        {"-0", -0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseReal(c.text), c.value);
    }
    EXPECT_EQ(ParseReal("1e50"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(ParseReal("-1e50"), -std::numeric_limits<float>::infinity());
    // The table cannot show this, since -0 and 0 compare equal; only the sign bit tells them
    // apart.
    EXPECT_TRUE(std::signbit(ParseReal("-0")));
    EXPECT_TRUE(std::isnan(ParseReal("nan")));
}

// A locale with a decimal comma (as a desktop toolkit may set) changes
// nothing.
TEST(NumberText, IgnoresTheLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string that the pointer
    // refers to.
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    EXPECT_EQ(ParseReal("1.5"), 1.5f);
    std::string text;
    AppendReal(text, 1.5f);
    EXPECT_EQ(text, "1.5");
    // The locale belongs to the whole process, so leaving it changed would affect tests that run
    // later.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(NumberText, CutsRealsToIntegersSafely)
{
    EXPECT_EQ(RealToInteger(32.7f), 32);
    EXPECT_EQ(RealToInteger(-32.7f), -32);
    // Converting NaN or a value out of range straight to an integer is undefined in C++, so these
    // results have to come from checks made before the conversion.
    EXPECT_EQ(RealToInteger(std::nanf("")), 0);
    EXPECT_EQ(RealToInteger(1e20f), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(RealToInteger(-1e20f), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(RealToInteger(std::numeric_limits<float>::infinity()), std::numeric_limits<int32_t>::max());
}

// Every float, written and read, is the same float: a saved project keeps
// positions and sizes to the bit.
TEST(NumberText, WrittenRealsReadBackExactly)
{
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<uint32_t> bits;
    for (int i = 0; i < 200000; ++i) {
        // Random bits reach subnormal numbers, infinities, negative zero and NaN, which random
        // decimal values would hardly ever hit.
        const float value = std::bit_cast<float>(bits(random));
        std::string text;
        AppendReal(text, value);
        const float read = ParseReal(text);
        // NaN is unequal to itself and its text does not carry its exact bits, so only being NaN
        // is required.
        if (std::isnan(value)) {
            EXPECT_TRUE(std::isnan(read)) << text;
            continue;
        }
        // Comparing the bits also catches a lost sign on zero, which comparing the floats would
        // miss.
        ASSERT_EQ(std::bit_cast<uint32_t>(read), std::bit_cast<uint32_t>(value)) << text;
    }
    std::string text;
    AppendReal(text, 640.0f);
    AppendInteger(text, -2147483647 - 1);
    // No separator is put between the two numbers; a caller that writes a list has to add its own.
    EXPECT_EQ(text, "640-2147483648");
}

} // namespace
