#pragma once
// Sprite tests: the engine's errors and warnings recorded, a known virtual
// resolution and display aspect, and (for the image tests) the renderer on
// a headless EGL context with the built-in shaders, so that sprites show
// real images with real textures.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/renderer/ImageTexture.h"
#include "engine/sprites/Sprite2D.h"
#include "tests/support/EglHost.h"

namespace spritetest {

/// Errors and warnings reported while the object lives (reporting without
/// stopping).
class SpriteReports {
public:
    SpriteReports();
    ~SpriteReports();
    SpriteReports(const SpriteReports&) = delete;
    SpriteReports& operator=(const SpriteReports&) = delete;
    const std::vector<std::string>& errors() const;
    const std::vector<std::string>& warnings() const;
    void Clear();
};

/// Virtual resolution and display aspect for the size rules; 100 x 100 at
/// aspect 1 unless a test asks for others.
void SetDisplay(int virtualWidth, int virtualHeight, float displayAspect);

/// Sprites without images: no GL needed.
class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    SpriteReports reports_;
};

/// Sprites with images on a headless GL context.
class SpriteImageTest : public SpriteTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// A new unregistered RGBA image of width x height pixels, every pixel
    /// the given alpha.
    static cImageTexture* MakeImage(uint32_t width, uint32_t height, unsigned char alpha = 255);
    /// The same, registered in the image registry under an ID.
    static cImageTexture* MakeRegisteredImage(uint32_t id, uint32_t width, uint32_t height,
                                              unsigned char alpha = 255);
    /// A sub-image of an atlas (a pixel rectangle of its parent).
    static cImageTexture* MakeSubImage(cImageTexture* atlas, int x, int y, int width, int height);
    /// A PNG file of width x height opaque pixels in a temporary folder; the
    /// "raw:" path of it.
    std::string WritePng(const std::string& name, uint32_t width, uint32_t height);

    std::unique_ptr<zntest::EglHost> host_ = std::make_unique<zntest::EglHost>(16, 16);
    std::string folder_;
};

}  // namespace spritetest
