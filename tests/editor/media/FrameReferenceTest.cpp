// The texts of animation frames: image references and their parts, the
// frame list's labels, and speeds typed as text.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "editor/media/AnimationSet.h"
#include "editor/media/rules/FrameReference.h"

namespace {

using namespace MediaRules;

// Runs tables of texts through the frame reference, label and speed functions and compares the
// results with written-out answers. References and labels go through both the plain string
// functions and the toolkit string functions of AnimationFrameInfo, so the two sets cannot drift
// apart unnoticed. Speeds typed as text are read in two ways: as a whole number for the preview,
// and as a real number for storage. The stored form is also written back to text and read again.
TEST(FrameReference, SplitsTheTwoFormsAndReadsOtherTextsAsNeither)
{
    // The word "subimage" at the start is enough to make an atlas reference. The atlas part is the
    // text between the first and second line feed, or up to the end if there is no second one. The
    // sub-image is what follows the last line feed. So "subimageX\na\nb\nc" gives "a" and "c", and
    // with a single line feed both parts are the same text.
    const struct {
        const char* reference;
        bool atlas;
        const char* atlasPart;
        const char* subImage;
    } cases[] = {
        {"subimage\nraw:/p/media/sheet.png\nwalk 3.png", true, "raw:/p/media/sheet.png", "walk 3.png"},
        {"subimage\nsheets/hero.png\n0.png", true, "sheets/hero.png", "0.png"},
        // An empty sub-image name stays empty.
        {"subimage\nraw:/a.png\n", true, "raw:/a.png", ""},
        // Neither form: the parts are what the reading rule gives.
        {"subimage", true, "", ""},
        {"subimage\nraw:/a.png", true, "raw:/a.png", "raw:/a.png"},
        {"subimage\n\n\n", true, "", ""},
        {"subimageX\na\nb\nc", true, "a", "c"},
        {"raw:/p/media/ship.png", false, "", ""},
        {"ship.png", false, "", ""},
        {"", false, "", ""},
        {"xsubimage\na\nb", false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        EXPECT_EQ(IsAtlasFrameReference(c.reference), c.atlas);
        EXPECT_EQ(AtlasOfReference(c.reference), c.atlasPart);
        EXPECT_EQ(SubImageOfReference(c.reference), c.subImage);
        // The toolkit's texts give the same parts.
        const wxString reference = wxString::FromUTF8(c.reference);
        EXPECT_EQ(AnimationFrameInfo::IsAtlasReference(reference), c.atlas);
        EXPECT_EQ(AnimationFrameInfo::AtlasPart(reference), wxString::FromUTF8(c.atlasPart));
        EXPECT_EQ(AnimationFrameInfo::SubImagePart(reference), wxString::FromUTF8(c.subImage));
    }
}

TEST(FrameReference, LabelsNumberTheFrameAndShowItsShortName)
{
    // The short name is what follows the last slash, or the whole text when there is none. A
    // reference ending in a slash therefore leaves an empty name after the dash.
    const struct {
        long number;
        const char* reference;
        const char* label;
    } cases[] = {
        {1, "raw:/home/u/game/media/ship.png", "1 - ship.png"},
        {12, "raw:/home/u/game/media/levels/sky.jpg", "12 - sky.jpg"},
        {1, "subimage\nraw:/home/u/game/media/hero.png\nwalk 0.png", "1 - walk 0.png"},
        // A frame name with a folder in it shows its last part.
        {2, "subimage\nraw:/m/hero.png\nrun/3.png", "2 - 3.png"},
        {3, "ship.png", "3 - ship.png"},
        {4, "raw:/m/", "4 - "},
        // Only "subimage" followed by a line feed cuts at the line feed.
        {5, "subimage:a/b.png", "5 - b.png"},
        {6, "raw:/m/\xc3\xa9t\xc3\xa9.png", "6 - \xc3\xa9t\xc3\xa9.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        EXPECT_EQ(FrameLabel(c.number, c.reference), c.label);
        EXPECT_EQ(AnimationFrameInfo::MakeLabel(c.number, wxString::FromUTF8(c.reference)), wxString::FromUTF8(c.label));
    }
}

TEST(FrameReference, PreviewSpeedIsTheLeadingWholeNumber)
{
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t least = std::numeric_limits<std::int32_t>::min();
    // Reading skips leading white space, takes one sign and stops at the first character that is
    // no digit: "7.9" gives 7 and "0x10" gives 0. Numbers too long for 32 bits stop at the limits
    // instead of wrapping.
    const struct {
        const char* text;
        std::int32_t speed;
    } cases[] = {
        {"10", 10},       {"  12fps", 12},  {"7.9", 7},        {"abc", 0},     {"", 0},
        {"-5", -5},       {"+7", 7},        {"- 5", 0},        {"\t3", 3},     {"0x10", 0},
        {"2147483647", most}, {"99999999999999999999", most}, {"-2147483648", least},
        {"-99999999999999999999", least},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreviewSpeedOfText(c.text), c.speed) << c.text;
}

TEST(FrameReference, StoredSpeedIsTheLeadingDecimalNumberAndOnlyAFiniteOne)
{
    // An exponent without digits is left out, so "1e" is 1. 1e39 would fit a double but not a
    // float, so it becomes 0 just like 1e400, while 3e38 is still below the largest float.
    const struct {
        const char* text;
        float speed;
    } cases[] = {
        {"10", 10.0f},   {"7.5", 7.5f},   {" 2.5x", 2.5f}, {".5", 0.5f},  {"-3", -3.0f}, {"+4", 4.0f},
        {"1e2", 100.0f}, {"1e", 1.0f},    {"abc", 0.0f},   {"", 0.0f},    {"+-4", 0.0f}, {"nan", 0.0f},
        {"inf", 0.0f},   {"-infinity", 0.0f}, {"1e400", 0.0f}, {"1e39", 0.0f}, {"3e38", 3e38f},
    };
    for (const auto& c : cases) {
        const float speed = AnimationSpeedOfText(c.text);
        EXPECT_TRUE(std::isfinite(speed)) << c.text;
        EXPECT_FLOAT_EQ(speed, c.speed) << c.text;
    }
}

TEST(FrameReference, SpeedTextReadsBackAsTheSameSpeed)
{
    EXPECT_EQ(SpeedText(10.0f), "10");
    EXPECT_EQ(SpeedText(7.5f), "7.5");
    // The text is the short "0.1", not the longer decimal expansion of the nearest float.
    EXPECT_EQ(SpeedText(0.1f), "0.1");
    // Compared exactly, with no tolerance: showing a speed and reading it back must not change it,
    // even for very small or very large values.
    for (float speed : {0.0f, 10.0f, 0.1f, 33.333f, -2.25f, 1e-7f, 3e38f})
        EXPECT_EQ(AnimationSpeedOfText(SpeedText(speed)), speed) << SpeedText(speed);
}

}  // namespace
