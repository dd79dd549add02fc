#pragma once
// Font tests on the headless EGL host: the renderer loaded on a real context
// (atlases are textures), the engine's errors recorded, the read folder in a
// temporary folder and the write folder under the test's private home. Font
// files come from the DejaVu fonts that the build embeds as well.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/platform/DebugOutput.h"
#include "engine/platform/linux/SystemFolders.h"
#include "engine/renderer/ImageDefaults.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/renderer/RendererGL.h"
#include "engine/text/FontFace.h"
#include "tests/support/EglHost.h"
#include "tests/support/PrivateEnvironment.h"

namespace fonttest {

using Bytes = std::vector<unsigned char>;

inline const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The engine's error callback is a plain function pointer.
inline std::vector<std::string>& RecordedErrors()
{
    static std::vector<std::string> errors;
    return errors;
}

inline Bytes ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const Bytes& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class FontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Host().ok()) << Host().error();
        Host().makeCurrent();
        RendererGL::DestroyContext();
        ASSERT_TRUE(RendererGL::LoadExtensions(&zntest::EglHost::getProcAddress));
        RendererGL::ResetStateCache();
        RendererGL::SetPixelAlignment(1);
        ImageDefaults::Current() = ImageDefaults{};

        RecordedErrors().clear();
        DebugOutput::SetSink([](std::string_view) {});
        EngineCommands::SetErrorCallback([](const char* text) { RecordedErrors().emplace_back(text); });
        EngineCommands::SetErrorReportMode(1);

        root_ = zntest::TestRoot();
        ASSERT_FALSE(root_.empty());
        namespace fs = std::filesystem;
        fs::remove_all(root_ + "/app");
        fs::remove_all(root_ + "/home/.local/share/ZNTApps");
        fs::create_directories(root_ + "/app");
        SystemFolders::OverrideExecutablePath(root_ + "/app/Game");
        EngineCommands::currentFolder.Clear();
        EngineCommands::appName.Clear();
        EngineCommands::PlatformCreateWritePath();
        ASSERT_TRUE(std::filesystem::exists(kDejaVuSans)) << "fonts-dejavu-core is not installed";
    }

    void TearDown() override
    {
        EXPECT_EQ(RendererGL::Gl().GetError(), static_cast<GLenum>(GL_NO_ERROR));
        EngineCommands::SetErrorCallback(nullptr);
        DebugOutput::SetSink(nullptr);
        SystemFolders::OverrideExecutablePath("");
        RendererGL::DestroyContext();
    }

    static const std::vector<std::string>& Errors() { return RecordedErrors(); }
    static void ClearErrors() { RecordedErrors().clear(); }

    std::string ReadFolder() const { return root_ + "/app/"; }
    std::string WriteFolder() const { return root_ + "/home/.local/share/ZNTApps/Game/"; }
    std::string Scratch() const { return root_ + "/scratch/"; }

    // The whole alpha texture of an atlas as GL holds it (one byte a texel).
    static Bytes AtlasTexels(cImageTexture& atlas)
    {
        std::vector<unsigned char> texels;
        atlas.ReadTexturePixels(&texels);
        return texels;
    }

    // Whether atlas texels (a whole texture, stride texels a row) hold the
    // glyph's stored coverage at its atlas position, with the empty border
    // around it.
    static ::testing::AssertionResult TexelsShowGlyph(const Bytes& texels, int stride, const cFontGlyphImage& glyph)
    {
        if (stride <= 0 || texels.empty())
            return ::testing::AssertionFailure() << "atlas texture could not be read";
        const int rows = int(texels.size() / size_t(stride));
        auto texel = [&](int x, int y) {
            return x < 0 || y < 0 || x >= stride || y >= rows ? -1 : int(texels[size_t(y) * stride + size_t(x)]);
        };
        for (int y = 0; y < glyph.GetHeight(); ++y)
            for (int x = 0; x < glyph.GetWidth(); ++x) {
                const int expected = glyph.GetPixels()[size_t(y) * glyph.GetWidth() + size_t(x)];
                const int found = texel(glyph.GetAtlasX() + x, glyph.GetAtlasY() + y);
                if (found != expected)
                    return ::testing::AssertionFailure() << "code " << glyph.GetCode() << " pixel (" << x << ", "
                                                         << y << ") is " << found << ", stored " << expected;
            }
        for (int x = -1; x <= glyph.GetWidth(); ++x)
            for (int y : {-1, int(glyph.GetHeight())})
                if (texel(glyph.GetAtlasX() + x, glyph.GetAtlasY() + y) != 0)
                    return ::testing::AssertionFailure() << "code " << glyph.GetCode() << " border is not empty";
        for (int y = 0; y < glyph.GetHeight(); ++y)
            for (int x : {-1, int(glyph.GetWidth())})
                if (texel(glyph.GetAtlasX() + x, glyph.GetAtlasY() + y) != 0)
                    return ::testing::AssertionFailure() << "code " << glyph.GetCode() << " border is not empty";
        return ::testing::AssertionSuccess();
    }

    static ::testing::AssertionResult AtlasShowsGlyph(cImageTexture& atlas, const cFontGlyphImage& glyph)
    {
        return TexelsShowGlyph(AtlasTexels(atlas), int(atlas.GetTotalWidth()), glyph);
    }

    // One context for the whole process: the built-in font lives for the
    // run, and its atlas textures with it.
    static zntest::EglHost& Host()
    {
        static zntest::EglHost host(16, 16);
        return host;
    }

    std::string root_;
};

}  // namespace fonttest
