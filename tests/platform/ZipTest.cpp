/*
 * Tests the zip commands against minizip used directly: archives the engine writes are read back
 * with minizip, and archives built with minizip are extracted by the engine. An error shared by
 * the engine's writer and reader therefore cannot hide itself. PlatformFolders supplies the write
 * and scratch folders, the file helpers and the collected error messages. Tests that provoke
 * several errors in a row take the list between steps, so that an old message is not mistaken for
 * a new one.
 */
#include <gtest/gtest.h>

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "tests/platform/PlatformFolders.h"
#include "tests/support/PrivateEnvironment.h"

namespace {

using E = EngineCommands;
using zntest::PlatformFolders;
namespace fs = std::filesystem;

// Method and flag are the values recorded in the archive; data is the content after unpacking.
struct EntryInfo {
    int method;
    unsigned flag;
    std::string data;
};

// Reads every entry of an archive with minizip, for checking what we wrote.
std::map<std::string, EntryInfo> ReadArchive(const std::string& path)
{
    std::map<std::string, EntryInfo> entries;
    unzFile archive = unzOpen64(path.c_str());
    // A file that cannot be opened gives the same empty map as an archive without entries, so a
    // caller that cares must check for the file as well.
    if (!archive) return entries;
    for (int status = unzGoToFirstFile(archive); status == UNZ_OK; status = unzGoToNextFile(archive)) {
        char name[512];
        unz_file_info64 info;
        unzGetCurrentFileInfo64(archive, &info, name, sizeof(name), nullptr, 0, nullptr, 0);
        EntryInfo entry{static_cast<int>(info.compression_method), static_cast<unsigned>(info.flag), ""};
        // An entry that cannot be opened is still listed, with empty data.
        if (unzOpenCurrentFile(archive) == UNZ_OK) {
            char block[4096];
            int count;
            while ((count = unzReadCurrentFile(archive, block, sizeof(block))) > 0) entry.data.append(block, count);
            unzCloseCurrentFile(archive);
        }
        entries[name] = entry;
    }
    unzClose(archive);
    return entries;
}

// Writes an archive straight through minizip, names as given, so that tests
// can hold names our own writer would never produce.
void BuildArchive(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries,
                  int level = Z_DEFAULT_COMPRESSION)
{
    zipFile archive = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    // The ASSERT macros return from the function they stand in, so it must be void, and a failure
    // here ends only this helper, not the calling test.
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, data] : entries) {
        ASSERT_EQ(zipOpenNewFileInZip(archive, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr,
                                      level == 0 ? 0 : Z_DEFLATED, level),
                  ZIP_OK);
        // Entries without data, such as the folder entry "dir/", are still created, with length
        // zero.
        if (!data.empty()) zipWriteInFileInZip(archive, data.data(), static_cast<unsigned>(data.size()));
        zipCloseFileInZip(archive);
    }
    zipClose(archive, nullptr);
}

std::vector<std::string> FilesBelow(const std::string& root)
{
    std::vector<std::string> files;
    // The iterator throws if the root does not exist. Folders are visited but not listed, so empty
    // ones do not change a count.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) files.push_back(entry.path().string());
    }
    return files;
}

class ZipTest : public PlatformFolders {};

TEST_F(ZipTest, EntryLevelsChooseMethodAndLevel)
{
    std::string text;
    // The letters run a, h, b, i and repeat every 13, so the text compresses well and any lost or
    // swapped block shows in the comparison.
    for (int i = 0; i < 40000; ++i) text += static_cast<char>('a' + (i * 7) % 13);  // several blocks
    PutFile(WriteFolder() + "source.txt", text);

    E::CreateZip(1, "levels.zip");
    // minizip records the deflate level in flag bits 1-2: 0 normal, 2 maximum.
    struct Case {
        int level;
        const char* entry;
        int method;
        unsigned levelBits;
    };
    // 42 is above deflate's highest level, 9, and ends up with the maximum bits. -7 ends up as the
    // default level, and 1 sets both bits, which makes 6.
    const Case cases[] = {{0, "stored", 0, 0}, {5, "five", Z_DEFLATED, 0}, {42, "max", Z_DEFLATED, 2},
                          {-7, "default", Z_DEFLATED, 0}, {1, "fast", Z_DEFLATED, 6}};
    for (const Case& c : cases) E::AddZipEntry(1, "source.txt", c.entry, c.level);
    E::AddZipEntry(1, "source.txt", "plain");
    E::CloseZip(1);
    EXPECT_TRUE(NoErrors()) << LastError();

    const auto entries = ReadArchive(WriteFolder() + "levels.zip");
    // Five cases and the entry added without a level.
    ASSERT_EQ(entries.size(), 6u);
    for (const Case& c : cases) {
        const EntryInfo& entry = entries.at(c.entry);
        EXPECT_EQ(entry.method, c.method) << c.entry;
        // The mask keeps bits 1 and 2, so other flags of the entry do not matter.
        EXPECT_EQ(entry.flag & 6u, c.levelBits) << c.entry;
        EXPECT_EQ(entry.data, text) << c.entry;
    }
    EXPECT_EQ(entries.at("plain").method, Z_DEFLATED);
}

TEST_F(ZipTest, AnArchiveThatCouldNotBeCreatedStillHoldsItsID)
{
    PutFile(WriteFolder() + "a.txt", "a");
    // Folders cannot be created under /proc, so this fails whatever rights the test runs with.
    E::CreateZip(7, "raw:/proc/znt-no-such-folder/x.zip");
    TakeErrors();
    // ID 7 exists without an archive behind it, which gives a different message from the unknown
    // ID 8 below.
    E::AddZipEntry(7, "a.txt", "a.txt");
    EXPECT_EQ(LastError(), "Failed to add item to zip file, zip file has not been created");
    E::CreateZip(7, "again.zip");
    EXPECT_EQ(LastError(), "Failed to create zip file 7 - ID already exists");
    // Closing frees the ID even though nothing was created, so the second close finds none.
    E::CloseZip(7);
    TakeErrors();
    E::CloseZip(7);
    EXPECT_EQ(LastError(), "Failed to close zip file 7 - ID does not exist");
    E::AddZipEntry(8, "a.txt", "a.txt");
    EXPECT_EQ(LastError(), "Failed to add zip file entry to ID 8 - ID does not exist");
}

TEST_F(ZipTest, MissingSourceAddsNothing)
{
    const uint32_t id = E::CreateZip("missing.zip");
    EXPECT_EQ(id, 100001u);
    E::AddZipEntry(id, "nothing.txt", "nothing.txt");
    EXPECT_EQ(LastError(), "Failed to add item to zip file, item could not be opened for reading");
    E::CloseZip(id);
    // Both checks are needed, because ReadArchive also returns an empty map for a missing file;
    // the archive must exist and hold no entries.
    EXPECT_TRUE(ReadArchive(WriteFolder() + "missing.zip").empty());
    EXPECT_TRUE(IsFile(WriteFolder() + "missing.zip"));
}

TEST_F(ZipTest, ExtractWritesFilesAndSkipsFolderEntries)
{
    BuildArchive(WriteFolder() + "tree.zip", {{"dir/", ""}, {"dir/a.txt", "alpha"}, {"b.txt", "beta"}});
    EXPECT_TRUE(E::ExtractZip("tree.zip", "out"));
    EXPECT_EQ(FileBytes(WriteFolder() + "out/dir/a.txt"), "alpha");
    EXPECT_EQ(FileBytes(WriteFolder() + "out/b.txt"), "beta");
    // Only the two real files count; "dir/" must not turn into a file.
    EXPECT_EQ(FilesBelow(WriteFolder() + "out").size(), 2u);

    // An empty folder argument extracts into the current folder.
    E::SetFolder("here");
    // Relative paths now start at "here", so the archive has to be there too.
    PutFile(WriteFolder() + "here/tree.zip", FileBytes(WriteFolder() + "tree.zip"));
    E::ExtractZipToFolder("tree.zip", "");
    EXPECT_EQ(FileBytes(WriteFolder() + "here/dir/a.txt"), "alpha");

    // A raw folder receives the files there.
    const std::string raw = "raw:" + Scratch() + "/unpacked";
    EXPECT_TRUE(E::ExtractZip(("raw:" + WriteFolder() + "tree.zip").c_str(), raw.c_str()));
    EXPECT_EQ(FileBytes(Scratch() + "/unpacked/dir/a.txt"), "alpha");
    EXPECT_TRUE(NoErrors()) << LastError();
}

TEST_F(ZipTest, LongEntryNamesAreCutAt511Bytes)
{
    std::string name;
    while (name.size() < 600) name += "abc/";
    name += "x.txt";
    BuildArchive(WriteFolder() + "long.zip", {{name, "long"}});
    EXPECT_TRUE(E::ExtractZip("long.zip", "out"));
    // The name is 605 bytes long. The first 511 hold "abc/" 127 times, which is 508, and then
    // "abc", so the file is called abc and the x.txt at the end is lost.
    EXPECT_EQ(FileBytes(WriteFolder() + "out/" + name.substr(0, 511)), "long");
}

TEST_F(ZipTest, ExtractOfAMissingOrBrokenArchiveFails)
{
    EXPECT_FALSE(E::ExtractZip("none.zip", "out"));
    EXPECT_EQ(LastError(), "Failed to extract zip file - Could not find file at path: none.zip");

    PutFile(WriteFolder() + "junk.zip", "this is not a zip archive at all");
    EXPECT_FALSE(E::ExtractZip("junk.zip", "out"));
    // A missing archive is reported by the name that was asked for, an unreadable one by its full
    // path.
    EXPECT_EQ(LastError(), "Failed to extract zip file - Could not open the zip file: " + WriteFolder() + "junk.zip");
}

// Entries whose names climb out of the target, or name an absolute place,
// are refused; the others still extract, and the result reports the refusal.
TEST_F(ZipTest, ZipSlipEntriesExtractNothingOutsideTheTarget)
{
    const std::string escapeTarget = Scratch() + "/victim.txt";
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"../evil1.txt", "x"},
        {"..\\evil2.txt", "x"},
        {"good.txt", "good"},
        {Scratch() + "/evil3.txt", "x"},
        {"raw:" + escapeTarget, "x"},
        {"C:/evil5.txt", "x"},
        {"ok/../../evil6.txt", "x"},
        {"ok\\..\\..\\..\\evil7.txt", "x"},
        {"../../evil8.txt", "x"},  // climbs no higher than the test's own root
        {"sub/good2.txt", "good2"},
        {"..", "x"},
        {"saves../evil9.txt", "x"},    // would land beside the target, not in it
        {"saves..\\evil10.txt", "x"},
    };
    BuildArchive(WriteFolder() + "slip.zip", entries);
    const std::string root = zntest::TestRoot();
    // Taken after the archive is written, so that slip.zip itself is not counted as a new file.
    const auto before = FilesBelow(root);

    EXPECT_FALSE(E::ExtractZip("slip.zip", "target"));
    const std::string rawTarget = "raw:" + Scratch() + "/rawtarget";
    EXPECT_FALSE(E::ExtractZip("slip.zip", rawTarget.c_str()));

    EXPECT_EQ(FileBytes(WriteFolder() + "target/good.txt"), "good");
    EXPECT_EQ(FileBytes(WriteFolder() + "target/sub/good2.txt"), "good2");
    EXPECT_EQ(FileBytes(Scratch() + "/rawtarget/good.txt"), "good");
    const auto after = FilesBelow(root);
    // Two good files for each of the two targets make 4.
    EXPECT_EQ(after.size(), before.size() + 4) << "only the two good files, twice";
    // Searches the whole test root, because an entry that climbs out would land outside both
    // target folders. The "raw:" entry is named victim and needs its own search.
    for (const std::string& file : after) {
        EXPECT_EQ(file.find("evil"), std::string::npos) << file;
        EXPECT_EQ(file.find("victim"), std::string::npos) << file;
    }
    EXPECT_FALSE(fs::exists(WriteFolder() + "evil9.txt"));
    const auto errors = TakeErrors();
    // Of the 13 entries 11 are refused, and the archive is extracted twice: 22 messages.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "Failed to extract zip file - Could not write extracted file"),
              22);
}

TEST_F(ZipTest, ACrcErrorIsAnErrorAndLeavesNoFile)
{
    const std::string contents = "CHECKSUMMED-PAYLOAD-0123456789";
    BuildArchive(WriteFolder() + "crc.zip", {{"first.txt", "fine"}, {"payload.txt", contents}}, 0);
    // Stored entries keep their bytes as they are: change one of them.
    std::string bytes = FileBytes(WriteFolder() + "crc.zip");
    const size_t at = bytes.find(contents);
    ASSERT_NE(at, std::string::npos);
    // Turns the C at index 3 into a c. The length stays the same, so sizes and offsets still agree
    // and only the recorded checksum does not match.
    bytes[at + 3] ^= 0x20;
    PutFile(WriteFolder() + "crc.zip", bytes);

    EXPECT_FALSE(E::ExtractZip("crc.zip", "out"));
    EXPECT_EQ(LastError(), "Failed to extract zip file - The data of entry \"payload.txt\" is corrupt");
    // A checksum can be judged only after the last byte, when output may already have been
    // written; none of it may remain.
    EXPECT_FALSE(fs::exists(WriteFolder() + "out/payload.txt"));
    // Entries extracted before the corrupt one are kept.
    EXPECT_EQ(FileBytes(WriteFolder() + "out/first.txt"), "fine");
}

}  // namespace
