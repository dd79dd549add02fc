// The resolution presets and the labels of the resolution choice.

#include <gtest/gtest.h>

#include "editor/ResolutionEntry.h"

namespace {

TEST(ResolutionPresets, NinePortraitDevicesThenTheSameInLandscape)
{
    const std::vector<ResolutionEntry>& presets = ResolutionPresets();
    // The loop below reads up to presets[17], so a shorter list has to stop the test here.
    ASSERT_EQ(presets.size(), 18u);
    const struct {
        const char* label;
        int width, height;
    } portrait[] = {{"iPhone 4/4S", 640, 960},          {"iPhone 5S", 640, 1136},
                    {"Samsung Galaxy Tab A 8.0", 768, 1024}, {"Samsung Galaxy S3", 720, 1280},
                    {"iPhone 6/7/8", 750, 1134},        {"Pixel 2, iPhone 8 Plus", 1080, 1920},
                    {"Kindle Fire HDX", 1200, 1920},    {"iPad Air/2017/2018", 1536, 2048},
                    {"iPhone X", 1125, 2436}};
    // Entry i + 9 is entry i turned: 640 x 960 at index 0 belongs to 960 x 640 at index 9, with
    // the same label.
    for (size_t i = 0; i < 9; ++i) {
        const ResolutionEntry& p = presets[i];
        const ResolutionEntry& l = presets[i + 9];
        EXPECT_EQ(p.label, portrait[i].label);
        EXPECT_EQ(p.width, portrait[i].width);
        EXPECT_EQ(p.height, portrait[i].height);
        EXPECT_EQ(p.landscape, 0);
        EXPECT_EQ(l.label, portrait[i].label);
        EXPECT_EQ(l.width, portrait[i].height);
        EXPECT_EQ(l.height, portrait[i].width);
        EXPECT_EQ(l.landscape, 1);
        EXPECT_EQ(p.custom, 0);
        EXPECT_EQ(l.custom, 0);
    }
}

TEST(ResolutionEntry, ASquareCountsAsLandscape)
{
    // The bound is width >= height: 500 x 500 gives 1, and one unit less width gives 0.
    EXPECT_EQ(ResolutionEntry(500, 500, "").landscape, 1);
    EXPECT_EQ(ResolutionEntry(499, 500, "").landscape, 0);
}

TEST(ResolutionChoiceLabel, TheFormatTheOrientationWordAndTheBaseMark)
{
    ResolutionEntry custom(800, 600, "");
    custom.custom = 1;
    // The ratio is width / height with two decimals: 640 / 960 = 0.667 becomes 0.67. In mode 2 the
    // word comes from the entry, so 800 x 600 reads Landscape. BASE appears when the entry's width
    // and height equal the base size, and an empty label leaves the closing dash standing.
    const struct {
        ResolutionEntry entry;
        int mode;
        float baseWidth, baseHeight;
        const char* label;
    } cases[] = {
        {ResolutionEntry(640, 960, "iPhone 4/4S"), 0, 1280, 720, "640 x 960 (0.67) Portrait - iPhone 4/4S"},
        {ResolutionEntry(1280, 720, "Samsung Galaxy S3"), 1, 1280, 720,
         "1280 x 720 (1.78) Landscape - BASE - Samsung Galaxy S3"},
        {custom, 2, 640, 960, "800 x 600 (1.33) Landscape - "},
        {ResolutionEntry(640, 960, "iPhone 4/4S"), 2, 640, 960, "640 x 960 (0.67) Portrait - BASE - iPhone 4/4S"},
        // The word follows the mode in modes 0 and 1, whatever the entry.
        {ResolutionEntry(960, 640, "x"), 0, 0, 0, "960 x 640 (1.50) Portrait - x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolutionChoiceLabel(c.entry, c.mode, c.baseWidth, c.baseHeight), c.label);
}

TEST(ResolutionChoiceLabel, OrientationModesAndWhatTheyList)
{
    // Lower-case portrait matches neither Portrait nor Landscape and so gets mode 2, which lists
    // tall and wide entries alike, while mode 0 leaves the wide ones out.
    EXPECT_EQ(OrientationMode("Portrait"), 0);
    EXPECT_EQ(OrientationMode("Landscape"), 1);
    EXPECT_EQ(OrientationMode("Both"), 2);
    EXPECT_EQ(OrientationMode("portrait"), 2) << "the comparison is exact";
    const ResolutionEntry tall(640, 960, ""), wide(960, 640, "");
    EXPECT_TRUE(ListedInMode(tall, 0));
    EXPECT_FALSE(ListedInMode(wide, 0));
    EXPECT_TRUE(ListedInMode(wide, 1));
    EXPECT_TRUE(ListedInMode(tall, 2) && ListedInMode(wide, 2));
}

}  // namespace
