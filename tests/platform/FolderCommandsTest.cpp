/*
 * Exercises the engine's folder and file commands, through the alias E, on real directories:
 * placing the roots, moving the current folder, creating, listing and deleting entries, files held
 * under IDs, and snapshots of raw folders. The paths and the file registry are static members of
 * EngineCommands, so the order of calls within a test matters: SetFolder and SetAppName change
 * where later relative names land. Error texts are compared word for word through LastError, and
 * PlatformFolders supplies the folders and helpers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/base/IdRegistry.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/File.h"
#include "tests/platform/PlatformFolders.h"
#include "tests/support/PrivateEnvironment.h"

namespace {

using E = EngineCommands;
using zntest::PlatformFolders;
namespace fs = std::filesystem;

// Empty on purpose: it gives the tests a suite name, with the set-up taken from the base class.
class FolderCommands : public PlatformFolders {};

// Gives a std::string, so that comparisons go by content and not by pointer.
std::string Text(const Utf8String& text)
{
    return text.TextOrEmpty();
}

TEST_F(FolderCommands, StartUpPlacesBothFolders)
{
    EXPECT_EQ(Text(E::readPath), ReadFolder());
    EXPECT_EQ(Text(E::writePath), WriteFolder());
    EXPECT_TRUE(IsFolder(WriteFolder()));
    // The folder name has no space where the app name has one.
    EXPECT_EQ(Text(E::appFolderName), "MyGame");
    EXPECT_EQ(Text(E::appName), "My Game");
    EXPECT_EQ(Take(E::GetWritePath()), WriteFolder());
    EXPECT_EQ(Take(E::GetReadPath()), ReadFolder());
    EXPECT_EQ(Take(E::GetAppName()), "My Game");
}

TEST_F(FolderCommands, CompanyNameAddsAFolderLevel)
{
    E::companyName.SetStr("Orchard");
    // SetStr only stores the company name. The write path has to be built again before the new
    // level shows up in it and on disk.
    E::PlatformCreateWritePath();
    EXPECT_EQ(Text(E::writePath), zntest::TestRoot() + "/home/.local/share/ZNTApps/Orchard/MyGame/");
    EXPECT_TRUE(IsFolder(Text(E::writePath)));
}

TEST_F(FolderCommands, SetAppNameMovesIntoItsOwnFolderAndRestoreReturns)
{
    // A slash would add a folder level, so it becomes an underscore and the app gets one folder,
    // a_b, below the first write folder. The current folder ends up as media/, which exists on
    // disk as well.
    E::SetAppName("a/b");
    EXPECT_EQ(Text(E::appName), "a_b");
    EXPECT_EQ(Text(E::writePath), WriteFolder() + "a_b/");
    EXPECT_EQ(Take(E::GetFolder()), "media/");
    EXPECT_TRUE(IsFolder(WriteFolder() + "a_b/media"));

    // This puts back the write path alone: the app name is still a_b in the last check.
    E::PlatformRestoreWritePath();
    EXPECT_EQ(Text(E::writePath), WriteFolder());

    E::SetAppName("");
    EXPECT_EQ(LastError(), "Failed to set app name, must have a length greater than 0.");
    EXPECT_EQ(Text(E::appName), "a_b");
}

TEST_F(FolderCommands, SetFolderMovesWithinTheRoots)
{
    // Relative names add to the current folder. After sub, the name x\y gives sub/x/y/, with the
    // backslash turned and a slash put at the end.
    EXPECT_EQ(E::SetFolder("sub"), 1);
    EXPECT_EQ(E::SetFolder("x\\y"), 1);
    EXPECT_EQ(Take(E::GetFolder()), "sub/x/y/");
    // A bare .. is allowed and goes up one level, whereas ../x below is refused and leaves the
    // folder as it was.
    EXPECT_EQ(E::SetFolder(".."), 1);
    EXPECT_EQ(Take(E::GetFolderCopy()), "sub/x/");
    EXPECT_TRUE(NoErrors());

    EXPECT_EQ(E::SetFolder("../x"), 0);
    EXPECT_EQ(LastError(), "Invalid path for SetFolder, must not traverse backwards up the directory tree using ../");
    EXPECT_EQ(E::SetFolder("C:/x"), 0);
    EXPECT_EQ(LastError(), "Invalid path for SetFolder, must be a relative path");
    EXPECT_EQ(Take(E::GetFolder()), "sub/x/");

    // A leading slash starts again from the top instead of adding to sub/x/, and null goes back to
    // the top itself.
    EXPECT_EQ(E::SetFolder("/top"), 1);
    EXPECT_EQ(Take(E::GetFolder()), "top/");
    EXPECT_EQ(E::SetFolder(nullptr), 1);
    EXPECT_EQ(Take(E::GetFolder()), "");
}

TEST_F(FolderCommands, WriteNamesNeverLeaveTheWriteFolder)
{
    E::SetFolder("media");
    // The write folder ends in a slash, so the first parent_path only strips that and the second
    // gives the folder above it.
    const std::string outside = fs::path(WriteFolder()).parent_path().parent_path().string();
    // Lists the folder above before and after the writes; an entry that escaped into it would make
    // the two sets differ.
    const std::set<fs::path> before{fs::directory_iterator(outside), fs::directory_iterator()};

    cFile file;
    // The step up is dropped, not followed, so the file lands in the current folder, media.
    ASSERT_TRUE(file.OpenToWrite("../x.txt"));
    file.Close();
    EXPECT_TRUE(IsFile(WriteFolder() + "media/x.txt"));

    // A leading slash skips media and starts at the top of the write folder.
    ASSERT_TRUE(file.OpenToWrite("/save.dat"));
    file.Close();
    EXPECT_TRUE(IsFile(WriteFolder() + "save.dat"));

    ASSERT_TRUE(file.OpenToWrite("/etc/owned.txt"));  // absolute without raw: stays inside
    file.Close();
    EXPECT_TRUE(IsFile(WriteFolder() + "etc/owned.txt"));

    // Names that climb and name a folder fail to open instead of escaping.
    E::SetFolder("");
    // The last name goes two levels down and three up, so a check of its first part alone would
    // not catch it.
    for (const char* name : {"..", "/..", "x/..", "../", "..\\", "a/b/../../.."}) {
        EXPECT_FALSE(file.OpenToWrite(name)) << name;
    }
    const std::set<fs::path> after{fs::directory_iterator(outside), fs::directory_iterator()};
    EXPECT_EQ(before, after);

    // Reading a climbing name finds nothing.
    E::SetFolder("media");
    // Clears the errors of the failed opens above. The read then fails although media/x.txt exists
    // by now, because reading does not drop the step up as writing does.
    TakeErrors();
    EXPECT_FALSE(file.OpenToRead("../x.txt"));
    EXPECT_EQ(LastError(), "Could not find file ../x.txt");
}

TEST_F(FolderCommands, MakeAndDeleteFolders)
{
    // Without raw: the argument is a single folder name, not a path, so deeper folders are reached
    // through SetFolder first.
    EXPECT_EQ(E::MakeFolder("a/b"), 0);
    EXPECT_EQ(LastError(), "Invalid folder name for MakeFolder, it must not contain the special characters / : \\ ..");
    EXPECT_EQ(E::MakeFolder(".."), 0);
    EXPECT_EQ(E::MakeFolder(""), 0);

    E::SetFolder("deep/er");
    EXPECT_EQ(E::MakeFolder("leaf"), 1);
    EXPECT_TRUE(IsFolder(WriteFolder() + "deep/er/leaf"));
    E::DeleteFolder("leaf");
    EXPECT_FALSE(IsFolder(WriteFolder() + "deep/er/leaf"));

    // With raw: an absolute path is accepted, and the missing parents p and q are made too.
    // Deleting the same path removes just the last level, r.
    const std::string raw = "raw:" + Scratch() + "/p/q/r";
    EXPECT_EQ(E::MakeFolder(raw.c_str()), 1);
    EXPECT_TRUE(IsFolder(Scratch() + "/p/q/r"));
    E::DeleteFolder(raw.c_str());
    EXPECT_FALSE(IsFolder(Scratch() + "/p/q/r"));
    EXPECT_TRUE(IsFolder(Scratch() + "/p/q"));

    E::DeleteFolder("x:y");
    EXPECT_EQ(LastError(), "Invalid folder name for DeleteFolder, it must not contain the special characters / : \\ ..");

    // A read-folder folder is never removed.
    fs::create_directories(ReadFolder() + "deep/er/shipped");
    // The name matches the current folder deep/er, but the folder lies under the read root, so
    // nothing is removed.
    E::DeleteFolder("shipped");
    EXPECT_TRUE(IsFolder(ReadFolder() + "deep/er/shipped"));
}

TEST_F(FolderCommands, CreatePathRules)
{
    const std::string base = Scratch();
    // The whole path is checked before any folder is made, so the empty name in the middle leaves
    // no /a behind.
    EXPECT_EQ(E::PlatformCreatePath((base + "/a//b.txt").c_str()), 0);
    EXPECT_EQ(LastError(), "Invalid path \"" + base + "/a//b.txt\", folder names must have at least one character");
    EXPECT_FALSE(IsFolder(base + "/a"));

    // Only the part up to the last slash is created. What follows counts as a file name, so a is
    // made and b is not.
    EXPECT_EQ(E::PlatformCreatePath((base + "/a/b").c_str()), 1);
    EXPECT_TRUE(IsFolder(base + "/a"));
    EXPECT_FALSE(fs::exists(base + "/a/b"));

    EXPECT_EQ(E::PlatformCreatePath("relative/x/"), 0);
    EXPECT_EQ(LastError(), "Invalid path \"relative/x/\", must be absolute");
    EXPECT_EQ(E::PlatformCreatePath(""), 0);

    PutFile(base + "/file", "f");  // an existing file counts as present...
    // The folder part here is just /file, which is present. The next path needs /file/x as a
    // folder, and that cannot be made inside a file.
    EXPECT_EQ(E::PlatformCreatePath((base + "/file/x").c_str()), 1);
    EXPECT_EQ(E::PlatformCreatePath((base + "/file/x/y").c_str()), 0);  // ...but cannot hold folders
    EXPECT_EQ(LastError(), "Failed to create path \"" + base +
                               "/file/x\", the app may not have permission to create it");

    // The result is 1 for a folder, 2 for a file and 0 when nothing is there.
    EXPECT_EQ(E::PlatformFolderExists(base.c_str()), 1);
    EXPECT_EQ(E::PlatformFolderExists((base + "/file").c_str()), 2);
    EXPECT_EQ(E::PlatformFolderExists((base + "/none").c_str()), 0);
}

TEST_F(FolderCommands, ListingMergesReadAndWriteFolders)
{
    PutFile(ReadFolder() + "a.txt", "r");
    PutFile(WriteFolder() + "a.txt", "w");
    PutFile(WriteFolder() + "b.txt", "w");
    fs::create_directories(ReadFolder() + "shipped");
    fs::create_directories(WriteFolder() + "saves");

    // Mode 0 lists the read folder, 1 the write folder and 2 both. a.txt is in both and counts
    // once, so the merged count is 2, not 3; leaving out the argument gives the same.
    EXPECT_EQ(E::GetFileCount(0), 1);
    EXPECT_EQ(E::GetFileCount(1), 2);
    EXPECT_EQ(E::GetFileCount(2), 2);
    EXPECT_EQ(E::GetFileCount(), 2);
    EXPECT_EQ(Take(E::GetFirstFile(2)), "b.txt");  // write-only entries first
    EXPECT_EQ(Take(E::GetNextFile()), "a.txt");
    EXPECT_EQ(Take(E::GetNextFile()), "");
    EXPECT_EQ(Take(E::GetNextFile()), "");         // the walk stays ended

    // GetFirstFile starts a new walk and sets the mode that GetNextFile goes on with, so b.txt
    // does not turn up here.
    EXPECT_EQ(Take(E::GetFirstFile(0)), "a.txt");
    EXPECT_EQ(Take(E::GetNextFile()), "");

    EXPECT_EQ(E::GetFolderCount(0), 1);
    EXPECT_EQ(E::GetFolderCount(1), 1);
    EXPECT_EQ(E::GetFolderCount(), 2);
    // Folders follow the same order as files: saves is in the write folder only, so it comes
    // before shipped.
    EXPECT_EQ(Take(E::GetFirstFolder()), "saves");
    EXPECT_EQ(Take(E::GetNextFolder()), "shipped");
    EXPECT_EQ(Take(E::GetNextFolder()), "");

    // A new file marks the listing stale; the next count sees it.
    cFile file;
    ASSERT_TRUE(file.OpenToWrite("c.txt"));
    file.Close();
    EXPECT_EQ(E::GetFileCount(1), 3);

    // The listing follows the current folder.
    PutFile(WriteFolder() + "media/m.png", "m");
    E::SetFolder("media");
    EXPECT_EQ(E::GetFileCount(), 1);
    EXPECT_EQ(Take(E::GetFirstFile()), "m.png");
    // saves and shipped lie at the top, not in media.
    EXPECT_EQ(E::GetFolderCount(), 0);
    EXPECT_EQ(Take(E::GetFirstFolder()), "");
}

TEST_F(FolderCommands, DeleteFileTouchesOnlyRawAndWriteFiles)
{
    PutFile(ReadFolder() + "shipped.txt", "r");
    // The file exists in the read folder alone. Deleting it does nothing and is not an error.
    E::DeleteFile("shipped.txt");
    EXPECT_TRUE(IsFile(ReadFolder() + "shipped.txt"));
    EXPECT_TRUE(NoErrors());

    PutFile(WriteFolder() + "save.txt", "w");
    E::DeleteFile("save.txt");
    EXPECT_FALSE(fs::exists(WriteFolder() + "save.txt"));

    PutFile(Scratch() + "/raw.txt", "r");
    E::DeleteFile(("raw:" + Scratch() + "/raw.txt").c_str());
    EXPECT_FALSE(fs::exists(Scratch() + "/raw.txt"));

    fs::create_directories(WriteFolder() + "keep");
    E::DeleteFile("keep");  // folders are never deleted as files
    EXPECT_TRUE(IsFolder(WriteFolder() + "keep"));

    E::DeleteFile("keep/");
    EXPECT_EQ(LastError(), "Invalid path for DeleteFile file, must not end in a forward or backward slash");
    // The shipped file is still found both by its raw path and by its relative name, which falls
    // back to the read folder.
    EXPECT_EQ(E::GetFileExists(("raw:" + ReadFolder() + "shipped.txt").c_str()), 1);
    EXPECT_EQ(E::GetFileExists("shipped.txt"), 1);
    EXPECT_EQ(E::GetFileExists("save.txt"), 0);
}

TEST_F(FolderCommands, FilesUnderIDs)
{
    E::OpenToWrite(5, "ids.bin");
    ASSERT_EQ(E::FileIsOpen(5), 1);
    E::WriteInteger(5, 42);
    E::WriteString(5, "hi");
    E::WriteLine(5, "line");
    E::WriteLengthPrefixedString(5, "lp");
    E::WriteFloat(5, 0.5f);
    E::WriteByte(5, 7);
    // A null text reports an error and writes nothing, not even the closing zero byte, which keeps
    // the size below at 24.
    E::WriteString(5, nullptr);
    EXPECT_EQ(LastError(), "Failed to write string, the string has not been assigned a value");
    E::WriteLine(5, nullptr);
    EXPECT_EQ(LastError(), "Failed to write line, the string has not been assigned a value");
    E::CloseFile(5);
    EXPECT_EQ(E::FileIsOpen(5), 0);
    EXPECT_EQ(LastError(), "File 5 does not exist");

    const uint32_t id = E::OpenToRead("ids.bin");
    // Without an ID in the call, the engine picks one and returns it.
    EXPECT_EQ(id, 100001u);
    // 4 bytes for the integer, 3 for hi and its zero, 6 for line with CR and LF, 6 for lp with its
    // four-byte length, 4 for the float and 1 for the byte make 24.
    EXPECT_EQ(E::GetFileSize(id), 24u);
    EXPECT_EQ(E::ReadInteger(id), 42);
    EXPECT_EQ(Take(E::ReadString(id)), "hi");
    EXPECT_EQ(Take(E::ReadLine(id)), "line");
    EXPECT_EQ(Take(E::ReadLengthPrefixedString(id)), "lp");
    EXPECT_EQ(E::ReadFloat(id), 0.5f);
    // All but the last byte has been read: 24 less 1.
    EXPECT_EQ(E::GetFilePos(id), 23);
    EXPECT_EQ(E::ReadByte(id), 7);
    EXPECT_EQ(E::FileEOF(id), 0);
    EXPECT_EQ(E::ReadByte(id), 0);
    EXPECT_EQ(E::FileEOF(id), 1);
    E::SetFilePos(id, 0);
    EXPECT_EQ(E::ReadInteger(id), 42);

    // A taken ID keeps its file untouched.
    E::OpenToRead(id, "other.bin");
    EXPECT_EQ(LastError(), "Failed to open file for reading, File 100001 already exists");
    // Still 4, the position after the integer was read a second time, so the refused open did not
    // disturb the file.
    EXPECT_EQ(E::GetFilePos(id), 4);
    // 0 is what an open without an ID returns on failure, so it is not accepted as an ID.
    E::OpenToWrite(0, "x.bin");
    EXPECT_EQ(LastError(), "Failed to open file for writing, ID must be greater than 0");
    E::OpenToRead(0u, "ids.bin");
    EXPECT_EQ(LastError(), "Failed to open file for reading, ID must be greater than 0");

    // A failed open keeps nothing under the ID.
    EXPECT_EQ(E::OpenToRead("missing.bin"), 0u);
    EXPECT_EQ(LastError(), "Could not find file missing.bin");
    // Nothing is stored under 9, so the calls below report the end of the file, an empty text and
    // 0.
    E::OpenToRead(9, "missing.bin");
    TakeErrors();
    EXPECT_EQ(E::FileEOF(9), 1);
    EXPECT_EQ(LastError(), "File 9 does not exist");
    EXPECT_EQ(Take(E::ReadString(9)), "");
    EXPECT_EQ(E::ReadInteger(9), 0);

    // Reading text from a file opened for writing gives the empty text.
    const uint32_t writer = E::OpenToWrite("w.bin", 0);
    EXPECT_EQ(Take(E::ReadString(writer)), "");
    EXPECT_EQ(LastError(), "Cannot read from file opened for writing");
    // The files under id and writer are still open here, and the registry must end up empty all
    // the same.
    E::DeleteAllFiles();
    EXPECT_EQ(E::fileRegistry.GetCount(), 0u);
}

TEST_F(FolderCommands, RawFolderSnapshots)
{
    EXPECT_EQ(E::OpenRawFolder("rel"), 0u);
    EXPECT_EQ(LastError(), "Failed to open folder \"rel\", it must be an absolute path");
    // Given without raw:, an absolute path is accepted too; this one is refused because the folder
    // does not exist.
    const std::string missing = Scratch() + "/missing";
    EXPECT_EQ(E::OpenRawFolder(missing.c_str()), 0u);
    EXPECT_EQ(LastError(), "Failed to find files in folder \"" + missing +
                               "\", the app may not have permission to access it");

    PutFile(Scratch() + "/f1", "1");
    PutFile(Scratch() + "/f2", "2");
    fs::create_directories(Scratch() + "/d1");
    const uint32_t id = E::OpenRawFolder(("raw:" + Scratch()).c_str());
    ASSERT_NE(id, 0u);
    EXPECT_EQ(E::GetRawFolderNumFiles(id), 2);
    EXPECT_EQ(E::GetRawFolderNumFolders(id), 1);
    // The order of the entries is not fixed, so the names are compared as a set.
    std::set<std::string> files = {Take(E::GetRawFolderFileName(id, 0)), Take(E::GetRawFolderFileName(id, 1))};
    EXPECT_EQ(files, (std::set<std::string>{"f1", "f2"}));
    EXPECT_EQ(Take(E::GetRawFolderFolderName(id, 0)), "d1");
    // Valid indexes are 0 and 1 here. One below and one above give the empty text.
    EXPECT_EQ(Take(E::GetRawFolderFileName(id, -1)), "");
    EXPECT_EQ(Take(E::GetRawFolderFileName(id, 2)), "");

    // A snapshot: later changes are not seen.
    PutFile(Scratch() + "/f3", "3");
    EXPECT_EQ(E::GetRawFolderNumFiles(id), 2);

    E::CloseRawFolder(id);
    // After closing, the ID is unknown: counts are 0, names are empty and an error names the ID.
    EXPECT_EQ(E::GetRawFolderNumFiles(id), 0);
    EXPECT_EQ(LastError(), "Folder " + std::to_string(id) + " does not exist");
    EXPECT_EQ(Take(E::GetRawFolderFolderName(id, 0)), "");
}

TEST_F(FolderCommands, DrivesAndPathHelpers)
{
    // The single drive is the root folder, at index 0; other indexes give the empty text.
    EXPECT_EQ(E::GetDrivesCount(), 1);
    EXPECT_EQ(Take(E::GetDriveName(0)), "/");
    EXPECT_EQ(Take(E::GetDriveName(1)), "");
    EXPECT_EQ(Take(E::GetDriveName(-1)), "");

    EXPECT_EQ(E::IsAbsolutePath("/x"), 1);
    EXPECT_EQ(E::IsAbsolutePath("raw:/x"), 1);
    EXPECT_EQ(E::IsAbsolutePath("x/y"), 0);
    // Null counts as not absolute.
    EXPECT_EQ(E::IsAbsolutePath(nullptr), 0);

    // The slash at the end of the first part and the one at the start of the second become one.
    EXPECT_EQ(Take(E::JoinPaths("C:/a/", "/b")), "C:/a/b");
    EXPECT_EQ(Take(E::JoinPaths("a", "b")), "a/b");
    // The first .. cancels a, and the second has nothing left to cancel and stays, giving ../x. An
    // absolute path cannot go above its root, so /.. is just /.
    EXPECT_EQ(Take(E::SimplifyPath("a/../../x")), "../x");
    EXPECT_EQ(Take(E::SimplifyPath("/..")), "/");
    EXPECT_EQ(Take(E::SimplifyPath("")), "");
    EXPECT_EQ(Take(E::SimplifyPath(nullptr)), "");
    // Placed before the failing cases, to show that empty and null paths are not errors.
    EXPECT_TRUE(NoErrors());
    EXPECT_EQ(Take(E::SimplifyPath("raw:a//b")), "");
    EXPECT_EQ(LastError(), "Invalid path \"a//b\", folder names must have at least one character");
    EXPECT_EQ(Take(E::JoinPaths("raw:/", "/x")), "raw:/x");
    // Only one slash is dropped at the seam, so the joined path is /a//x, and its empty folder
    // name is refused.
    EXPECT_EQ(Take(E::JoinPaths("raw:/a", "//x")), "");
    EXPECT_EQ(LastError(), "Invalid path \"/a//x\", folder names must have at least one character");
}

TEST_F(FolderCommands, DocumentsFolderIsInsideTheTestHome)
{
    // The home folder lies below the test root, so the documents folder of the real user is not
    // involved.
    const std::string documents = Take(E::GetDocumentsPath());
    EXPECT_EQ(documents, zntest::TestRoot() + "/home/Documents");
    EXPECT_TRUE(IsFolder(documents));
}

}  // namespace
