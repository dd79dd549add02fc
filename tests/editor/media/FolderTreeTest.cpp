// Copying a folder's content into another folder, and removing a folder
// with everything in it: the logged texts, the refusals, and links.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/log.h>

#include "editor/media/Misc.h"
#include "tests/editor/EditorFiles.h"
#include "tests/support/PrivateEnvironment.h"

namespace fs = std::filesystem;

namespace {

// Runs wxCopyDir() and RemDirRF() on real files and checks three things: the returned value, what
// is left on disk, and the exact error texts. A recording log target stands in for the active one
// during each test, and Errors() picks the error records out of it. Each test works in a folder
// named after itself, emptied at the start.
class RecordedLog : public wxLog {
public:
    struct Record {
        wxLogLevel level;
        std::string text;
        std::string file;
        std::string function;
    };
    std::vector<Record> records;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo& info) override
    {
        // The file and function names may be null pointers, from which a std::string must not be
        // built, so they become empty strings.
        records.push_back({level, message.utf8_string(), info.filename ? info.filename : "", info.func ? info.func : ""});
    }
};

class FolderTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = fs::path(zntest::TestRoot()) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Leftovers of an earlier run would change the results, as the copy keeps files that are
        // already there.
        fs::remove_all(root);
        fs::create_directories(root);
        log = new RecordedLog;
        // SetActiveTarget() hands back the former target without deleting it, so it is kept for
        // TearDown().
        previous = wxLog::SetActiveTarget(log);
    }
    // Putting the former target back returns the recording one, which is deleted here; log must
    // not be used afterwards.
    void TearDown() override { delete wxLog::SetActiveTarget(previous); }

    // The error texts logged, in order.
    std::vector<std::string> Errors() const
    {
        std::vector<std::string> texts;
        for (const auto& record : log->records)
            if (record.level == wxLOG_Error)
                texts.push_back(record.text);
        return texts;
    }

    static wxString Wx(const fs::path& path) { return wxString::FromUTF8(path.string()); }

    fs::path root;
    RecordedLog* log = nullptr;
    wxLog* previous = nullptr;
};

TEST_F(FolderTree, CopyAddsMissingFilesAndFoldersAndKeepsWhatIsThere)
{
    const fs::path source = root / "source";
    const fs::path destination = root / "media";
    zntest::WriteFile(source / "ship.png", "new ship");
    zntest::WriteFile(source / "sound.wav", "sound");
    zntest::WriteFile(source / ".hidden", "hidden");
    zntest::WriteFile(source / "levels/one.png", "one");
    fs::create_directories(source / "levels/empty");
    // The same name with other content shows that an existing file is kept, and that skipping it
    // still counts as success.
    zntest::WriteFile(destination / "ship.png", "old ship");

    EXPECT_TRUE(wxCopyDir(Wx(source), Wx(destination)));
    EXPECT_EQ(zntest::ReadFile(destination / "ship.png"), "old ship");
    EXPECT_EQ(zntest::ReadFile(destination / "sound.wav"), "sound");
    EXPECT_EQ(zntest::ReadFile(destination / ".hidden"), "hidden");
    EXPECT_EQ(zntest::ReadFile(destination / "levels/one.png"), "one");
    EXPECT_TRUE(fs::is_directory(destination / "levels/empty"));
    // The content of the source is copied, not the folder itself.
    EXPECT_FALSE(fs::exists(destination / "source"));
    EXPECT_TRUE(Errors().empty());

    // Onto itself: everything is there already.
    EXPECT_TRUE(wxCopyDir(Wx(destination) + "/", Wx(destination)));
    EXPECT_EQ(zntest::ReadFile(destination / "ship.png"), "old ship");
    EXPECT_TRUE(Errors().empty());

    // A destination that does not exist yet is made with its parents.
    EXPECT_TRUE(wxCopyDir(Wx(source), Wx(root / "new/deeper")));
    EXPECT_EQ(zntest::ReadFile(root / "new/deeper/levels/one.png"), "one");
}

TEST_F(FolderTree, CopyFailuresAreLoggedAndReported)
{
    EXPECT_FALSE(wxCopyDir(Wx(root / "missing"), Wx(root / "out")));
    ASSERT_EQ(Errors().size(), 1u);
    // The path was passed without a slash at its end, but the message shows it with one.
    EXPECT_EQ(Errors()[0], (root / "missing").string() + "/ does not exist!\r\nCan not copy directory");
    EXPECT_EQ(log->records.back().function, "wxCopyDir");
    // Just a part of the name is compared, because the recorded path depends on how the program
    // was built.
    EXPECT_NE(log->records.back().file.find("Misc"), std::string::npos);

    zntest::WriteFile(root / "source/a.png", "a");
    // A plain file used as a parent makes it impossible to create the destination.
    zntest::WriteFile(root / "plain file", "not a folder");
    EXPECT_FALSE(wxCopyDir(Wx(root / "source"), Wx(root / "plain file/inside")));
    EXPECT_EQ(Errors().back(), (root / "plain file/inside").string() + "/ could not be created!");

    // A file that cannot be written stops the copy of that folder.
    fs::create_directories(root / "blocked/a.png");
    // A folder named a.png stands where the file should go. Unlike an existing file, it is an
    // error and is not skipped.
    EXPECT_FALSE(wxCopyDir(Wx(root / "source"), Wx(root / "blocked")));
    EXPECT_EQ(Errors().back(),
              "Could not copy " + (root / "source/a.png").string() + " to " + (root / "blocked/a.png").string() + " !");
}

TEST_F(FolderTree, AFailedSubFolderCopyMakesTheWholeCopyFail)
{
    zntest::WriteFile(root / "source/sub/a.png", "a");
    zntest::WriteFile(root / "source/top.png", "top");
    fs::create_directories(root / "media/sub/a.png");
    EXPECT_FALSE(wxCopyDir(Wx(root / "source"), Wx(root / "media")));
    // The rest is still copied.
    EXPECT_EQ(zntest::ReadFile(root / "media/top.png"), "top");
    // The failure inside sub must be logged once, not again by the level above it; other errors
    // may stand beside it.
    const std::vector<std::string> errors = Errors();
    EXPECT_EQ(std::count(errors.begin(), errors.end(),
                         "Could not copy " + (root / "source/sub/a.png").string() + " to " +
                             (root / "media/sub/a.png").string() + " !"),
              1);
}

TEST_F(FolderTree, RemovalRefusesPossibleRootFolders)
{
    // The refused paths are at most three characters long, with "/ab" and "C:\" at that limit.
    for (const char* path : {"C:\\", "/", "/ab", "", "C:"}) {
        // Cleared for each path so that the single error and records[0] belong to the path being
        // tried.
        log->records.clear();
        EXPECT_FALSE(RemDirRF(path)) << path;
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_EQ(Errors()[0], std::string("You asked RemDirRF() to delete a possible root directory.  This is "
                                           "disabled by default.  If you really need to delete \"") +
                                   path + "\" please alter the RemDirRF() definition.");
        EXPECT_EQ(log->records[0].function, "RemDirRF");
    }
    EXPECT_TRUE(fs::exists("/bin"));

    // A longer path gets past the root check and fails with a different text.
    EXPECT_FALSE(RemDirRF(Wx(root / "missing")));
    EXPECT_EQ(Errors().back(), (root / "missing").string() + " does not exist.  Could not remove directory.");
}

TEST_F(FolderTree, RemovalTakesEverythingAndHiddenEntries)
{
    const fs::path folder = root / "media/levels";
    zntest::WriteFile(folder / "one.png", "1");
    // A hidden entry missed by the removal would leave the folder non-empty, and it could not be
    // deleted.
    zntest::WriteFile(folder / ".hidden", "h");
    zntest::WriteFile(folder / "deep/deeper/two.png", "2");
    fs::create_directories(folder / "empty");
    EXPECT_TRUE(RemDirRF(Wx(folder)));
    EXPECT_FALSE(fs::exists(folder));
    // The parent folder must stay.
    EXPECT_TRUE(fs::exists(root / "media"));
    EXPECT_TRUE(Errors().empty());

    zntest::WriteFile(root / "trailing/x.png", "x");
    EXPECT_TRUE(RemDirRF(Wx(root / "trailing") + "/"));
    EXPECT_FALSE(fs::exists(root / "trailing"));
}

TEST_F(FolderTree, RemovalNeverFollowsALink)
{
    const fs::path outside = root / "outside";
    zntest::WriteFile(outside / "keep.png", "keep");
    zntest::WriteFile(outside / "sub/keep2.png", "keep2");
    zntest::WriteFile(root / "lone.png", "lone");
    const fs::path media = root / "media";
    zntest::WriteFile(media / "own.png", "own");
    // A link to a folder is the risky case: a removal that descends into it would empty the folder
    // outside. The link to a file is checked as well.
    fs::create_directory_symlink(outside, media / "linked");
    fs::create_symlink(root / "lone.png", media / "lone link.png");

    EXPECT_TRUE(RemDirRF(Wx(media)));
    // symlink_status() looks at the entry itself, so a link left behind would be noticed even if
    // its target were gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(media)));
    EXPECT_EQ(zntest::ReadFile(outside / "keep.png"), "keep");
    EXPECT_EQ(zntest::ReadFile(outside / "sub/keep2.png"), "keep2");
    EXPECT_EQ(zntest::ReadFile(root / "lone.png"), "lone");

    // A link named itself goes as a link.
    fs::create_directory_symlink(outside, root / "link to outside");
    // Here the link is the argument itself: the link goes, and the folder it points to keeps its
    // files.
    EXPECT_TRUE(RemDirRF(Wx(root / "link to outside")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(root / "link to outside")));
    EXPECT_EQ(zntest::ReadFile(outside / "keep.png"), "keep");
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
