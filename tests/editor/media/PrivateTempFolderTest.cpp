// The private folder for a sprite-sheet frame's passing file: made anew
// with a unique name, for this user only, and gone with everything in it.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "editor/media/PrivateTempFolder.h"
#include "tests/editor/EditorFiles.h"
#include "tests/support/PrivateEnvironment.h"

namespace fs = std::filesystem;

namespace {

TEST(PrivateTempFolder, IsUniqueOwnedByThisUserAndGoesWithItsFiles)
{
    fs::path first;
    {
        cPrivateTempFolder folder;
        ASSERT_TRUE(folder.IsOk());
        first = fs::path(folder.GetPath().utf8_string());
        EXPECT_EQ(first.parent_path(), fs::path(zntest::TestRoot()) / "tmp");
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(first)));
        EXPECT_EQ(fs::status(first).permissions() & fs::perms::all, fs::perms::owner_all);

        cPrivateTempFolder second;
        ASSERT_TRUE(second.IsOk());
        EXPECT_NE(second.GetPath(), folder.GetPath());

        std::set<wxString> names;
        for (int i = 0; i < 5; ++i)
            names.insert(folder.NewFilePath(".png"));
        EXPECT_EQ(names.size(), 5u);
        for (const wxString& name : names) {
            EXPECT_TRUE(name.StartsWith(folder.GetPath() + "/"));
            EXPECT_TRUE(name.EndsWith(".png"));
        }
        zntest::WriteFile(fs::path(names.begin()->utf8_string()), "left behind");
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(first)));
}

}  // namespace
