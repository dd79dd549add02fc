#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/core/Utf8String.h"
#include "engine/platform/FileDialogProvider.h"
#include "engine/platform/MessageBoxProvider.h"
#include "DesktopReports.h"

namespace {

// A scripted dialog: records each request and gives the prepared answer.
class DialogCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        FileDialogProvider::Set([this](const FileDialogRequest& request) {
            requests.push_back(request);
            return answer;
        });
    }
    void TearDown() override
    {
        FileDialogProvider::Set(nullptr);
        MessageBoxProvider::Set(nullptr);
    }

    DesktopReports reports;
    std::vector<FileDialogRequest> requests;
    FileDialogAnswer answer;
};

TEST_F(DialogCommands, MessageGoesToTheProviderTitledMessage)
{
    std::vector<std::string> shown;
    MessageBoxProvider::Set([&](const char* title, const char* text) { shown.push_back(std::string(title) + "|" + text); });
    EngineCommands::PlatformMessage("Disk full");
    EngineCommands::PlatformMessage(nullptr);
    EXPECT_EQ(shown, (std::vector<std::string>{"Message|Disk full", "Message|"}));
}

TEST_F(DialogCommands, FilterBecomesOneEntry)
{
    struct Case {
        const char* filter;
        const char* name;
        std::string patterns;
    };
    const std::string hundred = "*.a;" + std::string(96, 'x');
    const std::string utf8Long = std::string(89, 'x') + "\xc3\xa9\xc3\xa9";  // 91 characters
    const Case cases[] = {
        {"*.txt", "File", "*.txt"},
        {"*.png;*.jpg", "File", "*.png;*.jpg"},
        {"", "All Files", "*.*"},
        {nullptr, "All Files", "*.*"},
        {hundred.c_str(), "File", hundred.substr(0, 90)},
        {utf8Long.c_str(), "File", std::string(89, 'x') + "\xc3\xa9"},
    };
    Utf8String out;
    for (const Case& c : cases) {
        requests.clear();
        EXPECT_FALSE(EngineCommands::PlatformChooseFile(out, c.filter, 1));
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].filterName, c.name);
        EXPECT_EQ(requests[0].patterns, c.patterns);
        EXPECT_TRUE(requests[0].mustExist);
    }
}

TEST_F(DialogCommands, CancelIsQuietAndAFailureWarns)
{
    Utf8String out("kept");
    EXPECT_FALSE(EngineCommands::PlatformChooseFile(out, "*.txt", 1));
    EXPECT_TRUE(DesktopReports::Warnings().empty());
    answer.errorCode = 12290;
    EXPECT_FALSE(EngineCommands::PlatformChooseFile(out, "*.txt", 1));
    EXPECT_EQ(DesktopReports::Warnings(), (std::vector<std::string>{"Open File Dialog Error: 12290"}));
    EXPECT_STREQ(out.GetStr(), "kept");
}

TEST_F(DialogCommands, ModeOneGivesTheFullPath)
{
    answer.chosen = true;
    answer.path = "/home/user/My Documents/report.txt";
    Utf8String out;
    EXPECT_TRUE(EngineCommands::PlatformChooseFile(out, "*.txt", 1));
    EXPECT_STREQ(out.GetStr(), "/home/user/My Documents/report.txt");
}

TEST_F(DialogCommands, FailedCopyIsReportedAndFalse)
{
    answer.chosen = true;
    answer.path = ::testing::TempDir() + "vanished-before-copy.txt";
    Utf8String out;
    EXPECT_FALSE(EngineCommands::PlatformChooseFile(out, "", 0));
    EXPECT_EQ(DesktopReports::Warnings().size(), 1u);
    EXPECT_TRUE(out.IsEmpty());
}

TEST(FileDialogDefault, WithoutAProviderTheAnswerIsCancelled)
{
    FileDialogRequest request;
    request.filterName = "All Files";
    request.patterns = "*.*";
    const FileDialogAnswer answer = FileDialogProvider::ChooseOpenFile(request);
    EXPECT_FALSE(answer.chosen);
    EXPECT_EQ(answer.errorCode, 0);
    Utf8String out;
    EXPECT_FALSE(EngineCommands::PlatformChooseFile(out, "*.txt", 1));
}

} // namespace
