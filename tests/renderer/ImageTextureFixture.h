#pragma once
// Image object tests on the headless EGL host: the renderer loaded on a real
// context, the engine's messages captured, the image settings at their
// defaults, the read folder in a temporary folder and the write folder under
// the test's private home. Pixels are made in the tests and read back from
// the textures.

#include <gtest/gtest.h>

#include <png.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/platform/linux/SystemFolders.h"
#include "engine/renderer/ImageDefaults.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/renderer/RendererGL.h"
#include "tests/renderer/ReportCapture.h"
#include "tests/support/EglHost.h"
#include "tests/support/PrivateEnvironment.h"

namespace imagetest {

using Bytes = std::vector<unsigned char>;

// A picture whose every pixel tells where it came from: red = x, green = y,
// blue = a tag, alpha opaque.
inline Bytes PositionPicture(uint32_t width, uint32_t height, unsigned char tag = 77)
{
    Bytes rgba(size_t(width) * height * 4);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            unsigned char* p = &rgba[(size_t(y) * width + x) * 4];
            p[0] = static_cast<unsigned char>(x);
            p[1] = static_cast<unsigned char>(y);
            p[2] = tag;
            p[3] = 255;
        }
    return rgba;
}

inline Bytes Solid(uint32_t width, uint32_t height, unsigned char r, unsigned char g, unsigned char b,
                   unsigned char a)
{
    Bytes rgba(size_t(width) * height * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = r;
        rgba[i + 1] = g;
        rgba[i + 2] = b;
        rgba[i + 3] = a;
    }
    return rgba;
}

// A PNG file of RGBA pixels, written by libpng itself.
inline Bytes PngOf(const Bytes& rgba, uint32_t width, uint32_t height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr)) return {};
    Bytes file(size);
    if (!png_image_write_to_memory(&image, file.data(), &size, 0, rgba.data(), 0, nullptr)) return {};
    file.resize(size);
    return file;
}

// A PNG file decoded by libpng itself to RGBA; empty when it does not decode.
inline Bytes DecodeWithLibpng(const Bytes& file, uint32_t& width, uint32_t& height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return {};
    image.format = PNG_FORMAT_RGBA;
    Bytes rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return {};
    width = image.width;
    height = image.height;
    return rgba;
}

// The picture's pixel (x, y) of an RGBA array.
inline std::vector<int> PixelAt(const Bytes& rgba, uint32_t width, uint32_t x, uint32_t y)
{
    const unsigned char* p = &rgba[(size_t(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

class ImageTextureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host_->ok()) << host_->error();
        ASSERT_NO_FATAL_FAILURE(LoadRenderer());
        ImageDefaults::Current() = ImageDefaults{};

        root_ = zntest::TestRoot();
        ASSERT_FALSE(root_.empty());
        namespace fs = std::filesystem;
        fs::remove_all(root_ + "/app");
        fs::remove_all(root_ + "/out");
        fs::remove_all(root_ + "/home/.local/share/ZNTApps");
        fs::create_directories(root_ + "/app");
        SystemFolders::OverrideExecutablePath(root_ + "/app/Game");
        EngineCommands::currentFolder.Clear();
        EngineCommands::appName.Clear();
        EngineCommands::PlatformCreateWritePath();
        reports_.Clear();
    }

    void TearDown() override
    {
        // Every test leaves the image list as it found it.
        EXPECT_EQ(cImageTexture::FirstImage(), nullptr) << "an image outlived its test";
        EXPECT_EQ(RendererGL::Gl().GetError(), static_cast<GLenum>(GL_NO_ERROR));
        ImageDefaults::Current() = ImageDefaults{};
        SystemFolders::OverrideExecutablePath("");
        RendererGL::DestroyContext();
    }

    // The renderer on the current context with a fresh state cache.
    void LoadRenderer()
    {
        RendererGL::DestroyContext();
        ASSERT_TRUE(RendererGL::LoadExtensions(&zntest::EglHost::getProcAddress));
        RendererGL::ResetStateCache();
        RendererGL::SetPixelAlignment(1);
    }

    // The context is lost: the renderer forgets it and the host makes a new
    // one, into which the renderer is loaded again.
    void ReplaceContext()
    {
        RendererGL::DestroyContext();
        host_.reset();
        host_ = std::make_unique<zntest::EglHost>(16, 16);
        ASSERT_TRUE(host_->ok()) << host_->error();
        ASSERT_NO_FATAL_FAILURE(LoadRenderer());
    }

    // The whole texture of the image's root, as GL holds it.
    static Bytes Texture(cImageTexture& image)
    {
        std::vector<unsigned char> pixels;
        image.ReadTexturePixels(&pixels);
        return pixels;
    }

    // GetRawData into a vector; empty when it gives nothing.
    static Bytes Raw(cImageTexture& image)
    {
        unsigned char* pixels = nullptr;
        const int size = image.GetRawData(&pixels);
        std::unique_ptr<unsigned char[]> owned(pixels);
        if (size <= 0) return {};
        return Bytes(owned.get(), owned.get() + size);
    }

    static GLint Parameter(cImageTexture& image, GLenum name)
    {
        RendererGL::BindTextureForEditing(image.GetTextureID());
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        return value;
    }

    std::string ReadFolder() const { return root_ + "/app/"; }
    std::string WriteFolder() const { return root_ + "/home/.local/share/ZNTApps/Game/"; }

    static void Put(const std::string& path, const Bytes& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    static void PutText(const std::string& path, const std::string& text) { Put(path, Bytes(text.begin(), text.end())); }
    static Bytes Get(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::unique_ptr<zntest::EglHost> host_ = std::make_unique<zntest::EglHost>(16, 16);
    std::string root_;
    zntest::ReportCapture reports_;
};

}  // namespace imagetest
