// The media library's text rules: atlas descriptions and rename labels.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/media/rules/AtlasDescription.h"
#include "editor/media/rules/MediaLabel.h"

namespace {

using Names = std::vector<std::string>;

TEST(AtlasDescription, FrameNamesAreEveryFifthTokenFromTheFirst)
{
    const struct {
        const char* text;
        Names names;
    } cases[] = {
        {"0.png:0:0:64:64\n1.png:64:0:64:64\n", {"0.png", "1.png"}},
        // Carriage returns and empty lines are separators like any other.
        {"walk 1.png:0:0:8:8\r\n\r\nwalk 2.png:8:0:8:8", {"walk 1.png", "walk 2.png"}},
        // Empty fields are dropped, so a doubled ':' does not shift names.
        {"a.png::0:0:4:4\nb.png:4:0:4:4\n", {"a.png", "b.png"}},
        // A line of four fields shifts every later name.
        {"a.png:0:0:4\nb.png:4:0:4:4\nc.png:8:0:4:4\n", {"a.png", "4", "8"}},
        {"", {}},
        {":\n\r::", {}},
        {"only", {"only"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MediaRules::AtlasFrameNames(c.text), c.names) << c.text;
}

TEST(AtlasDescription, TheDescriptionSitsBesideTheImage)
{
    EXPECT_EQ(MediaRules::AtlasDescriptionPath("/p/media/hero.png"), "/p/media/hero subimages.txt");
    EXPECT_EQ(MediaRules::AtlasDescriptionPath("/p/media/Sheet.PNG"), "/p/media/Sheet subimages.txt");
    EXPECT_EQ(MediaRules::AtlasDescriptionPath("/p/my.media/hero.v2.jpg"), "/p/my.media/hero.v2 subimages.txt");
    EXPECT_EQ(MediaRules::AtlasDescriptionPath("/p/media/noext"), "/p/media/noext subimages.txt");
}

TEST(MediaLabel, NamesThatWouldMoveTheItemAreRefused)
{
    for (const char* allowed : {"ship.png", "new folder", "a.b.c", ".hidden", "ünïcödé.png", "%s %d.png", "..."})
        EXPECT_EQ(MediaRules::IsAllowedRenameLabel(allowed), std::string(allowed) != "...") << allowed;
    for (const char* refused : {"", ".", "..", "a/b.png", "/abs.png", "..\\up.png", "x\\y.png", "up..png", "../x"})
        EXPECT_FALSE(MediaRules::IsAllowedRenameLabel(refused)) << refused;
    EXPECT_FALSE(MediaRules::IsAllowedRenameLabel(std::string("a\0b.png", 7)));
}

}  // namespace
