/*
 * Drives the engine's file dialog, message box and image chooser commands with scripted providers
 * in place of real windows. The fixture installs a provider that stores each FileDialogRequest and
 * returns the prepared FileDialogAnswer. A test fills in the answer, runs a command, then looks at
 * the request, the returned text and the warnings that DesktopReports collected. Providers and
 * hooks outlive a single test, so they are cleared again at its end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/FileDialogProvider.h"
#include "engine/platform/ImageChooserHooks.h"
#include "engine/platform/MessageBoxProvider.h"
#include "DesktopReports.h"

namespace {

// A scripted dialog: records each request and gives the prepared answer.
class DialogCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda returns a copy of the member, so a test may change the answer between two
        // commands.
        FileDialogProvider::Set([this](const FileDialogRequest& request) {
            requests.push_back(request);
            return answer;
        });
    }
    void TearDown() override
    {
        // The provider holds a pointer to this fixture and must be gone before the fixture is
        // destroyed.
        FileDialogProvider::Set(nullptr);
        MessageBoxProvider::Set(nullptr);
    }

    // Built with the fixture, so each test starts with empty lists.
    DesktopReports reports;
    std::vector<FileDialogRequest> requests;
    FileDialogAnswer answer;
};

TEST_F(DialogCommands, MessageGoesToTheProviderTitledMessage)
{
    std::vector<std::string> shown;
    MessageBoxProvider::Set([&](const char* title, const char* text) { shown.push_back(std::string(title) + "|" + text); });
    EngineCommands::PlatformMessage("Disk full");
    // A null text is shown as an empty one, under the same title.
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
    // This is 100 characters: four for *.a; and 96 x. The limit is 90, so *.a; and 86 x remain.
    const std::string hundred = "*.a;" + std::string(96, 'x');
    // The limit counts characters, not bytes. 89 x and the first two-byte character make 90, so
    // the second one goes; a cut at 90 bytes would split the first in half.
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
        // No answer is prepared, so the default one acts as a cancel, but the request is recorded
        // all the same.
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
    // A non-zero errorCode is what tells a failure from a cancel. Both return false and leave the
    // output text alone.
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
    // Nothing creates this file, so the dialog succeeds but the copy made in mode 0 has no source.
    answer.path = ::testing::TempDir() + "vanished-before-copy.txt";
    Utf8String out;
    EXPECT_FALSE(EngineCommands::PlatformChooseFile(out, "", 0));
    EXPECT_EQ(DesktopReports::Warnings().size(), 1u);
    EXPECT_TRUE(out.IsEmpty());
}

TEST_F(DialogCommands, OtherModesCopyIntoTheWriteFolderAndGiveTheBareName)
{
    EngineCommands::PlatformCreateWritePath();
    // The copy goes to the current folder below the write path, so this call decides the
    // destination.
    ASSERT_EQ(EngineCommands::SetFolder("chosen"), 1);
    const std::string source = ::testing::TempDir() + "picked file.txt";
    std::ofstream(source) << "new contents";
    const std::string destination = std::string(EngineCommands::writePath.GetStr()) + "chosen/picked file.txt";
    // The old file has to be there first, to show that the copy overwrites instead of failing.
    std::filesystem::create_directories(std::filesystem::path(destination).parent_path());
    std::ofstream(destination) << "old";  // replaced

    answer.chosen = true;
    answer.path = source;
    Utf8String out;
    EXPECT_TRUE(EngineCommands::PlatformChooseFile(out, "*.txt", 0));
    EXPECT_STREQ(out.GetStr(), "picked file.txt");
    std::ifstream copied(destination);
    std::string text;
    std::getline(copied, text);
    EXPECT_EQ(text, "new contents");
    // The app opens it by its bare name.
    Utf8String resolved("picked file.txt");
    // This works because the current folder is still the one that received the copy.
    ASSERT_TRUE(EngineCommands::ResolveReadPath(resolved));
    EXPECT_EQ(std::string(resolved.GetStr()), destination);
}

TEST_F(DialogCommands, ChooseRawFileReturnsTheChoiceOrAnEmptyText)
{
    answer.chosen = true;
    answer.path = "/data/levels/one.json";
    char* chosen = EngineCommands::ChooseRawFile("*.json", 1);
    EXPECT_STREQ(chosen, "/data/levels/one.json");
    EngineCommands::FreeMemory(chosen);

    answer.chosen = false;
    answer.path.clear();
    // A cancel gives an allocated empty text instead of null, so the caller frees both results in
    // the same way.
    char* nothing = EngineCommands::ChooseRawFile("*.json");
    ASSERT_NE(nothing, nullptr);
    EXPECT_STREQ(nothing, "");
    EngineCommands::FreeMemory(nothing);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(DesktopReports::Warnings().empty());
}

// The hook's lambda captures nothing, so it records into a global.
std::vector<std::string> g_finished;

TEST_F(DialogCommands, ImageChooserStartsInPicturesAndHandsTheChoiceOn)
{
    GetImageChooserHooks().finishChoosing = [](const char* path) { g_finished.push_back(path ? path : "(none)"); };
    g_finished.clear();
    answer.chosen = true;
    answer.path = "/photos/cat.png";
    EngineCommands::PlatformShowChooseImageScreen();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].filterName, "Image Files");
    EXPECT_EQ(requests[0].patterns, "*.jpg;*.png;*.bmp");
    EXPECT_FALSE(requests[0].ownedByWindow);
    const std::string pictures = std::string(std::getenv("HOME")) + "/Pictures";
    EXPECT_EQ(requests[0].startFolder, pictures);
    // The dialog is told to start here, so the folder has to exist on disk.
    EXPECT_TRUE(std::filesystem::is_directory(pictures));
    EXPECT_TRUE(DesktopReports::Warnings().empty());

    // A plain cancel still warns with code 0, and the image family hears of it.
    answer.chosen = false;
    answer.path.clear();
    EngineCommands::PlatformShowChooseImageScreen();
    // On a cancel the hook is called with null, recorded here as (none).
    EXPECT_EQ(g_finished, (std::vector<std::string>{"/photos/cat.png", "(none)"}));
    EXPECT_EQ(DesktopReports::Warnings(), (std::vector<std::string>{"Open File Dialog Error: 0"}));
    GetImageChooserHooks().finishChoosing = nullptr;
}

// Uses no fixture, so no provider is installed: the fixture's TearDown removes its own.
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
