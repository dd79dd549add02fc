#pragma once
// The editor's scene model on the headless EGL host: the whole engine
// started for a 320 x 240 host with one virtual unit per pixel, in the
// error mode the editor runs in (a failing command stops), the editor's
// pictures found beside the editor, and a project folder of its own whose
// media folder the tests fill with small PNG files.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "editor/EditorState.h"
#include "editor/project/ProjectFile.h"
#include "editor/scene/SceneProblems.h"
#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageFiles.h"
#include "tests/support/EngineHostFixture.h"
#include "tests/support/Pixels.h"
#include "tests/support/PrivateEnvironment.h"

namespace zntest {

/// How many objects of each family the engine holds.
struct EngineObjectCounts {
    std::uint32_t images = 0;
    std::uint32_t sprites = 0;
    std::uint32_t texts = 0;
    std::uint32_t editBoxes = 0;
    std::uint32_t emitters = 0;

    static EngineObjectCounts Now()
    {
        return {EngineCommands::imageRegistry.GetCount(), EngineCommands::spriteRegistry.GetCount(),
                EngineCommands::textRegistry.GetCount(), EngineCommands::editBoxRegistry.GetCount(),
                EngineCommands::particles2DRegistry.GetCount()};
    }
    bool operator==(const EngineObjectCounts&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const EngineObjectCounts& c)
{
    return out << "images " << c.images << ", sprites " << c.sprites << ", texts " << c.texts << ", edit boxes "
               << c.editBoxes << ", emitters " << c.emitters;
}

class SceneOnHost : public EngineOnHost {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    void SetUp() override
    {
        EngineOnHost::SetUp();
        ASSERT_EQ(chdir(ZNT_EDITOR_BIN_DIR), 0);
        Start(kWidth, kHeight);
        EngineCommands::SetVirtualResolution(kWidth, kHeight);
        EngineCommands::SetClearColor(0, 0, 0);
        EngineCommands::SetTrueTypeDefaultFonts(1);
        EngineCommands::SetErrorReportMode(2);
        ResetProjectDefaults();
        project_ = std::filesystem::path(TestRoot()) / "project";
        std::filesystem::create_directories(project_ / "media");
        GetProjectFile().SetProjectFilePath((project_ / "test.znte").string());
        problems.clear();
        SetSceneProblemHandler([](const std::string& message) { problems.push_back(message); });
        errors.clear();
    }

    void TearDown() override { SetSceneProblemHandler(nullptr); }

    std::filesystem::path Media() const { return project_ / "media"; }

    /// A PNG of one colour under the media folder; returns its full path.
    std::string WriteMediaPng(const std::string& name, int width, int height, Rgba colour)
    {
        std::vector<unsigned char> pixels;
        for (int i = 0; i < width * height; ++i)
            pixels.insert(pixels.end(), {colour.r, colour.g, colour.b, colour.a});
        const std::filesystem::path path = Media() / name;
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(EncodePNGFile(path.string().c_str(), uint32_t(width), uint32_t(height), pixels.data()));
        return path.string();
    }

    /// An atlas: a PNG of coloured cells side by side, each cell wide x
    /// high, and its " subimages.txt" naming the cells.
    std::string WriteMediaAtlas(const std::string& name, int cell, const std::vector<std::pair<std::string, Rgba>>& cells)
    {
        const int width = cell * static_cast<int>(cells.size());
        std::vector<unsigned char> pixels;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < width; ++x) {
                const Rgba c = cells[static_cast<size_t>(x / cell)].second;
                pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
            }
        const std::filesystem::path path = Media() / (name + ".png");
        EXPECT_TRUE(EncodePNGFile(path.string().c_str(), uint32_t(width), uint32_t(cell), pixels.data()));
        std::string description;
        for (size_t i = 0; i < cells.size(); ++i)
            description += cells[i].first + ":" + std::to_string(int(i) * cell) + ":0:" + std::to_string(cell) +
                           ":" + std::to_string(cell) + "\n";
        WriteFile(Media() / (name + " subimages.txt"), description);
        return path.string();
    }

    static void WriteFile(const std::filesystem::path& path, const std::string& text)
    {
        FILE* file = std::fopen(path.string().c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }

    /// One frame drawn and read back before it is presented.
    void RenderAndRead()
    {
        EngineCommands::UpdateScene2D(0);
        EngineCommands::UpdateScene3D(0);
        EngineCommands::RenderScene();
        pixels_ = std::make_unique<PixelReadback>(kWidth, kHeight);
        EngineCommands::PresentFrame();
    }

    Rgba At(int x, int y) const { return pixels_->colourAt(x, y); }
    bool Is(int x, int y, Rgba expected, int tolerance = 2) const { return Near(At(x, y), expected, tolerance); }

    static inline std::vector<std::string> problems;
    std::filesystem::path project_;
    std::unique_ptr<PixelReadback> pixels_;
};

} // namespace zntest
