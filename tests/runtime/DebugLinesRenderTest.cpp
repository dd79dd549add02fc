#include <gtest/gtest.h>

#include "engine/core/EngineCommands.h"
#include "tests/support/EngineHostFixture.h"
#include "tests/support/Pixels.h"

namespace {

using E = EngineCommands;
using zntest::Rgba;

constexpr int kWidth = 64;
constexpr int kHeight = 32;
constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kRed{255, 0, 0, 255};

// The engine on the headless host with a virtual area the size of the
// device: one virtual unit is one pixel, y from the top.
class DebugLinesOnHost : public zntest::EngineOnHost {
protected:
    void StartAtScaleOne()
    {
        Start(kWidth, kHeight);
        E::SetVirtualResolution(kWidth, kHeight);
        E::SetClearColor(0, 0, 0);
        E::ClearScreen();
    }

    // Colour only: the clear leaves the frame's alpha as the host made it.
    void ExpectPixel(int x, int y, Rgba expected)
    {
        Rgba got = pixels_->at(x, y);
        got.a = expected.a;
        EXPECT_TRUE(zntest::Near(got, expected))
            << "pixel " << x << "," << y << " is " << int(got.r) << " " << int(got.g) << " " << int(got.b);
    }

    void ReadBack() { pixels_ = std::make_unique<zntest::PixelReadback>(kWidth, kHeight); }

    std::unique_ptr<zntest::PixelReadback> pixels_;
};

TEST_F(DebugLinesOnHost, LineLightsPixelsTenToTwentyOfItsRow)
{
    StartAtScaleOne();
    const std::uint32_t white = E::MakeColor(255, 255, 255);
    E::DrawLine(10, 10, 20, 10, white, white);
    E::DrawDebugLines();
    ReadBack();
    for (int x = 10; x <= 20; ++x)
        ExpectPixel(x, 10, kWhite);
    ExpectPixel(9, 10, kBlack);
    ExpectPixel(21, 10, kBlack);
    for (int x = 8; x <= 22; ++x) {
        ExpectPixel(x, 9, kBlack);
        ExpectPixel(x, 11, kBlack);
    }
}

TEST_F(DebugLinesOnHost, FilledBoxFillsItsRowsAndTheBufferEmpties)
{
    StartAtScaleOne();
    const std::uint32_t red = E::MakeColor(255, 0, 0);
    E::DrawBox(30, 20, 40, 25, red, red, red, red, 1);
    E::DrawDebugLines();
    ReadBack();
    for (int y = 20; y <= 25; ++y)
        for (int x = 31; x <= 39; ++x)
            ExpectPixel(x, y, kRed);
    for (int x = 29; x <= 41; ++x) {
        ExpectPixel(x, 19, kBlack);
        ExpectPixel(x, 26, kBlack);
    }
    ExpectPixel(28, 22, kBlack);
    ExpectPixel(42, 22, kBlack);

    // Drawn once: the next frame starts without them.
    E::ClearScreen();
    E::DrawDebugLines();
    ReadBack();
    ExpectPixel(35, 22, kBlack);
}

TEST_F(DebugLinesOnHost, StepFrameShowsTheLinesThroughTheHostsSwap)
{
    StartAtScaleOne();
    E::SetSyncRate(0, 0);
    const int before = presents;
    const std::uint32_t green = E::MakeColor(0, 255, 0);
    E::DrawLine(0, 5, 63, 5, green, green);
    E::UpdateScene2D(0);
    E::UpdateScene3D(0);
    E::RenderScene();
    ReadBack();  // before the present clears the frame
    ExpectPixel(32, 5, Rgba{0, 255, 0, 255});
    E::PresentFrame();
    EXPECT_EQ(presents, before + 1);
}

} // namespace
