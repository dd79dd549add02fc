#pragma once
// The whole engine on the headless EGL host for the sprite commands: a
// 64 x 64 device with one virtual unit per pixel, image 7 a plain red
// image, and PNG files written on the spot into the test's private folder.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageFiles.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/sprites/SpriteCommandsShared.h"
#include "engine/sprites/SpriteMgrEx.h"
#include "tests/support/EngineHostFixture.h"
#include "tests/support/PrivateEnvironment.h"

namespace zntest {

class SpriteCommandsOnHost : public EngineOnHost {
protected:
    static constexpr int kSize = 64;
    static constexpr std::uint32_t kRedImage = 7;

    void SetUp() override
    {
        EngineOnHost::SetUp();
        Start(kSize, kSize);
        EngineCommands::SetVirtualResolution(kSize, kSize);
        EngineCommands::SetErrorReportMode(1);
        EngineCommands::CreateColorImage(kRedImage, 255, 0, 0, 255);
        folder_ = std::filesystem::path(TestRoot()) / "sprite-commands";
        std::filesystem::create_directories(folder_);
        errors.clear();
    }

    void TearDown() override { SpriteCommandsShared::SetHighestFreeIdForTesting(0); }

    // A PNG of one colour; its engine name ("raw:" and the full path).
    std::string WritePng(const std::string& name, int width, int height, std::vector<unsigned char> rgba)
    {
        std::vector<unsigned char> pixels;
        for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), rgba.begin(), rgba.end());
        const std::string path = (folder_ / name).string();
        EXPECT_TRUE(EncodePNGFile(path.c_str(), uint32_t(width), uint32_t(height), pixels.data()));
        return "raw:" + path;
    }

    // The sprites on the sprite manager's draw list, oldest entry first.
    static std::vector<const cSprite2D*> ManagedSprites()
    {
        std::vector<const cSprite2D*> sprites;
        for (const SpriteDrawEntry* entry = EngineCommands::spriteManager.GetFirstEntry(); entry; entry = entry->next)
            if (const cSprite2D* sprite = entry->GetSprite())
                sprites.push_back(sprite);
        return sprites;
    }

    static bool Managed(const cSprite2D* sprite)
    {
        for (const cSprite2D* managed : ManagedSprites())
            if (managed == sprite)
                return true;
        return false;
    }

    std::filesystem::path folder_;
};

} // namespace zntest
