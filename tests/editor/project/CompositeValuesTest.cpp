// Lists of numbers in values: split by spaces, taken whole or ignored whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/project/CompositeValues.h"

namespace {

using namespace Scenewright;

// Checks how lists of numbers kept as text are split, grouped into records and written out again.
// SplitBySpaces cuts a text into items, and the parsers turn such lists into groups of fixed size,
// such as pairs for resolutions and sixes for layouts. The formatters do the reverse, and the last
// two tests feed their output back into the parsers. Most of the other cases are about a count
// that does not fill the last group, which the parsers do not all treat alike.
TEST(SplitBySpaces, GivesTheRunsBetweenSpaces)
{
    struct Case {
        const char* text;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {"640  960 750 1334", {"640", "960", "750", "1334"}},
        {"  a b  ", {"a", "b"}},
        {"", {}},
        {"   ", {}},
        {"x", {"x"}},
        {"1.5e3 -2 \xC3\xA9", {"1.5e3", "-2", "\xC3\xA9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The list starts with an item in it to show that splitting adds to the end and does not
        // clear what the caller already has.
        std::vector<std::string> items{"kept"};
        SplitBySpaces(c.text, items);
        std::vector<std::string> expected{"kept"};
        expected.insert(expected.end(), c.items.begin(), c.items.end());
        EXPECT_EQ(items, expected);
    }
}

TEST(CompositeValues, CustomResolutionsComeInPairs)
{
    // Three numbers leave a pair unfinished, so even the complete 640 by 960 is dropped.
    EXPECT_TRUE(ParseCustomResolutions("640 960 1024").empty());
    EXPECT_EQ(ParseCustomResolutions("640 960 1024 768"),
              (std::vector<ResolutionSize>{{640, 960}, {1024, 768}}));
    EXPECT_EQ(ParseCustomResolutions("640  960 750 1334"), (std::vector<ResolutionSize>{{640, 960}, {750, 1334}}));
    // Read as reals and cut to integers.
    EXPECT_EQ(ParseCustomResolutions("640.9 1e3"), (std::vector<ResolutionSize>{{640, 1000}}));
    EXPECT_TRUE(ParseCustomResolutions("").empty());
}

TEST(CompositeValues, SceneColoursNeedThreeNumbersPerScene)
{
    std::vector<SceneColour> colours;
    // Three scenes need nine numbers and the text has six. The call reports failure and leaves the
    // list empty, without the two colours it could have read.
    EXPECT_FALSE(ParseSceneColours("255 255 255 0 0 64", 3, colours));
    EXPECT_TRUE(colours.empty());
    ASSERT_TRUE(ParseSceneColours("255 255 255 0 0 64 1 2 3", 3, colours));
    EXPECT_EQ(colours, (std::vector<SceneColour>{{255, 255, 255}, {0, 0, 64}, {1, 2, 3}}));
    // No scenes and no text is a valid match, and the three colours from the call before must be
    // gone afterwards.
    EXPECT_TRUE(ParseSceneColours("", 0, colours));
    EXPECT_TRUE(colours.empty());
}

TEST(CompositeValues, SceneSizesIgnoreALastIncompleteGroup)
{
    // Groups of four, where the second number becomes a flag. Here the unfinished "5 1" is dropped
    // and the two complete groups stay, unlike the lists that are refused whole.
    EXPECT_EQ(ParseSceneSizes("0 1 640 960 2 0 100 200 5 1"),
              (std::vector<SceneSize>{{0, true, 640, 960}, {2, false, 100, 200}}));
    // A flag other than 0 counts as true, so 3 is accepted as well as 1.
    EXPECT_EQ(ParseSceneSizes("7 3 1 1"), (std::vector<SceneSize>{{7, true, 1, 1}}));
}

TEST(CompositeValues, ListsWithAWrongCountAreIgnoredWhole)
{
    // Layouts take six numbers; with seven, the first complete layout is lost too.
    EXPECT_TRUE(ParseDynamicRes("800 1200 10 20 32 32 1").empty());
    EXPECT_EQ(ParseDynamicRes("800 1200 10 20 32 32 1024 768 1.5 2.5 3 4"),
              (std::vector<DynamicResLayout>{{800, 1200, 10, 20, 32, 32}, {1024, 768, 1.5f, 2.5f, 3, 4}}));
    // Colour keys take five numbers. The first may have a fraction, as 1.5 shows.
    EXPECT_EQ(ParseParticleColours("0 255 0 0 255 1.5 0 0 255 128"),
              (std::vector<ParticleColourKey>{{0, 255, 0, 0, 255}, {1.5f, 0, 0, 255, 128}}));
    // Nine numbers are one short of two keys, and the eleven below are one too many; both give an
    // empty list.
    EXPECT_TRUE(ParseParticleColours("0 255 0 0 255 1 0 0 255").empty());
    EXPECT_TRUE(ParseParticleColours("0 255 0 0 255 1 0 0 255 1 2").empty());
    EXPECT_EQ(ParseParticleScales("0 1 0.5 2"), (std::vector<ParticleScaleKey>{{0, 1}, {0.5f, 2}}));
    EXPECT_TRUE(ParseParticleScales("0 1 0.5").empty());
    EXPECT_EQ(ParseParticleForces("0 1 2 3"), (std::vector<ParticleForce>{{0, 1, 2, 3}}));
    // Forces take four numbers, so six are not a whole number of groups.
    EXPECT_TRUE(ParseParticleForces("0 1 2 3 4 5").empty());
}

// The old reader looked at the first 1023 characters only, which dropped
// every manual layout past about the fortieth.
TEST(CompositeValues, LongListsAreReadWhole)
{
    std::vector<DynamicResLayout> layouts;
    for (int i = 0; i < 300; ++i) {
        // Multiples of 0.1 have no exact binary form, so the written text needs enough digits to
        // bring back the same float.
        layouts.push_back({1000.0f + float(i), 768.0f, 0.1f * float(i), -3.75f, 64.0f, 32.5f});
    }
    const std::string text = FormatDynamicRes(layouts);
    // Makes sure the text really is long; a short one would let a reader with a length limit pass.
    ASSERT_GT(text.size(), 4000u);
    EXPECT_EQ(ParseDynamicRes(text), layouts);
}

TEST(CompositeValues, FormattedListsReadBackTheSame)
{
    const std::vector<ResolutionSize> sizes{{640, 960}, {-1, 2147483647}};
    EXPECT_EQ(FormatCustomResolutions(sizes), "640 960 -1 2147483647");
    EXPECT_EQ(ParseCustomResolutions(FormatCustomResolutions(sizes)), sizes);
    const std::vector<SceneColour> colours{{255, 0, 64}, {1, 2, 3}};
    std::vector<SceneColour> readColours;
    EXPECT_EQ(FormatSceneColours(colours), "255 0 64 1 2 3");
    // The scene count passed in must match the number of colours written, here two, or the reading
    // fails.
    ASSERT_TRUE(ParseSceneColours(FormatSceneColours(colours), 2, readColours));
    EXPECT_EQ(readColours, colours);
    const std::vector<SceneSize> sceneSizes{{0, true, 640, 960}, {3, false, 10, 20}};
    // The flag is written as 1 or 0, the form the parser reads.
    EXPECT_EQ(FormatSceneSizes(sceneSizes), "0 1 640 960 3 0 10 20");
    EXPECT_EQ(ParseSceneSizes(FormatSceneSizes(sceneSizes)), sceneSizes);
    const std::vector<ParticleColourKey> colourKeys{{0.25f, 1, 2, 3, 4}};
    EXPECT_EQ(ParseParticleColours(FormatParticleColours(colourKeys)), colourKeys);
    // Very small and very large values, along with 0.1 and 3.3, must come back equal without any
    // tolerance.
    const std::vector<ParticleScaleKey> scaleKeys{{0.1f, 3.3f}, {1e-7f, 1e20f}};
    EXPECT_EQ(ParseParticleScales(FormatParticleScales(scaleKeys)), scaleKeys);
    const std::vector<ParticleForce> forces{{0, 0.5f, -9.81f, 1.0f / 3.0f}};
    EXPECT_EQ(ParseParticleForces(FormatParticleForces(forces)), forces);
    EXPECT_EQ(FormatDynamicRes({}), "");
}

} // namespace
