/*
 * Checks the two readers that turn a sheet's description text into named rectangles, and the list
 * that holds the result. ReadSubImageText takes lines split by colons and returns the rectangles,
 * while ReadAtlasText takes an atlas, fills a vector passed in and returns a status. Both follow a
 * SubImageReadRules, built here by Rules(), which gives the number conversion, the scale and the
 * size to clamp to. An entry that cannot be used is dropped and the entries after it are still
 * read. SubImageList takes a reader's result through Assign and is then searched by exact name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/renderer/AtlasReader.h"
#include "engine/renderer/SubImageList.h"
#include "engine/renderer/SubImageRect.h"
#include "engine/renderer/SubImageText.h"

namespace {

using Numbers = SubImageReadRules::Numbers;

// The defaults read fractions, leave the scale at 1 and clamp to 512 x 512, so a test names just
// the rules it depends on.
SubImageReadRules Rules(Numbers numbers = Numbers::Float, float clampWidth = 512,
                        float clampHeight = 512, float scaleX = 1, float scaleY = 1)
{
    SubImageReadRules rules;
    rules.numbers = numbers;
    rules.clampWidth = clampWidth;
    rules.clampHeight = clampHeight;
    rules.scaleX = scaleX;
    rules.scaleY = scaleY;
    return rules;
}

// Uses EXPECT, not ASSERT, so one call reports every field that differs. The name is streamed to
// tell which rectangle a failing number belongs to.
void ExpectRect(const SubImageRect& rect, const std::string& name, float x, float y, float w, float h)
{
    EXPECT_EQ(rect.name, name);
    EXPECT_FLOAT_EQ(rect.x, x) << name;
    EXPECT_FLOAT_EQ(rect.y, y) << name;
    EXPECT_FLOAT_EQ(rect.width, w) << name;
    EXPECT_FLOAT_EQ(rect.height, h) << name;
}

// ---- " subimages.txt" ----

TEST(SubImageText, ReadsBothWritersForms)
{
    // The media library's "%i.png:%i:%i:%i:%i\n" and the pre-cache writer's
    // "%s:%f:%f:%f:%f" with CR LF, in one file.
    const std::string text = "1.png:0:0:64:64\n"
                             "2.png:64:0:64:64\n"
                             "walk1:0.000000:64.000000:32.500000:16.250000\r\n"
                             "walk2:32.500000:64.000000:32.500000:16.250000\r\n";
    const auto rects = ReadSubImageText(text, Rules());
    ASSERT_EQ(rects.size(), 4u);
    ExpectRect(rects[0], "1.png", 0, 0, 64, 64);
    ExpectRect(rects[1], "2.png", 64, 0, 64, 64);
    ExpectRect(rects[2], "walk1", 0, 64, 32.5f, 16.25f);
    ExpectRect(rects[3], "walk2", 32.5f, 64, 32.5f, 16.25f);
}

TEST(SubImageText, SkipsLinesWithOtherThanFourColons)
{
    // The second line has three colons and the third has five; both are dropped whole and not read
    // in part. The short line repeats the name "walk1", so a partial read would show up as a
    // second entry.
    const auto rects = ReadSubImageText("walk1:0:0:64:64\n"
                                        "walk1:0:0:64\n"
                                        "a:1:2:3:4:5\n"
                                        "\n"
                                        "no colons at all\n",
                                        Rules());
    ASSERT_EQ(rects.size(), 1u);
    ExpectRect(rects[0], "walk1", 0, 0, 64, 64);
}

TEST(SubImageText, NumbersFollowTheReadersConversion)
{
    const std::string line = "b:10.5:2.9:3:4";
    auto floats = ReadSubImageText(line, Rules(Numbers::Float));
    ASSERT_EQ(floats.size(), 1u);
    ExpectRect(floats[0], "b", 10.5f, 2.9f, 3, 4);
    // Integer reading cuts the fraction off and does not round: 10.5 gives 10 and 2.9 gives 2.
    auto integers = ReadSubImageText(line, Rules(Numbers::Integer));
    ASSERT_EQ(integers.size(), 1u);
    ExpectRect(integers[0], "b", 10, 2, 3, 4);
}

TEST(SubImageText, NumberTextsReadAsCReadsThem)
{
    // Each text is read both ways. Reading stops at the first character that does not fit, so
    // "2.75abc" is 2.75 or 2, and text without a number is 0. "1e2" is 100 as a float but 1 as an
    // integer, which ends at the 'e'. The eleven-digit number stops at the largest int when read
    // as an integer.
    struct Case {
        const char* text;
        float asFloat;
        float asInteger;
    } cases[] = {
        {"12", 12, 12},       {"  7", 7, 7},        {"+5", 5, 5},         {"-3", -3, -3},
        {"2.75abc", 2.75f, 2}, {"abc", 0, 0},        {"", 0, 0},           {"1e2", 100, 1},
        {"\t4.5", 4.5f, 4},   {"99999999999", 1e11f, 2147483647.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ReadSubImageNumber(c.text, Numbers::Float), c.asFloat) << c.text;
        EXPECT_FLOAT_EQ(ReadSubImageNumber(c.text, Numbers::Integer), c.asInteger) << c.text;
    }
    // NaN is unequal even to itself, so these need isnan and isinf. 1e40 is beyond the largest
    // float (about 3.4e38) and becomes infinity. The number reader lets such values through; it is
    // the rectangle that is refused later, as SkipsUnusableRectangles shows.
    EXPECT_TRUE(std::isnan(ReadSubImageNumber("nan", Numbers::Float)));
    EXPECT_TRUE(std::isinf(ReadSubImageNumber("inf", Numbers::Float)));
    EXPECT_TRUE(std::isinf(ReadSubImageNumber("1e40", Numbers::Float)));
}

TEST(SubImageText, ClampsToTheTexture)
{
    const auto rects = ReadSubImageText("cut:500:0:100:10\n"
                                        "left:-5:-7:20:30\n"
                                        "low:0:500:10:100\n",
                                        Rules(Numbers::Float, 512, 512));
    ASSERT_EQ(rects.size(), 3u);
    // The right edge would be 500 + 100 = 600, so the width is cut to 512 - 500 = 12.
    ExpectRect(rects[0], "cut", 500, 0, 12, 10);
    // A negative corner moves to 0 but the size stays: the width is still 20, not 20 - 5 = 15.
    ExpectRect(rects[1], "left", 0, 0, 20, 30);
    ExpectRect(rects[2], "low", 0, 500, 10, 12);
}

TEST(SubImageText, ScalesBeforeClamping)
{
    // A picture shrunk to half on load: every rectangle is halved.
    const auto rects = ReadSubImageText("a:64:32:64:128\nb:200:0:200:10\n",
                                        Rules(Numbers::Float, 256, 256, 0.5f, 0.5f));
    ASSERT_EQ(rects.size(), 2u);
    ExpectRect(rects[0], "a", 32, 16, 32, 64);
    // Halved first, "b" is 100 + 100 = 200 wide at its right edge and fits in 256. Clamping first
    // would cut the width to 56 and then halve it to 28.
    ExpectRect(rects[1], "b", 100, 0, 100, 5);
}

TEST(SubImageText, SkipsUnusableRectangles)
{
    // The lengths sit on both sides of each limit: a name may have 1023 bytes but not 1024, a
    // number 29 but not 30. The numbers are padded with leading zeros, so their value is a plain 5
    // and only their length can get them refused.
    const std::string longName(1024, 'n');
    const std::string longestName(1023, 'n');
    const std::string longNumber = std::string(29, '0') + "5";  // 30 bytes
    const std::string longestNumber = std::string(28, '0') + "5";  // 29 bytes
    const std::string text = longName + ":0:0:1:1\n" +          // name of 1024 bytes
                             longestName + ":0:0:1:1\n" +       // kept
                             "n1:" + longNumber + ":0:1:1\n" +  // number of 30 bytes
                             "n2:0:0:1:" + longestNumber + "\n" +  // kept
                             "nan:nan:0:1:1\n"
                             "inf:0:0:inf:1\n"
                             "neg:0:0:-10:5\n"
                             "zero:0:0:5:0\n"
                             "huge:0:0:1e39:1\n"
                             "past:512:0:10:10\n"   // nothing left after clamping
                             "ok:1:1:1:1\n";
    const auto rects = ReadSubImageText(text, Rules(Numbers::Float, 512, 512));
    // Kept are the longest name, "n2" and "ok". 1e39 does not fit a float and counts as infinite,
    // and "past" starts at x = 512, which leaves a width of 512 - 512 = 0.
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[0].name, longestName);
    ExpectRect(rects[1], "n2", 0, 0, 1, 5);
    ExpectRect(rects[2], "ok", 1, 1, 1, 1);
}

TEST(SubImageText, LinesEndAsTheEnginesLineReaderEndsThem)
{
    // CR and LF trimmed at both ends, a CR alone ends nothing, the height is
    // cut at its last CR, and a NUL ends the line's text.
    const std::string text = std::string("\r\na:1:2:3:4\r\r\n\rb:1:2:3:4\r5\n") +
                             std::string("c:1:2:3:4\0garbage:1:1:1:1\n", 26) + "d:5:6:7:8";
    // The text with the NUL is built with its length, 26, because a string made from the bare
    // literal would end at the NUL. For "b" the height field is "4", CR, "5"; cutting at the CR
    // leaves 4.
    const auto rects = ReadSubImageText(text, Rules());
    ASSERT_EQ(rects.size(), 4u);
    ExpectRect(rects[0], "a", 1, 2, 3, 4);
    ExpectRect(rects[1], "b", 1, 2, 3, 4);
    ExpectRect(rects[2], "c", 1, 2, 3, 4);
    // The last line has no line end and still counts.
    ExpectRect(rects[3], "d", 5, 6, 7, 8);
}

TEST(SubImageText, NamesThatAreNotUtf8AreReadAsWindows1252)
{
    // "caf\xE9" in Windows-1252 is "café"; valid UTF-8 stays as it is.
    const auto rects = ReadSubImageText("caf\xE9:0:0:1:1\ncaf\xC3\xA9s:0:0:1:1\n", Rules());
    // The choice is made for each name, not for the whole text. A lone E9 byte is not valid UTF-8
    // and becomes the two bytes C3 A9; converting the second name as well would encode its é
    // twice.
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].name, "caf\xC3\xA9");
    EXPECT_EQ(rects[1].name, "caf\xC3\xA9s");
}

TEST(SubImageText, DescriptionNamesFollowTheImageName)
{
    // Only the last extension goes, so "sheet.final.png" keeps ".final". The appended part starts
    // with a blank.
    EXPECT_EQ(SubImageTextNameFor("media/ship.png"), "media/ship subimages.txt");
    EXPECT_EQ(SubImageTextNameFor("raw:/a/b.c/sheet.final.png"), "raw:/a/b.c/sheet.final subimages.txt");
    EXPECT_EQ(SubImageTextNameFor("noext"), "noext subimages.txt");
    // A '.' in a folder name is not the file's extension.
    EXPECT_EQ(SubImageTextNameFor("my.media/ship"), "my.media/ship subimages.txt");
    // A backslash ends a folder name just as a slash does; otherwise the '.' in "my.media" would
    // be taken for the extension.
    EXPECT_EQ(SubImageTextNameFor("my.media\\ship"), "my.media\\ship subimages.txt");
    EXPECT_EQ(AtlasNameFor("media/ship.png"), "media/ship.atlas");
    EXPECT_EQ(AtlasNameFor("v1.2/sheet"), "v1.2/sheet.atlas");
}

// ---- ".atlas" ----

const char* kAtlasHeader = "\n"
                           "sheet.png\n"
                           "size: 256,256\n"
                           "format: RGBA8888\n"
                           "filter: Linear,Linear\n"
                           "repeat: none\n";

// Builds one region of seven lines. The position and size come in as whole lines, so a test can
// vary their blanks or spoil them. The "orig" line stays 30, 40 whatever the size is.
std::string Region(const std::string& name, const std::string& xy, const std::string& size)
{
    return name + "\n  rotate: false\n" + xy + "\n" + size +
           "\n  orig: 30, 40\n  offset: 0, 0\n  index: -1\n";
}

TEST(AtlasText, ReadsRegions)
{
    const std::string text = std::string(kAtlasHeader) + Region("hero", "  xy: 2, 4", "  size: 30, 40") +
                             Region("\tcoin \r", "  xy: 40,4", "  size:16 ,\t16 ");
    std::vector<SubImageRect> regions;
    ASSERT_EQ(ReadAtlasText(text, Rules(), regions), AtlasStatus::Read);
    ASSERT_EQ(regions.size(), 2u);
    ExpectRect(regions[0], "hero", 2, 4, 30, 40);
    // The name loses its tab, blank and CR, and blanks around the numbers do not matter. The size
    // is 16 x 16 although the region's "orig" line says 30, 40, so it comes from the "size" line.
    ExpectRect(regions[1], "coin", 40, 4, 16, 16);
}

TEST(AtlasText, WithoutARepeatLineTheFormatIsUnrecognised)
{
    std::vector<SubImageRect> regions;
    EXPECT_EQ(ReadAtlasText("\nsheet.png\nsize: 256,256\nformat: RGBA8888\nfilter: Linear,Linear\n" +
                                Region("hero", "xy: 2, 4", "size: 30, 40"),
                            Rules(), regions),
              AtlasStatus::Unrecognised);
    EXPECT_TRUE(regions.empty());
    EXPECT_EQ(ReadAtlasText("", Rules(), regions), AtlasStatus::Unrecognised);
    // "repeat: " among the first four lines does not count.
    EXPECT_EQ(ReadAtlasText("repeat: none\nb\nc\nd\n", Rules(), regions), AtlasStatus::Unrecognised);
}

TEST(AtlasText, ABrokenPositionLineDropsTheRegionAndResynchronises)
{
    // "xy 2 4" has no ':' so "hero" is dropped, and the line after it is
    // read as the next region's name.
    const std::string text = std::string(kAtlasHeader) + "hero\n rotate: false\n xy 2 4\n" +
                             Region("coin", " xy: 5, 6", " size: 7, 8");
    std::vector<SubImageRect> regions;
    ASSERT_EQ(ReadAtlasText(text, Rules(), regions), AtlasStatus::Read);
    ASSERT_EQ(regions.size(), 1u);
    ExpectRect(regions[0], "coin", 5, 6, 7, 8);

    // Here the position has its ':' but no comma, which drops "a" in the same way.
    const std::string noComma = std::string(kAtlasHeader) + "a\n r\n xy: 1 2\n" +
                                Region("b", " xy: 1, 2", " size: 3, 4");
    ASSERT_EQ(ReadAtlasText(noComma, Rules(), regions), AtlasStatus::Read);
    // The vector still held "coin" from the read before. One entry, not two, shows that a read
    // replaces the contents.
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0].name, "b");
}

TEST(AtlasText, SkipsRegionsWithUnusableFields)
{
    // Each spoiled region still has its seven lines, so the reader stays in step and reaches "ok".
    // The limits on names and numbers match those of the subimages text: 1024 and 30 bytes are too
    // long.
    const std::string text = std::string(kAtlasHeader) +
                             Region(std::string(1024, 'x'), "xy: 1, 1", "size: 1, 1") +
                             Region("longnumber", "xy: 1, " + std::string(30, '1'), "size: 1, 1") +
                             Region("nan", "xy: nan, 1", "size: 1, 1") +
                             Region("negative", "xy: 1, 1", "size: -4, 1") +
                             Region("ok", "xy: 1, 1", "size: 1, 1");
    std::vector<SubImageRect> regions;
    ASSERT_EQ(ReadAtlasText(text, Rules(), regions), AtlasStatus::Read);
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0].name, "ok");
}

TEST(AtlasText, ASecondPageStopsTheReadingAndKeepsTheFirst)
{
    const std::string firstPage = std::string(kAtlasHeader) + Region("a", "xy: 0, 0", "size: 8, 8");
    std::vector<SubImageRect> regions;
    // The status reports the second page, yet the regions of the first stay in the vector, so
    // callers can use them without treating this as a failed read.
    ASSERT_EQ(ReadAtlasText(firstPage + "\npage2.png\nsize: 64,64\nformat: RGBA8888\n"
                                        "filter: Linear,Linear\nrepeat: none\n" +
                                Region("b", "xy: 0, 0", "size: 8, 8"),
                            Rules(), regions),
              AtlasStatus::MultiplePages);
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0].name, "a");
    // Blank lines at the end are not a page.
    ASSERT_EQ(ReadAtlasText(firstPage + "\n\r\n\n", Rules(), regions), AtlasStatus::Read);
    EXPECT_EQ(regions.size(), 1u);
}

TEST(AtlasText, ARegionCutShortAtTheEndOfTheFile)
{
    std::vector<SubImageRect> regions;
    // A region is complete once its size is read, even without a line end; the three lines after
    // it may be missing.
    ASSERT_EQ(ReadAtlasText(std::string(kAtlasHeader) + "a\n rotate: false\n xy: 1, 2\n size: 3, 4",
                            Rules(), regions),
              AtlasStatus::Read);
    ASSERT_EQ(regions.size(), 1u);
    // Without a size the region is dropped. The status is still Read, and the entry from the call
    // before is gone.
    ASSERT_EQ(ReadAtlasText(std::string(kAtlasHeader) + "a\n rotate: false\n xy: 1, 2", Rules(),
                            regions),
              AtlasStatus::Read);
    EXPECT_TRUE(regions.empty());
}

TEST(AtlasText, ClampsAndScalesLikeTheSubImageText)
{
    std::vector<SubImageRect> regions;
    ASSERT_EQ(ReadAtlasText(std::string(kAtlasHeader) + Region("a", "xy: 100.5, 20", "size: 60, 10"),
                            Rules(Numbers::Integer, 128, 128, 1, 2), regions),
              AtlasStatus::Read);
    ASSERT_EQ(regions.size(), 1u);
    // x is cut to 100 and the width to 128 - 100 = 28. Only y and the height are doubled: 20 to 40
    // and 10 to 20. Reading fractions would have given x = 100.5.
    ExpectRect(regions[0], "a", 100, 40, 28, 20);
}

// ---- the list ----

TEST(SubImageList, KeepsTheNewestFirstSoTheLastLineWins)
{
    SubImageList list;
    // Both entries named "a" are kept, which makes the count 3. The later one stands in front, so
    // Find meets x = 3 before x = 1.
    list.Assign(ReadSubImageText("a:1:1:1:1\nb:2:2:2:2\na:3:3:3:3\n", Rules()));
    ASSERT_EQ(list.Count(), 3u);
    EXPECT_STREQ(list.First()->name.GetStr(), "a");
    EXPECT_FLOAT_EQ(list.First()->x, 3);
    const SubImageEntry* a = list.Find("a");
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->x, 3);
    EXPECT_FLOAT_EQ(list.Find("b")->width, 2);
    // Names match byte for byte: case and a trailing blank count, and a null name finds nothing.
    EXPECT_EQ(list.Find("A"), nullptr);
    EXPECT_EQ(list.Find("a "), nullptr);
    EXPECT_EQ(list.Find(nullptr), nullptr);
    list.Assign({});
    EXPECT_TRUE(list.IsEmpty());
}

// The real check is the list's destructor at the end of the body. If each entry freed the next one
// from its own destructor, 200000 entries would nest as many calls and could exhaust the stack.
TEST(SubImageList, ALongListIsFreedWithoutDeepRecursion)
{
    std::string text;
    for (int i = 0; i < 200000; ++i)
        text += std::to_string(i) + ".png:0:0:1:1\n";
    SubImageList list;
    list.Assign(ReadSubImageText(text, Rules()));
    EXPECT_EQ(list.Count(), 200000u);
    // With the newest first, this entry lies 199999 - 123456 = 76543 places behind the front.
    EXPECT_NE(list.Find("123456.png"), nullptr);
}

}  // namespace
