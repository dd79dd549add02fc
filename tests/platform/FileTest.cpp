/*
 * Exercises cFile and one core command on real files in the folders that PlatformFolders provides.
 * A typical test lays down bytes with PutFile or writes through cFile, then compares the stored
 * bytes, the values read back or the recorded error texts. Relative names are looked up in the
 * write folder first and the read folder second, while a raw: prefix names an absolute path.
 * Failed reads give zeros, empty texts or -1, so end of file and error messages are checked as
 * well.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/File.h"
#include "tests/platform/PlatformFolders.h"

namespace {

using zntest::PlatformFolders;
using namespace std::string_literals;

// The empty subclass gives these tests a suite name of their own; helpers such as PutFile and
// TakeErrors are inherited.
class FileTest : public PlatformFolders {};

TEST_F(FileTest, ValuesHaveTheirByteLayout)
{
    struct Case {
        const char* name;
        std::function<void(cFile&)> write;
        std::string bytes;
    };
    // The s suffix keeps zero bytes inside the expected text; as a plain literal, the bytes of
    // float 1.0 would end before the first one. Numbers are stored low byte first: -2 is
    // 0xFFFFFFFE and gives FE FF FF FF.
    const Case cases[] = {
        {"string", [](cFile& f) { f.WriteString("abc"); }, "abc\0"s},
        {"length-prefixed", [](cFile& f) { f.WriteLengthPrefixedString("abc"); }, "\x03\0\0\0abc"s},
        {"line", [](cFile& f) { f.WriteLine("abc"); }, "abc\r\n"s},
        {"integer 1", [](cFile& f) { f.WriteInteger(1); }, "\x01\0\0\0"s},
        {"integer -2", [](cFile& f) { f.WriteInteger(-2); }, "\xFE\xFF\xFF\xFF"s},
        {"float 1.0", [](cFile& f) { f.WriteFloat(1.0f); }, "\0\0\x80\x3F"s},
        {"byte low bits", [](cFile& f) { f.WriteByte(0x1FF); }, "\xFF"s},
        {"data", [](cFile& f) { f.WriteData("x\0y", 3); }, "x\0y"s},
        {"null texts write nothing", [](cFile& f) {
             f.WriteString(nullptr);
             f.WriteLine(nullptr);
             f.WriteLengthPrefixedString(nullptr);
         }, ""s},
    };
    for (const Case& c : cases) {
        {
            // The inner block destroys the file object before the bytes are compared, and the test
            // relies on that to finish the write.
            cFile file;
            ASSERT_TRUE(file.OpenToWrite("layout.bin"));
            c.write(file);
        }
        EXPECT_EQ(FileBytes(WriteFolder() + "layout.bin"), c.bytes) << c.name;
    }
    EXPECT_TRUE(NoErrors());
}

TEST_F(FileTest, ValuesReadBack)
{
    {
        cFile file;
        ASSERT_TRUE(file.OpenToWrite("values.bin"));
        // The file holds no type marks, so the reads below must follow the same order as these
        // writes.
        file.WriteByte(200);
        file.WriteInteger(-123456789);
        file.WriteFloat(-2.5f);
        file.WriteLengthPrefixedString("h\xC3\xA9llo");
    }
    cFile file;
    ASSERT_TRUE(file.OpenToRead("values.bin"));
    EXPECT_EQ(file.ReadByte(), 200);
    EXPECT_EQ(file.ReadInteger(), -123456789);
    EXPECT_EQ(file.ReadFloat(), -2.5f);
    Utf8String text;
    // The length counts bytes, not characters: the accented letter takes two, so five characters
    // give 6.
    EXPECT_EQ(file.ReadLengthPrefixedString(text), 6);
    EXPECT_STREQ(text.TextOrEmpty(), "h\xC3\xA9llo");
    // Past the end: zeros and empty texts.
    EXPECT_EQ(file.ReadInteger(), 0);
    EXPECT_EQ(file.ReadLengthPrefixedString(text), 0);
    EXPECT_TRUE(file.IsEOF());
}

TEST_F(FileTest, ReadStringStopsAtEachNul)
{
    // Six bytes: ab, zero, cd, zero. The zero is consumed but not counted, so the first read
    // returns 2 and leaves the position at 3.
    PutFile(WriteFolder() + "strings.bin", "ab\0cd\0"s);
    cFile file;
    ASSERT_TRUE(file.OpenToRead("strings.bin"));
    Utf8String text;
    EXPECT_EQ(file.ReadString(text), 2);
    EXPECT_STREQ(text.TextOrEmpty(), "ab");
    EXPECT_EQ(file.GetPos(), 3);
    EXPECT_EQ(file.ReadString(text), 2);
    EXPECT_STREQ(text.TextOrEmpty(), "cd");
    EXPECT_EQ(file.GetPos(), 6);
    // At the end of a readable file the result is 0; -1 is kept for a file that cannot be read at
    // all.
    EXPECT_EQ(file.ReadString(text), 0);
    EXPECT_STREQ(text.TextOrEmpty(), "");
}

TEST_F(FileTest, LongStringsReadWholeAcrossBufferGrowth)
{
    // The first three lengths lie around 256, where an off-by-one in a growing buffer would show,
    // and the last two go far beyond it.
    for (size_t length : {255u, 256u, 257u, 1000u, 100000u}) {
        std::string text;
        // A repeating alphabet instead of one letter makes a lost or doubled byte in the middle
        // visible.
        for (size_t i = 0; i < length; ++i) text.push_back(static_cast<char>('a' + i % 26));
        // The second string proves that the first read took its text and one zero byte: one byte
        // more or less would spoil tail.
        PutFile(WriteFolder() + "long.bin", text + "\0tail\0"s);
        cFile file;
        ASSERT_TRUE(file.OpenToRead("long.bin"));
        Utf8String read;
        EXPECT_EQ(file.ReadString(read), static_cast<int32_t>(length));
        EXPECT_EQ(std::string(read.TextOrEmpty()), text);
        EXPECT_EQ(file.ReadString(read), 4) << "position after a " << length << "-byte string";
        EXPECT_STREQ(read.TextOrEmpty(), "tail");
    }
}

TEST_F(FileTest, ReadLineEndsAtLineFeedAndTrimsBreaks)
{
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // The CRs right before a line feed are all trimmed, so the sixth case starts with one empty
    // line although it has two CRs.
    const Case cases[] = {
        {"one\r\ntwo", {"one", "two"}},
        {"\r\nx\n", {"", "x"}},
        {"abc\r\n", {"abc"}},
        {"abc\n", {"abc"}},
        {"a\rb\n", {"a\rb"}},          // a CR alone never ends a line
        {"\r\r\nq\n\n", {"", "q", ""}},
        {"no break", {"no break"}},
    };
    for (const Case& c : cases) {
        PutFile(WriteFolder() + "lines.txt", c.bytes);
        cFile file;
        ASSERT_TRUE(file.OpenToRead("lines.txt"));
        std::vector<std::string> lines;
        Utf8String line;
        while (!file.IsEOF()) {
            int32_t length = file.ReadLine(line);
            // End of file is set only when a read runs out of bytes, so after a final line feed
            // one more read returns 0 and is dropped. Text without a final break also sets it, but
            // its length is above 0 and the line is kept.
            if (file.IsEOF() && length == 0) break;
            lines.push_back(line.TextOrEmpty());
        }
        EXPECT_EQ(lines, c.lines) << "bytes: " << c.bytes;
    }
}

TEST_F(FileTest, EndOfFileIsSetByTheReadNotThePosition)
{
    PutFile(WriteFolder() + "empty.bin", "");
    PutFile(WriteFolder() + "one.bin", "z");
    cFile file;
    // Even an empty file is not at its end until a read has looked for a byte in vain. Rewind
    // clears that state.
    ASSERT_TRUE(file.OpenToRead("empty.bin"));
    EXPECT_FALSE(file.IsEOF());
    file.ReadByte();
    EXPECT_TRUE(file.IsEOF());
    file.Rewind();
    EXPECT_FALSE(file.IsEOF());

    // The same object may be opened again without a Close in between. Reading the last byte does
    // not yet set the end; the next read does, and gives 0.
    ASSERT_TRUE(file.OpenToRead("one.bin"));
    EXPECT_EQ(file.ReadByte(), 'z');
    EXPECT_FALSE(file.IsEOF());
    EXPECT_EQ(file.ReadByte(), 0);
    EXPECT_TRUE(file.IsEOF());

    // A file that was never opened reports its end, so a loop that runs until IsEOF stops at once.
    cFile closed;
    EXPECT_TRUE(closed.IsEOF());
}

TEST_F(FileTest, ModeChecks)
{
    PutFile(WriteFolder() + "keep.bin", "keep");
    cFile file;
    ASSERT_TRUE(file.OpenToRead("keep.bin"));
    // Each refused write records one error, and the file keeps its bytes.
    file.WriteInteger(5);
    file.WriteLine("x");
    EXPECT_EQ(TakeErrors(), std::vector<std::string>(2, "Cannot write to file opened for reading"));
    file.Close();
    EXPECT_EQ(FileBytes(WriteFolder() + "keep.bin"), "keep");

    ASSERT_TRUE(file.OpenToWrite("out.bin"));
    // Starts with text, so that the test can see a refused read clear it.
    Utf8String text("stale");
    char buffer[4];
    EXPECT_EQ(file.ReadInteger(), 0);
    EXPECT_EQ(file.ReadString(text), -1);
    EXPECT_STREQ(text.TextOrEmpty(), "");
    EXPECT_EQ(file.ReadLine(text), -1);
    EXPECT_EQ(file.ReadData(buffer, 4), -1);
    EXPECT_EQ(TakeErrors(), std::vector<std::string>(4, "Cannot read from file opened for writing"));

    cFile closed;
    closed.WriteInteger(1);       // silently nothing
    // On a file that is not open, ReadInteger gives 0 without an error, while the text and data
    // reads return -1 and record one each.
    EXPECT_EQ(closed.ReadInteger(), 0);
    EXPECT_TRUE(NoErrors());
    EXPECT_EQ(closed.ReadString(text), -1);
    EXPECT_EQ(closed.ReadLengthPrefixedString(text), -1);
    EXPECT_EQ(closed.ReadData(buffer, 4), -1);
    EXPECT_EQ(TakeErrors(), (std::vector<std::string>{
                                "Cannot read from file, file not open",
                                "Cannot read from file, file not open",
                                "cFile::ReadData() cannot not read from file, file not open"}));
}

TEST_F(FileTest, LengthPrefixNeverReadsMoreThanTheFileHolds)
{
    struct Case {
        std::string bytes;
        const char* expected;
    };
    // The length is a signed four-byte number, low byte first: FF FF FF 7F is 2147483647, yet just
    // the two bytes present come back. The literals are split before ab because a hex escape would
    // otherwise take these letters as further digits.
    const Case cases[] = {
        {"\xFF\xFF\xFF\x7F" "ab"s, "ab"},      // huge length: only what is there
        {"\xFE\xFF\xFF\xFF" "ab"s, ""},        // negative length
        {"\x02\0\0\0" "abcd"s, "ab"},
        {"\x05"s, ""},                         // the length itself is cut short
    };
    for (const Case& c : cases) {
        PutFile(WriteFolder() + "prefix.bin", c.bytes);
        cFile file;
        ASSERT_TRUE(file.OpenToRead("prefix.bin"));
        Utf8String text;
        file.ReadLengthPrefixedString(text);
        EXPECT_STREQ(text.TextOrEmpty(), c.expected);
    }
}

TEST_F(FileTest, WritingCreatesFoldersAndAppends)
{
    cFile file;
    // The data folder does not exist yet; opening for writing makes it.
    ASSERT_TRUE(file.OpenToWrite("data/save.bin"));
    file.WriteLine("first");
    file.Close();
    EXPECT_TRUE(IsFolder(WriteFolder() + "data"));

    // The second argument asks for append. Without it the open alone empties the file, as the last
    // step here shows with no write at all.
    ASSERT_TRUE(file.OpenToWrite("data/save.bin", true));
    file.WriteLine("second");
    file.Close();
    EXPECT_EQ(FileBytes(WriteFolder() + "data/save.bin"), "first\r\nsecond\r\n");

    ASSERT_TRUE(file.OpenToWrite("fresh.bin", true));  // append creates a missing file
    file.Close();
    EXPECT_TRUE(IsFile(WriteFolder() + "fresh.bin"));

    ASSERT_TRUE(file.OpenToWrite("data/save.bin"));  // no append: truncated
    file.Close();
    EXPECT_EQ(FileBytes(WriteFolder() + "data/save.bin"), "");
}

TEST_F(FileTest, ReadingPrefersTheWriteFolder)
{
    // The same name with different contents in both folders shows which one was opened.
    PutFile(ReadFolder() + "both.txt", "read");
    PutFile(WriteFolder() + "both.txt", "write");
    PutFile(ReadFolder() + "shipped.txt", "shipped");
    cFile file;
    Utf8String line;
    ASSERT_TRUE(file.OpenToRead("both.txt"));
    file.ReadLine(line);
    EXPECT_STREQ(line.TextOrEmpty(), "write");
    ASSERT_TRUE(file.OpenToRead("shipped.txt"));
    file.ReadLine(line);
    EXPECT_STREQ(line.TextOrEmpty(), "shipped");

    // The object still had shipped.txt open. The failed open leaves it closed, not on the earlier
    // file.
    EXPECT_FALSE(file.OpenToRead("missing.txt"));
    EXPECT_EQ(LastError(), "Could not find file missing.txt");
    EXPECT_FALSE(file.IsOpen());
}

TEST_F(FileTest, ExistenceTestsRefuseUnplaceableNames)
{
    PutFile(WriteFolder() + "x.txt", "x");
    PutFile(WriteFolder() + "folder/inner.txt", "i");
    // These are refused for a colon, a step up, a trailing slash or for naming a folder. The
    // ../x.txt case is not shortened to the x.txt that does exist.
    for (const char* name : {"a:b.txt", "../x.txt", "sub\\..\\x", "folder/", "folder", "..", "/.."}) {
        EXPECT_FALSE(cFile::ExistsWrite(name)) << name;
        EXPECT_FALSE(cFile::Exists(name)) << name;
    }
    EXPECT_TRUE(cFile::ExistsWrite("x.txt"));
    // A leading slash means the top of the write folder, not of the disk.
    EXPECT_TRUE(cFile::ExistsWrite("/folder/inner.txt"));

    // "raw:" needs an absolute rest, even when the relative file exists.
    ASSERT_EQ(chdir(Scratch().c_str()), 0);
    // Scratch() is now the working directory, so the system itself could find relative/path.txt;
    // the refusal comes from the missing leading slash.
    PutFile(Scratch() + "/relative/path.txt", "r");
    EXPECT_FALSE(cFile::ExistsRaw("raw:relative/path.txt"));
    EXPECT_TRUE(cFile::ExistsRaw(("raw:" + Scratch() + "/relative/path.txt").c_str()));
    EXPECT_FALSE(cFile::ExistsRaw(("raw:" + Scratch() + "/relative/").c_str()));
    EXPECT_FALSE(cFile::ExistsRaw(("raw:" + Scratch() + "/relative").c_str()));  // a folder
    EXPECT_TRUE(NoErrors());
}

TEST_F(FileTest, AFolderOpenedAsAFileFailsCleanly)
{
    std::filesystem::create_directories(WriteFolder() + "box");
    cFile file;
    EXPECT_FALSE(file.OpenToRead("box"));
    EXPECT_EQ(LastError(), "Could not find file box");
    // On Linux, fopen for reading can succeed on a folder, so these checks make sure that a folder
    // does not pass for a file.
    const std::string raw = "raw:" + WriteFolder() + "box";
    EXPECT_FALSE(file.OpenToRead(raw.c_str()));
    EXPECT_EQ(cFile::GetFileSize(raw.c_str()), 0u);
    EXPECT_FALSE(file.IsOpen());

    // Writing onto a folder fails with the write message, and the folder stays.
    EXPECT_FALSE(file.OpenToWrite("box"));
    EXPECT_EQ(LastError(), "Failed to open file for writing " + WriteFolder() + "box");
    EXPECT_TRUE(IsFolder(WriteFolder() + "box"));
}

TEST_F(FileTest, SizePositionAndSeek)
{
    PutFile(WriteFolder() + "ten.bin", "0123456789");
    EXPECT_EQ(cFile::GetFileSize("ten.bin"), 10u);
    EXPECT_EQ(cFile::GetFileSize("nothing.bin"), 0u);
    EXPECT_EQ(LastError(), "Could not find file nothing.bin");
    cFile file;
    ASSERT_TRUE(file.OpenToRead("ten.bin"));
    // Seek counts from the start and GetSize leaves the position alone. After ReadByte the
    // position is 5, so a request for 16 bytes gets the remaining five.
    file.Seek(4);
    EXPECT_EQ(file.GetSize(), 10u);
    EXPECT_EQ(file.GetPos(), 4);
    EXPECT_EQ(file.ReadByte(), '4');
    char buffer[16];
    EXPECT_EQ(file.ReadData(buffer, 16), 5);
    EXPECT_EQ(std::string(buffer, 5), "56789");
}

TEST_F(FileTest, ModifiedTimesRoundTripAndSpareTheReadFolder)
{
    const int32_t newYear2021 = 1609459200;
    PutFile(WriteFolder() + "stamp.txt", "s");
    cFile::SetModifiedTime("stamp.txt", newYear2021);
    int32_t seconds = 0;
    ASSERT_TRUE(cFile::GetModifiedTime("stamp.txt", seconds));
    EXPECT_EQ(seconds, newYear2021);

    const std::string raw = "raw:" + Scratch() + "/raw.txt";
    PutFile(Scratch() + "/raw.txt", "r");
    // Uses another value than above, because seconds still holds the first one and a read that
    // changed nothing would otherwise look right.
    cFile::SetModifiedTime(raw.c_str(), newYear2021 + 60);
    ASSERT_TRUE(cFile::GetModifiedTime(raw.c_str(), seconds));
    EXPECT_EQ(seconds, newYear2021 + 60);

    PutFile(ReadFolder() + "shipped.txt", "r");
    int32_t before = 0;
    // The time of the new file is not known in advance, so it is read first; the same value
    // afterwards shows that the read folder was left alone.
    ASSERT_TRUE(cFile::GetModifiedTime("shipped.txt", before));
    cFile::SetModifiedTime("shipped.txt", newYear2021);
    ASSERT_TRUE(cFile::GetModifiedTime("shipped.txt", seconds));
    EXPECT_EQ(seconds, before);

    EXPECT_FALSE(cFile::GetModifiedTime("missing.txt", seconds));
    // The trailing slash makes the name invalid, although stamp.txt exists.
    EXPECT_FALSE(cFile::GetModifiedTime("stamp.txt/", seconds));
}

TEST_F(FileTest, CoreWritesIntegersOnlyWhenTheFileIsMissing)
{
    const int values[] = {1, -2};
    // The result is 0 when the file was written and 1 when it was already there. One new integer
    // would leave 4 bytes, so a size of 8 proves that the first two stayed.
    EXPECT_EQ(EngineCommands::WriteIntegersIfMissing("ints.bin", 2, values), 0);
    EXPECT_EQ(FileBytes(WriteFolder() + "ints.bin"), "\x01\0\0\0\xFE\xFF\xFF\xFF"s);
    const int others[] = {9};
    EXPECT_EQ(EngineCommands::WriteIntegersIfMissing("ints.bin", 1, others), 1);
    EXPECT_EQ(FileBytes(WriteFolder() + "ints.bin").size(), 8u);
}

}  // namespace
