// Media paths match whole: a file itself or a folder holding it; a rename
// moves everything under a folder; names from a project file stay inside
// its media folder.

#include <gtest/gtest.h>

#include "editor/scene/MediaPaths.h"

namespace {

using namespace MediaPaths;

// Checks the path helpers with plain string cases: paths are brought to one spelling, compared by
// whole components, rewritten after a rename, and names from a project are tested against the
// media folder. The tests share no state and create no files, so each can run alone.
TEST(MediaPathsTest, NormalisedWithoutRawPrefixAndTrailingSlash)
{
    EXPECT_EQ(Normalise("raw:C:\\p\\media\\a.png"), "C:/p/media/a.png");
    EXPECT_EQ(Normalise("/p/media/img/"), "/p/media/img");
    // The root keeps its slash, since stripping it would leave an empty path.
    EXPECT_EQ(Normalise("/"), "/");
}

TEST(MediaPathsTest, MatchesTheFileOrWhatIsUnderTheFolderOnly)
{
    // /m/img2 begins with /m/img and /m/a.png.bak with /m/a.png, so a bare prefix comparison would
    // fail here. An empty target matches nothing.
    struct Case {
        const char* path;
        const char* target;
        bool matches;
    } cases[] = {
        {"/m/a.png", "/m/a.png", true},   {"/m/ba.png", "/m/a.png", false}, {"/m/a.png.bak", "/m/a.png", false},
        {"/m/img/x.png", "/m/img", true}, {"/m/img2/x.png", "/m/img", false}, {"/m/img/d/x.png", "/m/img", true},
        {"/m/img", "/m/img/x.png", false}, {"/m/a.png", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSameOrUnder(c.path, c.target), c.matches) << c.path << " / " << c.target;
}

TEST(MediaPathsTest, MovedKeepsWhatLiesBelowTheRenamedFolder)
{
    EXPECT_EQ(Moved("/m/img/d/x.png", "/m/img", "/m/pics").value(), "/m/pics/d/x.png");
    EXPECT_EQ(Moved("/m/a.png", "/m/a.png", "/m/b.png").value(), "/m/b.png");
    // An empty result, not the unchanged path, says that the rename does not concern this path.
    EXPECT_FALSE(Moved("/m/img2/x.png", "/m/img", "/m/pics").has_value());
}

TEST(MediaPathsTest, ProjectNamesMustStayInTheMediaFolder)
{
    const char* media = "/home/u/p/media/";
    EXPECT_TRUE(StaysInMediaFolder("ship.png", media));
    // Two dots within a name are accepted, since climbing needs .. as a whole component.
    EXPECT_TRUE(StaysInMediaFolder("sprites\\ship..png", media));
    EXPECT_TRUE(StaysInMediaFolder("raw:/home/u/p/media/a/b.png", media));
    EXPECT_FALSE(StaysInMediaFolder("", media));
    EXPECT_FALSE(StaysInMediaFolder("../secret.png", media));
    EXPECT_FALSE(StaysInMediaFolder("a/../../b.png", media));
    EXPECT_FALSE(StaysInMediaFolder("..\\b.png", media));
    EXPECT_FALSE(StaysInMediaFolder("/etc/passwd", media));
    EXPECT_FALSE(StaysInMediaFolder("C:\\x.png", media));
    EXPECT_FALSE(StaysInMediaFolder("raw:/etc/x.png", media));
    EXPECT_FALSE(StaysInMediaFolder("raw:/home/u/p/media/../x.png", media));
    // mediax shares its first letters with media but is a different folder.
    EXPECT_FALSE(StaysInMediaFolder("raw:/home/u/p/mediax/a.png", media));
}

} // namespace
