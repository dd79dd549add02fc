/*
 * Tests loading JSON from disk: a large document, missing files, syntax errors and the size limit.
 * Put writes a document into a folder made for the test and returns its "raw:" path, which goes to
 * LoadJSONFile. A failed load returns null, and the test then reads the recorded error through the
 * flag and the message of EngineCommands.
 */
#include <gtest/gtest.h>

#include "engine/base/JSONElement.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/core/JSONReader.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Documents are written into a private folder and named by "raw:" paths,
// which the file layer takes as absolute.
class JSONFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        EngineCommands::SetErrorReportMode(0);
        // Called for its effect, with the result dropped: it clears an error left by an earlier
        // test, so a later 0 or 1 speaks of this test.
        EngineCommands::GetErrorOccurred();
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() / ("json-files-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }

    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string Put(const std::string& name, const std::string& bytes)
    {
        // The temporary stream is closed at the end of this statement, so the bytes are on file
        // before the path is returned.
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return "raw:" + (folder / name).string();
    }

    std::string LastError()
    {
        Utf8String message;
        EngineCommands::GetLastErrorMessage(message);
        return message.TextOrEmpty();
    }

    std::filesystem::path folder;
};

TEST_F(JSONFileTest, ReadsAndParsesTheWholeFile)
{
    std::string doc = "{\"bones\": [";
    for (int i = 0; i < 50000; ++i) {
        doc += "{\"name\": \"b" + std::to_string(i) + "\", \"x\": " + std::to_string(i) + "},";
    }
    // The loop leaves a comma after the last element. The parser accepts it without adding an
    // element, so the count below is exactly 50000.
    doc += "]}";
    ASSERT_GT(doc.size(), size_t(1) << 20) << "spans several read chunks";
    std::unique_ptr<JSONElement> root(LoadJSONFile(Put("big.json", doc).c_str()));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(EngineCommands::GetErrorOccurred(), 0);
    auto* bones = static_cast<JSONArray*>(static_cast<JSONObject*>(root.get())->GetElement("bones"));
    ASSERT_NE(bones, nullptr);
    ASSERT_EQ(bones->elementCount, 50000);
    auto* last = static_cast<JSONObject*>(bones->GetElement(49999));
    EXPECT_STREQ(static_cast<JSONString*>(last->GetElement("name"))->value.TextOrEmpty(), "b49999");
}

TEST_F(JSONFileTest, MissingFileIsReportedByTheFileLayer)
{
    std::string path = "raw:" + (folder / "absent.json").string();
    EXPECT_EQ(LoadJSONFile(path.c_str()), nullptr);
    EXPECT_EQ(EngineCommands::GetErrorOccurred(), 1);
    EXPECT_EQ(LastError(), "Could not find file " + path);
    EXPECT_EQ(LoadJSONFile(""), nullptr);
    EXPECT_EQ(LoadJSONFile(nullptr), nullptr);
}

TEST_F(JSONFileTest, SyntaxErrorsAreReported)
{
    EXPECT_EQ(LoadJSONFile(Put("bad.json", "{\"a\": tru}").c_str()), nullptr);
    EXPECT_EQ(LastError(), "Invalid JSON, unexpected character in object key pair");
    EXPECT_EQ(LoadJSONFile(Put("empty.json", "").c_str()), nullptr);
    EXPECT_EQ(LastError(), "Failed to parse JSON file, must begin with an object or array");
}

// A file longer than any engine text is refused before it is held whole;
// one of exactly the limit is read (its text ends at the first NUL).
TEST_F(JSONFileTest, FilesAboveTheTextLimitAreRefused)
{
    std::string atLimit = Put("limit.json", "[1]");
    // substr(4) drops "raw:" to get the real path. Growing the file fills it with zero bytes, so a
    // NUL follows "[1]".
    std::filesystem::resize_file(atLimit.substr(4), UTF8_MAX_BYTES);
    std::unique_ptr<JSONElement> root(LoadJSONFile(atLimit.c_str()));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(static_cast<JSONArray*>(root.get())->elementCount, 1);

    std::string over = Put("over.json", "[1]");
    std::filesystem::resize_file(over.substr(4), uintmax_t(UTF8_MAX_BYTES) + 1);
    EngineCommands::GetErrorOccurred();
    EXPECT_EQ(LoadJSONFile(over.c_str()), nullptr);
    EXPECT_EQ(EngineCommands::GetErrorOccurred(), 1);
    EXPECT_EQ(LastError(), "JSON file is too large to read: " + over);

    // Past 4 GiB the 32-bit file size would wrap to a small number.
    std::string huge = Put("huge.json", "[1]");
    // This size is 4294967299, which wraps to 3 in 32 bits. That is just the length of "[1]", so a
    // check on the wrapped value would accept the file.
    std::filesystem::resize_file(huge.substr(4), (uintmax_t(1) << 32) + 3);
    EXPECT_EQ(LoadJSONFile(huge.c_str()), nullptr);
    EXPECT_EQ(LastError(), "JSON file is too large to read: " + huge);
}

TEST_F(JSONFileTest, DocumentInMemoryAboveTheLimitIsRefused)
{
    // The size is checked before anything is read from the bytes.
    const char text[] = "[]";
    // The array holds only three bytes; reading up to the claimed size would run past its end.
    EXPECT_EQ(ParseJSONBytes(text, size_t(UTF8_MAX_BYTES) + 1, "memory"), nullptr);
    EXPECT_EQ(LastError(), "JSON file is too large to read: memory");
}

} // namespace
