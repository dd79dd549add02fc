// A host takes its GL context away after the shut-down and starts the
// engine again with a new one: what the engine kept draws as before.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/EngineCommands.h"
#include "tests/support/EngineHostFixture.h"
#include "tests/support/Pixels.h"

namespace {

using E = EngineCommands;

class GraphicsHandOver : public zntest::EngineOnHost {
protected:
    static inline std::unique_ptr<zntest::PixelReadback> lastFrame;

    // The frame is read before the swap.
    static void ReadThenSwap(void* user)
    {
        auto* host = static_cast<zntest::EglHost*>(user);
        lastFrame = std::make_unique<zntest::PixelReadback>(host->width(), host->height());
        host->swap();
    }

    void StartWithReadBack()
    {
        MakeHost(64, 64);
        ASSERT_TRUE(E::InitForExternalHost(nullptr, 64, 64, &ReadThenSwap, host_.get()));
        E::SetVirtualResolution(64, 64);
        E::SetClearColor(0, 0, 0);
    }

    // Frames until the clear colour set before has reached the screen.
    void DrawFrames()
    {
        E::StepFrame();
        E::StepFrame();
    }

    void TearDown() override { lastFrame.reset(); }
};

TEST_F(GraphicsHandOver, AStartInANewContextDrawsTheImagesThatLivedOnlyInTheOldOne)
{
    StartWithReadBack();
    // A colour image has no file behind it: its pixels are only in the context.
    const std::uint32_t image = E::CreateColorImage(200, 30, 60, 255);
    const std::uint32_t sprite = E::CreateSprite(image);
    E::SetSpriteSize(sprite, 32, 32);
    E::SetSpritePosition(sprite, 16, 16);
    DrawFrames();
    ASSERT_TRUE(lastFrame);
    EXPECT_EQ(lastFrame->colourAt(32, 32).r, 200);

    E::ShutdownEngine();
    EXPECT_FALSE(E::platformStarted);
    host_.reset();  // the old context is gone

    StartWithReadBack();
    EXPECT_TRUE(errors.empty()) << errors.front();
    DrawFrames();
    const zntest::Rgba inside = lastFrame->colourAt(32, 32);
    EXPECT_EQ(inside.r, 200);
    EXPECT_EQ(inside.g, 30);
    EXPECT_EQ(inside.b, 60);
    const zntest::Rgba outside = lastFrame->colourAt(4, 4);
    EXPECT_EQ(outside.r, 0);
    EXPECT_EQ(outside.g, 0);
    // The built-in shaders were made in the new context: nothing failed to link.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
