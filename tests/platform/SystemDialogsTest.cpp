// Choosing the system's dialogs never starts GTK by itself, and an engine
// window that nobody can see gets none.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/platform/FileDialogProvider.h"
#include "engine/platform/MessageBoxProvider.h"
#include "engine/platform/PrintProvider.h"
#include "engine/platform/SystemDialogs.h"
#include "engine/platform/WindowSystem.h"

namespace {

class SystemDialogChoice : public ::testing::Test {
protected:
    void TearDown() override
    {
        MessageBoxProvider::Set(nullptr);
        FileDialogProvider::Set(nullptr);
        PrintProvider::Set(nullptr);
    }
};

TEST_F(SystemDialogChoice, InstallingDoesNotStartTheToolkit)
{
    EXPECT_FALSE(MessageBoxProvider::IsSet());
    EXPECT_FALSE(FileDialogProvider::IsSet());
    EXPECT_FALSE(PrintProvider::IsSet());
    SystemDialogs::InstallProviders();
    EXPECT_TRUE(MessageBoxProvider::IsSet());
    EXPECT_TRUE(FileDialogProvider::IsSet());
    EXPECT_TRUE(PrintProvider::IsSet());
    EXPECT_FALSE(SystemDialogs::ToolkitStarted());
}

TEST_F(SystemDialogChoice, WithoutAVisibleWindowNothingIsInstalled)
{
    // No SDL video driver runs in this process (tests use the off-screen
    // one when they start a window at all).
    SystemDialogs::InstallWhereMissing();
    EXPECT_FALSE(MessageBoxProvider::IsSet());
    EXPECT_FALSE(FileDialogProvider::IsSet());
    EXPECT_FALSE(PrintProvider::IsSet());
}

TEST_F(SystemDialogChoice, AWindowOnADisplayGetsThemWhereTheHostGaveNone)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X server in this run";
    setenv("SDL_VIDEODRIVER", "x11", 1);
    std::string error;
    // A busy X server may turn a connection away for a moment while many
    // test processes open theirs.
    bool started = false;
    for (int attempt = 0; attempt < 5 && !started; ++attempt) {
        started = cWindowSystem::StartVideo(&error);
        if (!started) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    if (!started)
        GTEST_SKIP() << "the X server took no connection: " << error;
    bool hostBoxShown = false;
    MessageBoxProvider::Set([&](const char*, const char*) { hostBoxShown = true; });
    SystemDialogs::InstallWhereMissing();
    EXPECT_TRUE(FileDialogProvider::IsSet());
    EXPECT_TRUE(PrintProvider::IsSet());
    // The host's own box stays.
    MessageBoxProvider::Show("Message", "kept");
    EXPECT_TRUE(hostBoxShown);
    EXPECT_FALSE(SystemDialogs::ToolkitStarted());
}

TEST(PrintProviderDefault, PrintsNothingAndCountsAsCancelled)
{
    const unsigned char pixel[4] = {1, 2, 3, 4};
    PrintJob job;
    job.name = "Image";
    job.rgba = pixel;
    job.width = 1;
    job.height = 1;
    EXPECT_EQ(PrintProvider::Print(job), PrintOutcome::Cancelled);

    int calls = 0;
    PrintProvider::Set([&](const PrintJob& seen) {
        ++calls;
        EXPECT_EQ(seen.rgba.data(), pixel);
        return PrintOutcome::Printed;
    });
    EXPECT_EQ(PrintProvider::Print(job), PrintOutcome::Printed);
    PrintProvider::Set(nullptr);
    EXPECT_EQ(PrintProvider::Print(job), PrintOutcome::Cancelled);
    EXPECT_EQ(calls, 1);
}

} // namespace
