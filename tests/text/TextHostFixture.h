#pragma once
// The engine on the headless EGL host with one virtual unit per device
// pixel (or another ratio), font images whose cells are solid colours that
// encode their codes, and pixel checks of what a text draws.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageTexture.h"
#include "tests/support/EngineHostFixture.h"
#include "tests/support/Pixels.h"

namespace zntest {

class TextOnHost : public EngineOnHost {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 64;

    // The colour of a cell of the code pictures below.
    static Rgba CellColor(uint32_t code)
    {
        return Rgba{uint8_t(code), uint8_t((code * 7) & 255), uint8_t(code < 128 ? 200 : 60), 255};
    }

    void StartScaled(int virtualWidth, int virtualHeight)
    {
        Start(kWidth, kHeight);
        EngineCommands::SetVirtualResolution(virtualWidth, virtualHeight);
        EngineCommands::SetClearColor(0, 0, 0);
    }
    void StartAtScaleOne() { StartScaled(kWidth, kHeight); }

    // A 160 x 96 picture of 16 x 6 cells (codes 32-127), or 160 x 128 of
    // 16 x 8 (codes 128-255), each cell one colour.
    static std::unique_ptr<cImageTexture> CodePicture(bool extended)
    {
        const int rows = extended ? 8 : 6;
        const uint32_t first = extended ? 128 : 32;
        const int width = 160, height = rows * 16;
        std::vector<unsigned char> pixels(size_t(width) * height * 4);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Rgba c = CellColor(first + uint32_t((y / 16) * 16 + x / 10));
                unsigned char* p = &pixels[(size_t(y) * width + x) * 4];
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                p[3] = c.a;
            }
        auto image = std::make_unique<cImageTexture>();
        image->LoadFromData(uint32_t(width), uint32_t(height), pixels.data(), 0);
        return image;
    }

    void ReadBack() { pixels_ = std::make_unique<PixelReadback>(kWidth, kHeight); }

    Rgba PixelAt(int x, int y) const
    {
        Rgba got = pixels_->at(x, y);
        got.a = 255;
        return got;
    }

    void ExpectPixel(int x, int y, Rgba expected) const
    {
        const Rgba got = PixelAt(x, y);
        EXPECT_TRUE(Near(got, expected, 3)) << "pixel " << x << "," << y << " is " << int(got.r) << " "
                                            << int(got.g) << " " << int(got.b) << ", expected "
                                            << int(expected.r) << " " << int(expected.g) << " "
                                            << int(expected.b);
    }

    // Pixels brighter than half grey in the rectangle [x0, x1) x [y0, y1).
    int LitPixels(int x0, int y0, int x1, int y1) const
    {
        int lit = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgba c = pixels_->at(x, y);
                if (c.r > 128 || c.g > 128 || c.b > 128)
                    ++lit;
            }
        return lit;
    }

    std::unique_ptr<PixelReadback> pixels_;
};

} // namespace zntest
