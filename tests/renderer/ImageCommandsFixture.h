#pragma once
// The whole engine on the headless EGL host for the image commands: a square
// device with one virtual unit per pixel, and PNG files written on the spot
// into the test's private folder.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageFiles.h"
#include "engine/renderer/ImageTexture.h"
#include "tests/support/EngineHostFixture.h"
#include "tests/support/PrivateEnvironment.h"

namespace zntest {

class ImageCommandsOnHost : public EngineOnHost {
protected:
    static constexpr int kSize = 64;

    void SetUp() override
    {
        EngineOnHost::SetUp();
        Start(kSize, kSize);
        EngineCommands::SetVirtualResolution(kSize, kSize);
        folder_ = std::filesystem::path(TestRoot()) / "image-commands";
        std::filesystem::create_directories(folder_);
        errors.clear();
    }

    // A PNG of one colour; the engine name ("raw:" and the full path).
    std::string WritePng(const std::string& name, int width, int height, std::vector<unsigned char> rgba)
    {
        std::vector<unsigned char> pixels;
        for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), rgba.begin(), rgba.end());
        const std::string path = (folder_ / name).string();
        EXPECT_TRUE(EncodePNGFile(path.c_str(), uint32_t(width), uint32_t(height), pixels.data()));
        return "raw:" + path;
    }

    std::string FullPath(const std::string& name) const { return (folder_ / name).string(); }

    // The image's pixels as the engine hands them out, 4 bytes a pixel.
    static std::vector<unsigned char> PixelsOf(std::uint32_t imageID)
    {
        cImageTexture* image = EngineCommands::FindImageByID(imageID);
        if (!image) return {};
        unsigned char* raw = nullptr;
        const int size = image->GetRawData(&raw);
        std::vector<unsigned char> pixels(raw, raw + (size > 0 ? size : 0));
        delete[] raw;
        return pixels;
    }

    static std::vector<unsigned char> PixelAt(const std::vector<unsigned char>& pixels, int width, int x, int y)
    {
        const size_t at = (size_t(y) * size_t(width) + size_t(x)) * 4;
        if (at + 4 > pixels.size()) return {};
        return {pixels.begin() + long(at), pixels.begin() + long(at) + 4};
    }

    std::string LastError() const { return errors.empty() ? std::string() : errors.back(); }

    std::filesystem::path folder_;
};

} // namespace zntest
