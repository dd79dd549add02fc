// The tag reader at the byte level: cleaning, nesting, damaged and hostile
// input, and files it must refuse.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "editor/project/ParseFile.h"
#include "tests/editor/project/ProjectFixture.h"
#include "tests/support/PrivateEnvironment.h"

namespace {

// Records what the reader hands it: "value", "text" and "width" elements are
// read as values, "list" reads its "item" children through ReadValues and
// "group" its "value" children through ReadChildren; anything else is
// refused and skipped.
class RecordingParser : public Scenewright::cParseFile {
public:
    // A value's text is pushed only after ReadText returns, so anything nested in it is logged
    // first: an unknown "b" between "a" and "c" in a "value" gives "tag value", "tag b", then
    // "text ac".
    std::vector<std::string> events;
    // One entry per OnTag call, so its indexes do not match those of events, which also holds the
    // texts read.
    std::vector<size_t> tagLengths;

protected:
    bool OnTag(std::string_view name) override
    {
        // Logged before the name is judged, so a refused element leaves its entry too. Children
        // taken by the ReadValues and ReadChildren callbacks do not come through here and leave no
        // "tag" entry.
        events.push_back("tag " + std::string(name));
        tagLengths.push_back(name.size());
        if (name == "value" || name == "text" || name == "width") {
            std::string value;
            ReadText(value);
            events.push_back("text " + value);
            return true;
        }
        if (name == "list") {
            ReadValues([this](std::string_view child) {
                // Refusing a child only skips it; the list goes on, so items 1 and 3 on either
                // side of an "other" are both read.
                if (child != "item") {
                    return false;
                }
                std::string value;
                ReadText(value);
                events.push_back("item " + value);
                return true;
            });
            return true;
        }
        if (name == "group") {
            // The callback gets no name because ReadChildren has matched it already. A "value"
            // directly in the group is logged as "child", while one deeper inside another element
            // goes through OnTag and is logged as "tag value" and "text".
            ReadChildren("value", [this] {
                std::string value;
                ReadText(value);
                events.push_back("child " + value);
            });
            return true;
        }
        return false;
    }
};

std::vector<std::string> Parse(std::string_view bytes)
{
    RecordingParser parser;
    parser.ParseBytes(bytes);
    return parser.events;
}

using Events = std::vector<std::string>;

struct CleaningCase {
    const char* name;
    // A std::string because some cases hold a NUL, at which a const char* would end. Those pass
    // their length: the text case is 6 bytes of opening tag, 3 of content and 7 of closing tag, 16
    // in all.
    std::string bytes;
    Events events;
};

TEST(ParseFile, CleansAndReadsAsTheFormatSays)
{
    const CleaningCase cases[] = {
        {"line break and tab inside a number vanish", "<width>6\n\t40</width>", {"tag width", "text 640"}},
        {"spaces stay", "<value> a b </value>", {"tag value", "text  a b "}},
        {"carriage returns and NULs vanish outside a text", std::string("<value>a\r\n\0b</value>", 19),
         {"tag value", "text ab"}},
        {"a text keeps its line breaks, tabs and carriage returns", "<text>one\r\n\ttwo\n</text>",
         {"tag text", "text one\r\n\ttwo\n"}},
        {"a NUL in a text adds nothing", std::string("<text>a\0b</text>", 16), {"tag text", "text ab"}},
        {"the first closing tag of any name ends text mode", "<text>a\nb</x>\n<value>c\nd</value>",
         {"tag text", "text a\nb", "tag value", "text cd"}},
        {"a nested element is offered and left out of the value", "<value>a<b>x</b>c</value>",
         {"tag value", "tag b", "text ac"}},
        {"a known element inside an unknown one is still read", "<unknown><value>v</value></unknown>",
         {"tag unknown", "tag value", "text v"}},
        {"any closing tag closes", "<width>1</height><width>2</width>",
         {"tag width", "text 1", "tag width", "text 2"}},
        {"a byte-order mark and spaces at the top level are passed over",
         "\xEF\xBB\xBF <value>v</value> x <value>w</value>", {"tag value", "text v", "tag value", "text w"}},
        {"the file ends inside a value", "<value>abc", {"tag value", "text abc"}},
        {"the file ends inside a tag name", "<value>a<val", {"tag value", "tag val", "text a"}},
        {"the file ends after '<'", "<value>a<", {"tag value", "tag ", "text a"}},
        {"a name ending in '/' needs its own closing tag", "<empty/><value>x</value></empty/><value>y</value>",
         {"tag empty/", "tag value", "text x", "tag value", "text y"}},
        {"ReadValues offers each child", "<list><item>1</item><other>2</other><item>3</item></list>",
         {"tag list", "item 1", "item 3"}},
        {"ReadChildren takes only the named child", "<group><value>1</value><other><value>2</value></other></group>",
         {"tag group", "child 1", "tag value", "text 2"}},
        {"an empty file", "", {}},
    };
    for (const CleaningCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Parse(c.bytes), c.events);
    }
}

TEST(ParseFile, CutsLongTagNamesTo255Bytes)
{
    RecordingParser parser;
    parser.ParseBytes("<" + std::string(300, 'k') + ">skipped</x><value>v</value>");
    ASSERT_EQ(parser.tagLengths.size(), 2u);
    EXPECT_EQ(parser.tagLengths[0], 255u);
    EXPECT_EQ(parser.events.back(), "text v");
}

// Deep nesting costs no stack: unknown elements are skipped iteratively and
// known ones stop being offered past the depth limit.
TEST(ParseFile, DeepNestingIsSkippedWithAWarning)
{
    const int depth = 200000;
    std::string unknown;
    for (int i = 0; i < depth; ++i) {
        unknown += "<a>";
    }
    for (int i = 0; i < depth; ++i) {
        unknown += "</a>";
    }
    unknown += "<value>after</value>";
    RecordingParser parser;
    parser.ParseBytes(unknown);
    EXPECT_EQ(parser.events.back(), "text after");
    EXPECT_NE(parser.GetParseWarning().find("nested more than 64 levels"), std::string::npos);

    // Handlers that read values and offer what they find inside to OnTag.
    std::string known;
    // Each round nests two levels through handlers, ReadValues for the list and ReadText for the
    // item, and closes neither, so the input ends with all of them open.
    for (int i = 0; i < depth; ++i) {
        known += "<list><item>";
    }
    known += "x";
    RecordingParser nested;
    nested.ParseBytes(known);
    EXPECT_FALSE(nested.GetParseWarning().empty());
    // An element adds at most two events, its tag and its value, so the cap on offered levels also
    // caps the log.
    EXPECT_LE(nested.events.size(), size_t(2 * Scenewright::cParseFile::kMaxDepth));

    RecordingParser shallow;
    shallow.ParseBytes("<list><item>1</item></list>");
    EXPECT_TRUE(shallow.GetParseWarning().empty());
}

class ParseFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = zntest::TestRoot() + "/parse";
        // Succeeds when the folder is already there, as the tests share it. Nothing here deletes
        // files, so each test keeps to its own file names.
        std::filesystem::create_directories(folder);
    }

    std::string folder;
};

TEST_F(ParseFileOnDisk, ReadsARegularFile)
{
    projecttest::WriteFileBytes(folder + "/data.zntd", "<value>6\n40</value>");
    RecordingParser parser;
    ASSERT_TRUE(parser.ParseFile(folder + "/data.zntd"));
    EXPECT_TRUE(parser.GetParseError().empty());
    // The inner parentheses keep the commas of the braced list from being taken as separators of
    // macro arguments.
    EXPECT_EQ(parser.events, (Events{"tag value", "text 640"}));
}

TEST_F(ParseFileOnDisk, RefusesWhatIsNotAReadableFile)
{
    // A pipe without a writer would block an ordinary open for reading, and /dev/zero never
    // reaches an end, so the reader has to refuse both by their kind before it reads.
    ASSERT_EQ(mkfifo((folder + "/pipe").c_str(), 0600), 0);
    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {folder + "/missing.zntd", "No such file or directory"},
        {folder, "is not a file"},
        {folder + "/pipe", "is not a file"},
        {"/dev/zero", "is not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        RecordingParser parser;
        EXPECT_FALSE(parser.ParseFile(c.path));
        EXPECT_NE(parser.GetParseError().find(c.reason), std::string::npos) << parser.GetParseError();
        EXPECT_TRUE(parser.events.empty());
    }
}

// A sparse file: its size is 2 GiB without using the disk.
TEST_F(ParseFileOnDisk, RefusesFilesOf2GiBOrMore)
{
    const std::string path = folder + "/huge.zntd";
    // 1 << 31 is exactly the limit. (1 << 32) + 5 leaves only 5 in its low 32 bits, so a size held
    // in 32 bits would pass for a tiny file. The cast comes before the shift because 1 << 32 does
    // not fit a 32-bit int.
    for (const off_t size : {off_t(1) << 31, (off_t(1) << 32) + 5}) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, size), 0);
        ::close(fd);
        RecordingParser parser;
        EXPECT_FALSE(parser.ParseFile(path));
        EXPECT_NE(parser.GetParseError().find("2 GiB or larger"), std::string::npos) << parser.GetParseError();
    }
}

TEST_F(ParseFileOnDisk, ReadsAgainWithAFreshStart)
{
    projecttest::WriteFileBytes(folder + "/a.zntd", "<value>first");
    projecttest::WriteFileBytes(folder + "/b.zntd", "<value>second</value>");
    RecordingParser parser;
    ASSERT_TRUE(parser.ParseFile(folder + "/a.zntd"));
    ASSERT_TRUE(parser.ParseFile(folder + "/b.zntd"));
    // The recorder does not clear its log, so both files show. The first ends inside its value; an
    // undisturbed second pair means that no open element carried over.
    EXPECT_EQ(parser.events, (Events{"tag value", "text first", "tag value", "text second"}));
}

} // namespace
