/*
 * Gathers the engine's errors and warnings in two lists shared by the whole program, and builds
 * and takes down the state that sprite tests need. The callbacks append to the lists, and the
 * reports object empties them and hooks the callbacks for its lifetime. The image fixture wraps
 * the plain one: it starts the renderer first and stops it last, so sprites and images are checked
 * while the context still exists. One pixel generator feeds both uploaded images and PNG files.
 */
#include "tests/sprites/SpriteFixture.h"

#include <png.h>

#include <filesystem>

#include "engine/core/EngineCommands.h"
#include "engine/platform/DebugOutput.h"
#include "engine/renderer/RendererGL.h"
#include "engine/renderer/ShaderProgram.h"

namespace spritetest {

namespace {

// Both lists outlive any reports object, because the callbacks are plain functions without an
// object to write to. Two reports objects alive together would share these lists, and destroying
// one would unhook the other.
std::vector<std::string> recordedErrors;
std::vector<std::string> recordedWarnings;

void RecordError(const char* text)
{
    recordedErrors.emplace_back(text);
}

void RecordWarning(const char* text)
{
    recordedWarnings.emplace_back(text);
}

std::vector<unsigned char> Pixels(uint32_t width, uint32_t height, unsigned char alpha)
{
    // Widening before the multiplication keeps a large width times height from wrapping in 32
    // bits.
    std::vector<unsigned char> rgba(size_t(width) * height * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        // Red carries the pixel's index modulo 256: the pixel at byte 20 gets 5, and pixel 256
        // starts again at 0.
        rgba[i] = static_cast<unsigned char>(i / 4);
        rgba[i + 1] = 40;
        rgba[i + 2] = 200;
        rgba[i + 3] = alpha;
    }
    return rgba;
}

}  // namespace

SpriteReports::SpriteReports()
{
    // The destructor leaves the lists filled, so entries from an earlier object must go before
    // recording starts.
    Clear();
    DebugOutput::SetSink([](std::string_view) {});
    EngineCommands::SetErrorCallback(RecordError);
    EngineCommands::SetWarningCallback(RecordWarning);
    EngineCommands::SetErrorReportMode(1);
}

SpriteReports::~SpriteReports()
{
    EngineCommands::SetErrorCallback(nullptr);
    EngineCommands::SetWarningCallback(nullptr);
    DebugOutput::SetSink(nullptr);
}

const std::vector<std::string>& SpriteReports::errors() const
{
    return recordedErrors;
}

const std::vector<std::string>& SpriteReports::warnings() const
{
    return recordedWarnings;
}

void SpriteReports::Clear()
{
    recordedErrors.clear();
    recordedWarnings.clear();
}

void SetDisplay(int virtualWidth, int virtualHeight, float displayAspect)
{
    EngineCommands::SetVirtualResolution(virtualWidth, virtualHeight);
    EngineCommands::SetDisplayAspect(displayAspect);
}

void SpriteTest::SetUp()
{
    SetDisplay(100, 100, 1.0f);
    // Cleared last, so that reports made during set-up don't count against the test.
    reports_.Clear();
}

void SpriteTest::TearDown()
{
    // Every test leaves no sprite behind.
    EXPECT_EQ(cSprite2D::FirstSprite(), nullptr) << "a sprite outlived its test";
}

void SpriteImageTest::SetUp()
{
    ASSERT_TRUE(host_->ok()) << host_->error();
    RendererGL::DestroyContext();
    ASSERT_TRUE(RendererGL::LoadExtensions(&zntest::EglHost::getProcAddress));
    RendererGL::ResetStateCache();
    cShaderProgram::CreateDefaultShaders();
    ASSERT_NE(cShaderProgram::DefaultColorShader, nullptr);
    ASSERT_NE(cShaderProgram::DefaultTexturedShader, nullptr);
    // Runs after the renderer is up, so its clearing also drops what the start-up reported.
    SpriteTest::SetUp();

    folder_ = (std::filesystem::temp_directory_path() /
               ("sprite-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                  .string();
    std::filesystem::create_directories(folder_);
}

void SpriteImageTest::TearDown()
{
    // Order matters: leftover sprites and images are looked for before the registry is emptied,
    // and the shaders are deleted while there is still a context to delete them in.
    SpriteTest::TearDown();
    EXPECT_EQ(cImageTexture::FirstImage(), nullptr) << "an image outlived its test";
    EngineCommands::imageRegistry.ClearAll();
    cShaderProgram::DeleteDefaultShaders();
    RendererGL::DestroyContext();
    std::filesystem::remove_all(folder_);
}

cImageTexture* SpriteImageTest::MakeImage(uint32_t width, uint32_t height, unsigned char alpha)
{
    // The caller owns the image and must delete it before TearDown looks for survivors.
    auto* image = new cImageTexture();
    const std::vector<unsigned char> rgba = Pixels(width, height, alpha);
    image->LoadFromData(width, height, rgba.data(), 0);
    return image;
}

cImageTexture* SpriteImageTest::MakeRegisteredImage(uint32_t id, uint32_t width, uint32_t height,
                                                    unsigned char alpha)
{
    cImageTexture* image = MakeImage(width, height, alpha);
    image->SetID(id);
    EngineCommands::imageRegistry.AddItem(image, id);
    return image;
}

cImageTexture* SpriteImageTest::MakeSubImage(cImageTexture* atlas, int x, int y, int width, int height)
{
    auto* image = new cImageTexture();
    image->MakeSubImage(atlas, x, y, width, height);
    return image;
}

std::string SpriteImageTest::WritePng(const std::string& name, uint32_t width, uint32_t height)
{
    const std::vector<unsigned char> rgba = Pixels(width, height, 255);
    // libpng's simplified API wants the struct zeroed and the version set before use.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    const std::string path = folder_ + "/" + name;
    // The zero row stride means tightly packed rows. EXPECT is used because ASSERT can't return
    // from a function that has a result.
    EXPECT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr)) << path;
    return "raw:" + path;
}

}  // namespace spritetest
