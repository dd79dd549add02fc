// Opening the capture screen: only in the engine's own window, and only
// with a camera family that can show one.

#include <gtest/gtest.h>

#include "engine/core/EngineCommands.h"
#include "engine/platform/ImageChooserHooks.h"
#include "DesktopReports.h"

namespace {

// The window and the hook are global, so they are cleared after each test to keep one test's setup
// out of the next.
class CaptureScreen : public ::testing::Test {
protected:
    void TearDown() override
    {
        EngineCommands::platformWindow = nullptr;
        GetImageChooserHooks().showCaptureScreen = nullptr;
    }
    DesktopReports reports;
    // Only its address is used, as a non-null window.
    int windowStandIn = 0;
};

TEST_F(CaptureScreen, WithoutTheEngineWindowItFailsQuietly)
{
    // The hook would succeed, so the failure must come from the missing window.
    GetImageChooserHooks().showCaptureScreen = [] { return true; };
    EXPECT_FALSE(EngineCommands::PlatformShowCameraPreview());
    EXPECT_TRUE(DesktopReports::Warnings().empty());
}

TEST_F(CaptureScreen, WithoutACameraItSaysSo)
{
    EngineCommands::platformWindow = &windowStandIn;
    // The hook is still null here, which is reported as having no camera.
    EXPECT_FALSE(EngineCommands::PlatformShowCameraPreview());
    EXPECT_EQ(DesktopReports::Warnings(),
              (std::vector<std::string>{"Failed to get camera stream - No video capture device was detected."}));
}

TEST_F(CaptureScreen, TheCameraFamilyDecides)
{
    EngineCommands::platformWindow = &windowStandIn;
    for (const bool shown : {true, false}) {
        // Static, so the lambda can read it without a capture. A refusal by the hook gives false
        // but no warning.
        static bool answer;
        answer = shown;
        GetImageChooserHooks().showCaptureScreen = [] { return answer; };
        EXPECT_EQ(EngineCommands::PlatformShowCameraPreview(), shown);
    }
    EXPECT_TRUE(DesktopReports::Warnings().empty());
}

} // namespace
