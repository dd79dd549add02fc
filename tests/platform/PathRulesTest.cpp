/*
 * Checks the rules that turn names given by a program into paths: mapping into a write folder,
 * changing the current folder, simplifying, joining, planning folders and deriving app folder
 * names. Most tests walk a table of inputs and expected strings. The last one feeds random names
 * through ChangeFolder and then MapRelativeName, with StaysBelow judging the outcome by its own
 * walk over the path. A current folder is either empty, meaning the root, or ends in '/' and has
 * no leading one.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/platform/PathRules.h"

namespace {

using PathRules::FolderChange;

TEST(PathRules, MapRelativeName)
{
    struct Case {
        const char* current;
        const char* name;
        const char* expected;
    };
    // A name is appended to root and current folder once its backslashes have become '/'. One
    // holding "../" is not resolved but cut to its last part: "a/b/../../c.txt" becomes "c.txt"
    // and lands in /w/media/.
    const Case cases[] = {
        {"", "a.txt", "/w/a.txt"},
        {"media/", "a.txt", "/w/media/a.txt"},
        {"media/", "sub\\b.txt", "/w/media/sub/b.txt"},
        {"media/", "/save.dat", "/w/save.dat"},      // leading '/' = root
        {"media/", "../x.txt", "/w/media/x.txt"},    // climbing keeps the last part
        {"media/", "a/b/../../c.txt", "/w/media/c.txt"},
        {"media/", "..\\..\\x.txt", "/w/media/x.txt"},
        {"", "..", "/w/"},                           // ".." alone names the folder itself
        {"", "/..", "/w/"},
        {"", "x/..", "/w/"},
        {"", "../", "/w/"},
        {"", "/etc/passwd", "/w/etc/passwd"},        // absolute without raw: stays inside
        {"", "a../b", "/w/b"},                       // holds "../": last part only
        {"", "..b/c", "/w/..b/c"},                   // not a parent step
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PathRules::MapRelativeName("/w/", c.current, c.name), c.expected)
            << "current " << c.current << " name " << c.name;
    }
}

TEST(PathRules, PlaceableNames)
{
    // Refused are empty names, any colon, a trailing separator, and ".." as a whole part, even
    // where it would stay inside as in "a/../b".
    const char* refused[] = {"", "a:b.txt", "../x.txt", "sub\\..\\x", "folder/", "folder\\",
                             "raw:/x", "..", "x/..", "/..", "a/../b"};
    for (const char* name : refused) EXPECT_FALSE(PathRules::IsPlaceableName(name)) << name;
    // Dots that are merely part of a longer name, as in "..b" or "a..", are no parent step, and a
    // leading '/' is allowed.
    const char* accepted[] = {"x.txt", "/top.txt", "a/b/c", "..b", "a..", "./x"};
    for (const char* name : accepted) EXPECT_TRUE(PathRules::IsPlaceableName(name)) << name;
}

TEST(PathRules, ChangeFolderSequence)
{
    // The steps share this string, so each expectation depends on the calls before it.
    std::string current;
    EXPECT_EQ(PathRules::ChangeFolder(current, "sub"), FolderChange::Changed);
    EXPECT_EQ(PathRules::ChangeFolder(current, "x\\y"), FolderChange::Changed);
    EXPECT_EQ(current, "sub/x/y/");
    EXPECT_EQ(PathRules::ChangeFolder(current, ".."), FolderChange::Changed);
    EXPECT_EQ(current, "sub/x/");
    // ".." is accepted only by itself; mixed with other parts it is refused. Both kinds of refusal
    // leave the current folder as it was, which the check after them confirms.
    EXPECT_EQ(PathRules::ChangeFolder(current, "../x"), FolderChange::Backwards);
    EXPECT_EQ(PathRules::ChangeFolder(current, "C:/x"), FolderChange::NotRelative);
    EXPECT_EQ(current, "sub/x/");
    // A leading '/' starts again from the root, giving "top/" and not "sub/x/top/".
    EXPECT_EQ(PathRules::ChangeFolder(current, "/top"), FolderChange::Changed);
    EXPECT_EQ(current, "top/");
    EXPECT_EQ(PathRules::ChangeFolder(current, ".."), FolderChange::Changed);
    EXPECT_EQ(current, "");
    // Going up from the root still reports Changed and stays at the root.
    EXPECT_EQ(PathRules::ChangeFolder(current, ".."), FolderChange::Changed);
    EXPECT_EQ(current, "");
    EXPECT_EQ(PathRules::ChangeFolder(current, "a/"), FolderChange::Changed);
    EXPECT_EQ(current, "a/");
    EXPECT_EQ(PathRules::ChangeFolder(current, "/"), FolderChange::Changed);
    EXPECT_EQ(current, "");
}

TEST(PathRules, SimplifyTable)
{
    struct Case {
        const char* input;
        const char* expected;
        // When set, the path comes back empty, so callers need this flag to tell such input from
        // "a/..", which also simplifies to nothing.
        bool emptyFolderName;
    };
    // Each ".." cancels the part before it. In "a/../../x" the second one finds nothing to cancel
    // and stays, giving "../x", while in "/a/../.." it is dropped at the root. Single dots are
    // kept, a trailing '/' survives, and a "raw:" prefix is set aside and put back.
    const Case cases[] = {
        {"raw:C:\\a\\..\\b\\.\\c", "raw:C:/b/./c", false},
        {"a/../../x", "../x", false},
        {"/..", "/", false},
        {"/a/../..", "/", false},
        {"a/b/..", "a", false},
        {"a/..", "", false},
        {"a/b/", "a/b/", false},
        {"a/b/../", "a/", false},
        {"/", "/", false},
        {"raw:/x/../y", "raw:/y", false},
        {"raw:", "raw:", false},
        {"a//b", "", true},
        {"//x", "", true},
        {"raw://x", "", true},
        {"\\x", "", true},
    };
    for (const Case& c : cases) {
        auto result = PathRules::Simplify(c.input);
        // Must stop the test here, because reading through an empty optional is undefined.
        ASSERT_TRUE(result.has_value()) << c.input;
        EXPECT_EQ(result->path, c.expected) << c.input;
        EXPECT_EQ(result->emptyFolderName, c.emptyFolderName) << c.input;
    }
    // Only the empty string yields no value at all.
    EXPECT_FALSE(PathRules::Simplify("").has_value());
}

TEST(PathRules, JoinTable)
{
    struct Case {
        const char* first;
        const char* second;
        const char* expected;
    };
    // Exactly one '/' ends up between the halves, and the joined path is then simplified. A
    // leading '/' in the second half does not restart at the root, unlike in ChangeFolder, and an
    // empty first half makes the result absolute: "/b".
    const Case cases[] = {
        {"C:/a/", "/b", "C:/a/b"},
        {"a", "b", "a/b"},
        {"/home/u/", "x/../y", "/home/u/y"},
        {"", "b", "/b"},
        {"a\\b", "\\c", "a/b/c"},
        {"raw:/p", "q", "raw:/p/q"},
    };
    for (const Case& c : cases) {
        auto result = PathRules::Join(c.first, c.second);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->path, c.expected) << c.first << " + " << c.second;
    }
}

TEST(PathRules, AbsoluteMeansLeadingSlash)
{
    EXPECT_TRUE(PathRules::IsAbsolute("/x"));
    EXPECT_TRUE(PathRules::IsAbsolute("raw:/x"));
    // The "raw:" prefix is skipped before looking for '/', so it does not make a path absolute by
    // itself. Drive letters and double backslashes do not count either.
    EXPECT_FALSE(PathRules::IsAbsolute("raw:relative/path.txt"));
    EXPECT_FALSE(PathRules::IsAbsolute("C:/x"));
    EXPECT_FALSE(PathRules::IsAbsolute("\\\\server\\x"));
    EXPECT_FALSE(PathRules::IsAbsolute(""));
}

TEST(PathRules, FolderCreationPlan)
{
    auto plan = PathRules::PlanFolderCreation("/a/b/c.txt");
    EXPECT_EQ(plan.problem, PathRules::CreationPlan::Problem::None);
    // Parents come before their children, so the folders can be created in list order.
    EXPECT_EQ(plan.folders, (std::vector<std::string>{"/a", "/a/b"}));

    plan = PathRules::PlanFolderCreation("/a/b");  // no trailing '/': b is a file name
    EXPECT_EQ(plan.folders, (std::vector<std::string>{"/a"}));

    // The trailing backslash counts as '/', which makes b a folder here and not a file name.
    plan = PathRules::PlanFolderCreation("/a\\b\\");
    EXPECT_EQ(plan.folders, (std::vector<std::string>{"/a", "/a/b"}));

    EXPECT_EQ(PathRules::PlanFolderCreation("/a//b.txt").problem,
              PathRules::CreationPlan::Problem::EmptyFolderName);
    // A problem empties the whole plan; not even "/a", which comes before the fault, is listed.
    EXPECT_TRUE(PathRules::PlanFolderCreation("/a//b.txt").folders.empty());
    EXPECT_EQ(PathRules::PlanFolderCreation("relative/x").problem,
              PathRules::CreationPlan::Problem::NotAbsolute);
    EXPECT_EQ(PathRules::PlanFolderCreation("C:/x").problem,
              PathRules::CreationPlan::Problem::NotAbsolute);
    EXPECT_TRUE(PathRules::PlanFolderCreation("/").folders.empty());
}

TEST(PathRules, AppFolderNames)
{
    EXPECT_EQ(PathRules::ExecutableBaseName("/opt/x/My Game.exe"), "My Game");
    EXPECT_EQ(PathRules::AppFolderNameFrom("My Game"), "MyGame");
    // Separators turn into '_', while dots, colons, tabs and asterisks are dropped, as is the
    // space in the line above.
    EXPECT_EQ(PathRules::AppFolderNameFrom("a/b\\c.d:e\tf*g"), "a_b_cdefg");
    // Cut at 30 characters, not bytes: 31 two-byte characters keep 30.
    std::string longName;
    for (int i = 0; i < 31; ++i) longName += "\xC3\xA9";
    // 62 bytes go in and 60 come out; a cut at 30 bytes would have left only 15 characters.
    EXPECT_EQ(PathRules::AppFolderNameFrom(longName).size(), 60u);
    EXPECT_EQ(PathRules::StoredAppName("a/b"), "a_b");
    // Here dots and colons become '_' too, where AppFolderNameFrom drops them.
    EXPECT_EQ(PathRules::StoredAppName("x.y:z\\w"), "x_y_z_w");
    EXPECT_EQ(PathRules::AppNameFolderFrom("a_b c.d"), "a_bcd");
    EXPECT_EQ(PathRules::FolderOf("/opt/x/game"), "/opt/x/");
}

// Lexically resolves a path below root; false when any step climbs above it.
bool StaysBelow(const std::string& root, const std::string& path)
{
    // The plain prefix test relies on root ending in '/'; without it "/w/app2" would pass as lying
    // below "/w/app".
    if (path.compare(0, root.size(), root) != 0) return false;
    int depth = 0;
    size_t start = root.size();
    // The bound includes size() so that a path ending in '/' gets one last, empty part, which
    // changes nothing and ends the loop.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        if (part == "..") {
            // Fails at the first step above root, even if later parts would lead back in:
            // "a/../../app" counts 1, 0, -1.
            if (--depth < 0) return false;
        } else if (!part.empty() && part != ".") {
            // Empty parts and "." must not add depth, or "a//../.." would seem to stay inside.
            ++depth;
        }
        start = end + 1;
    }
    return true;
}

// Random names made of the pieces that matter to the rules, mapped under
// random current folders: no mapped path may leave the write folder.
TEST(PathRules, PropertyNoMappedNameEscapesTheRoot)
{
    const std::vector<std::string> pieces = {"..", ".", "/", "\\", "a", "b.txt", ":", "raw:",
                                             "...", "../", "..\\", "/..", " ", "C:", "~"};
    // The fixed seed makes a failure repeatable. The engine's sequence is set by the standard, and
    // taking it with % avoids distributions, whose results differ between libraries.
    std::mt19937 random(20240611);
    const std::string root = "/home/u/.local/share/ZNTApps/app/";
    auto randomText = [&](int maxPieces) {
        std::string text;
        // Gives 0 to maxPieces - 1 pieces, so empty names and empty folder changes are tried as
        // well.
        int count = static_cast<int>(random() % maxPieces);
        for (int i = 0; i < count; ++i) text += pieces[random() % pieces.size()];
        return text;
    };
    for (int round = 0; round < 200000; ++round) {
        std::string current;
        // The results are ignored on purpose: a refused change leaves the folder as it was, which
        // is a valid starting point too.
        for (int step = 0; step < 3; ++step) PathRules::ChangeFolder(current, randomText(4));
        // Checking the folder before it is used tells a fault in ChangeFolder from one in
        // MapRelativeName.
        ASSERT_TRUE(StaysBelow(root, root + current)) << "current folder " << current;
        std::string name = randomText(8);
        std::string mapped = PathRules::MapRelativeName(root, current, name);
        ASSERT_TRUE(StaysBelow(root, mapped)) << "name \"" << name << "\" in \"" << current
                                              << "\" mapped to " << mapped;
    }
}

}  // namespace
