// An array of doubles as the text its property shows and reads.

#include <gtest/gtest.h>

#include "editor/properties/ArrayDoubleProperty.h"

namespace {

wxArrayDouble Array(std::initializer_list<double> values)
{
    wxArrayDouble array;
    for (double v : values)
        array.push_back(v);
    return array;
}

TEST(ArrayDoubleText, ElementsAreJoinedByTheDelimiterAndOneBlank)
{
    // A precision of -1 means no fixed number of digits, so 2 is shown without a decimal point.
    EXPECT_EQ(wxArrayDoubleProperty::FormatArray(Array({1.5, 2, 3.25}), ',', -1, true), "1.5, 2, 3.25");
    EXPECT_EQ(wxArrayDoubleProperty::FormatArray(Array({1.5, 2}), ';', -1, true), "1.5; 2");
    EXPECT_EQ(wxArrayDoubleProperty::FormatArray(Array({}), ',', -1, true), "");
    // A precision rounds; trailing zeroes go only when asked.
    EXPECT_EQ(wxArrayDoubleProperty::FormatArray(Array({1.0 / 3.0, 2.5}), ',', 2, true), "0.33, 2.5");
    EXPECT_EQ(wxArrayDoubleProperty::FormatArray(Array({1.0 / 3.0, 2.5}), ',', 2, false), "0.33, 2.50");
    // Without one, as many digits as the number needs.
    EXPECT_EQ(wxArrayDoubleProperty::FormatElement(0.1 + 0.2, -1, false), "0.30000000000000004");
    // Six significant digits, the printf default for %g, would turn this into 1.23457e+06.
    EXPECT_EQ(wxArrayDoubleProperty::FormatElement(1234567.5, -1, false), "1234567.5");
}

TEST(ArrayDoubleText, PiecesAreTrimmedEmptyOnesSkippedAndJunkRefused)
{
    wxArrayDouble values;
    // The same array is passed to each call. The next parse also yields exactly two elements, so
    // ParseArray replaces the old contents instead of appending.
    ASSERT_TRUE(wxArrayDoubleProperty::ParseArray("1.5,,2", ',', values));
    EXPECT_TRUE(wxArrayDoubleProperty::SameArray(values, Array({1.5, 2})));
    ASSERT_TRUE(wxArrayDoubleProperty::ParseArray("  -4 ,  1e2 ,", ',', values));
    EXPECT_TRUE(wxArrayDoubleProperty::SameArray(values, Array({-4, 100})));
    // Empty text is a valid empty array, not an error.
    ASSERT_TRUE(wxArrayDoubleProperty::ParseArray("", ',', values));
    EXPECT_TRUE(values.empty());
    EXPECT_FALSE(wxArrayDoubleProperty::ParseArray("1.5,x", ',', values));
    // A blank does not separate elements: "1.5 2" is a single piece, and what follows 1.5 makes it
    // unreadable as a number.
    EXPECT_FALSE(wxArrayDoubleProperty::ParseArray("1.5 2", ',', values));
    EXPECT_TRUE(wxArrayDoubleProperty::ParseArray("1.5; 2", ';', values));
    EXPECT_EQ(values.size(), 2u);
}

TEST(ArrayDoubleText, ArraysWithinATenBillionthAreTheSame)
{
    // The tolerance is absolute and applies per element: a difference of 1e-11 passes and 1e-9
    // does not. Arrays of different length are never the same.
    EXPECT_TRUE(wxArrayDoubleProperty::SameArray(Array({1, 2}), Array({1, 2 + 1e-11})));
    EXPECT_FALSE(wxArrayDoubleProperty::SameArray(Array({1, 2}), Array({1, 2 + 1e-9})));
    EXPECT_FALSE(wxArrayDoubleProperty::SameArray(Array({1, 2}), Array({1})));
}

}  // namespace
