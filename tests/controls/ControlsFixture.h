#pragma once
// The whole engine on the headless EGL host for the on-screen controls: a
// 200 x 100 device with one virtual unit per pixel (aspect correction 1),
// the screen cleared to black, errors collected. Presses and touches go in
// through the host's events at window pixels, as the editor sends them.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/EngineCommands.h"
#include "engine/platform/KeyboardPresence.h"
#include "tests/support/EngineHostFixture.h"
#include "tests/support/Pixels.h"

namespace zntest {

class ControlsOnHost : public EngineOnHost {
protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 100;

    void SetUp() override
    {
        EngineOnHost::SetUp();
        Start(kWidth, kHeight);
        EngineCommands::SetVirtualResolution(kWidth, kHeight);
        EngineCommands::SetErrorReportMode(1);
        EngineCommands::SetClearColor(0, 0, 0);
        EngineCommands::ClearScreen();
        errors.clear();
    }

    void TearDown() override { KeyboardPresence::Set(true); }

    static void Press(int x, int y)
    {
        EngineCommands::MouseMove(0, x, y);
        EngineCommands::MouseLeftButton(0, 1);
    }
    static void Release() { EngineCommands::MouseLeftButton(0, 0); }
    // The input's end-of-frame step.
    static void EndFrame() { EngineCommands::ResetFrameInput(); }

    // Draws this frame's overlays (sprites in front, then the controls) and
    // reads the frame back.
    void DrawAndRead()
    {
        EngineCommands::ClearScreen();
        EngineCommands::DrawOverlays();
        pixels_ = std::make_unique<PixelReadback>(kWidth, kHeight);
    }
    Rgba Pixel(int x, int y) const { return pixels_->colourAt(x, y); }

    bool Reported(const std::string& text) const
    {
        for (const std::string& error : errors)
            if (error == text)
                return true;
        return false;
    }

    std::unique_ptr<PixelReadback> pixels_;
};

// Prints a colour for a failed comparison.
inline std::string Describe(Rgba c)
{
    return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b);
}

} // namespace zntest
