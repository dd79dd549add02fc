#pragma once
// Sprites drawn by the whole engine on the headless EGL host: a 64 x 64
// device with a 64 x 64 virtual area (one unit is one pixel, y from the
// top), the GL table counting every call on its way to the driver, and
// helpers that make images and sprites the fixture owns.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/renderer/RendererGL.h"
#include "engine/renderer/ShaderProgram.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/sprites/SpriteMgrEx.h"
#include "tests/support/CountingGl.h"
#include "tests/support/EngineHostFixture.h"
#include "tests/support/Pixels.h"

namespace spritetest {

using E = EngineCommands;
using zntest::Rgba;

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kYellow{255, 255, 0, 255};

class SpritesOnHost : public zntest::EngineOnHost {
public:
    static constexpr int kSize = 64;

    void SetUp() override
    {
        EngineOnHost::SetUp();
        ASSERT_NO_FATAL_FAILURE(Start(kSize, kSize));
        E::SetVirtualResolution(kSize, kSize);
        E::SetClearColor(0, 0, 0);
        E::ClearScreen();
        ASSERT_TRUE(RendererGL::LoadExtensions(&zntest::CountingGl::GetProcAddress));
        zntest::CountingGl::Clear();
    }

    void TearDown() override
    {
        for (const std::string& error : errors)
            ADD_FAILURE() << "reported: " << error;
        E::spriteManager.Clear();
        sprites_.clear();
        // Newest first: sub-images go before the images they are cut from.
        while (!images_.empty())
            images_.pop_back();
    }

    // An RGBA image of that size whose pixel (x, y) from the top left is
    // colour(x, y).
    cImageTexture* MakeImage(int width, int height, const std::function<Rgba(int, int)>& colour)
    {
        std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 4));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Rgba c = colour(x, y);
                unsigned char* p = &pixels[static_cast<size_t>((y * width + x) * 4)];
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                p[3] = c.a;
            }
        auto image = std::make_unique<cImageTexture>();
        image->LoadFromData(static_cast<uint32_t>(width), static_cast<uint32_t>(height), pixels.data(), 0);
        images_.push_back(std::move(image));
        return images_.back().get();
    }

    cImageTexture* MakeSolidImage(int width, int height, Rgba colour)
    {
        return MakeImage(width, height, [colour](int, int) { return colour; });
    }

    // A sprite showing image (or none) with its top-left corner at (x, y).
    cSprite2D* MakeSprite(cImageTexture* image, float x, float y, float width, float height)
    {
        auto sprite = std::make_unique<cSprite2D>(image);
        sprite->SetSize(width, height);
        sprite->SetPosition(x, y);
        sprites_.push_back(std::move(sprite));
        return sprites_.back().get();
    }

    cSprite2D* MakeManagedSprite(cImageTexture* image, float x, float y, float width, float height)
    {
        cSprite2D* sprite = MakeSprite(image, x, y, width, height);
        E::spriteManager.AddSprite(sprite);
        return sprite;
    }

    void ClearScreen()
    {
        E::ClearScreen();
    }

    void ReadBack() { pixels_ = std::make_unique<zntest::PixelReadback>(kSize, kSize); }

    // Colour only: the clear leaves the frame's alpha as the host made it.
    void ExpectPixel(int x, int y, Rgba expected, int tolerance = 2)
    {
        Rgba got = pixels_->at(x, y);
        got.a = expected.a;
        EXPECT_TRUE(zntest::Near(got, expected, tolerance))
            << "pixel " << x << "," << y << " is " << int(got.r) << " " << int(got.g) << " " << int(got.b)
            << ", expected " << int(expected.r) << " " << int(expected.g) << " " << int(expected.b);
    }

    static size_t BatchDraws() { return zntest::CountingGl::Count("glDrawElements"); }
    static size_t SingleDraws() { return zntest::CountingGl::Count("glDrawArrays"); }

    std::unique_ptr<zntest::PixelReadback> pixels_;
    std::vector<std::unique_ptr<cImageTexture>> images_;  // outlive the sprites that show them
    std::vector<std::unique_ptr<cSprite2D>> sprites_;
};

} // namespace spritetest
