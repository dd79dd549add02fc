/*
 * Checks two services of the Linux platform layer: finding an installed font's file by name, and
 * walking a folder tree. The font tests ask the real system, so the DejaVu fonts must be
 * installed. The walk builds a small tree under the test root and records the order in which paths
 * are reported.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/linux/PosixFiles.h"
#include "tests/support/PrivateEnvironment.h"

namespace {

using E = EngineCommands;
namespace fs = std::filesystem;

TEST(SystemFont, FileNameAndFaceNameFindTheSameFont)
{
    Utf8String byFile, byFace;
    // The file found is spelled without the blank, so a name with an extension is not simply
    // matched against file names.
    ASSERT_EQ(E::PlatformFindSystemFont(Utf8String("DejaVu Sans.ttf"), byFile), 1);
    ASSERT_EQ(E::PlatformFindSystemFont(Utf8String("DejaVu Sans"), byFace), 1);
    EXPECT_STREQ(byFile.TextOrEmpty(), byFace.TextOrEmpty());
    EXPECT_EQ(fs::path(byFile.TextOrEmpty()).filename(), "DejaVuSans.ttf");
    EXPECT_TRUE(fs::is_regular_file(byFile.TextOrEmpty()));

    // A full face name picks that face, not the family's regular one.
    Utf8String bold;
    ASSERT_EQ(E::PlatformFindSystemFont(Utf8String("DejaVu Sans Bold"), bold), 1);
    EXPECT_EQ(fs::path(bold.TextOrEmpty()).filename(), "DejaVuSans-Bold.ttf");
}

TEST(SystemFont, CaseMustMatchAndMissesLeaveThePathAlone)
{
    // Filled beforehand, so that a failed search that clears or changes the path is noticed.
    Utf8String path("untouched");
    // Differs from the installed face only in its capitals.
    EXPECT_EQ(E::PlatformFindSystemFont(Utf8String("dejavu sans"), path), 0);
    EXPECT_EQ(E::PlatformFindSystemFont(Utf8String("No Such Face Anywhere"), path), 0);
    EXPECT_EQ(E::PlatformFindSystemFont(Utf8String(""), path), 0);
    EXPECT_STREQ(path.TextOrEmpty(), "untouched");
}

TEST(FolderWalk, VisitsEveryEntryFolderAfterItsContents)
{
    const std::string root = zntest::TestRoot() + "/walk";
    fs::create_directories(root + "/a/b");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before the walk.
    std::ofstream(root + "/a/b/f1") << "1";
    std::ofstream(root + "/a/f2") << "2";
    std::ofstream(root + "/f3") << "3";

    std::vector<std::string> visited;
    ASSERT_TRUE(PosixFiles::WalkFolder(root, [&](const std::string& path) { visited.push_back(path); }));
    // Gives the index of the visit, or the list's size if the path was never visited.
    auto position = [&](const std::string& path) {
        return std::find(visited.begin(), visited.end(), root + path) - visited.begin();
    };
    // Three files and the folders a and a/b; the root itself is not part of the expected set.
    ASSERT_EQ(visited.size(), 5u);
    // Contents come before their folder, the order that deleting a tree needs, since a folder must
    // be empty to be removed.
    EXPECT_LT(position("/a/b/f1"), position("/a/b"));
    EXPECT_LT(position("/a/b"), position("/a"));
    EXPECT_LT(position("/a/f2"), position("/a"));
    // Nothing is ordered against f3, so this only shows that it was visited.
    EXPECT_LT(position("/f3"), static_cast<long>(visited.size()));
    EXPECT_FALSE(PosixFiles::WalkFolder(root + "/missing", [](const std::string&) {}));

    // The command walks without touching the process's current directory.
    const fs::path before = fs::current_path();
    E::PlatformWalkFolder(root.c_str());
    EXPECT_EQ(fs::current_path(), before);
}

}  // namespace
