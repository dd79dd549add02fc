// Loading a 2048 x 2048 PNG file through the engine's decoder (DecodePNGFile:
// file read whole, bounded memory reader, RGBA out) against libpng's own plain decode
// of the same file to RGBA. Each iteration runs both; the "ratio" counter is
// engine time / libpng time.
//
// The same file loaded into an engine image (cImageTexture::Load on the
// headless EGL host: decode, transparency scan, padding where the texture
// needs it, upload, mipmaps when asked), against libpng's plain decode, again
// as a ratio in one run. The 2000 x 2000 file with mipmaps is padded to 2048.
//
// And a 4096 x 4096 photograph-like picture as JPEG (quality 90) and as PNG:
// the whole load into a texture (cImageTexture::Load, then glFinish) and the
// engine's decode alone, against the plain decode of the same file by the
// library itself (libjpeg-turbo to RGB, libpng to RGBA), all in one run;
// "ratio" is whole load / plain decode.

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageDefaults.h"
#include "engine/renderer/ImageDecoder.h"
#include "engine/renderer/ImageEncoder.h"
#include "engine/renderer/ImageFiles.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/renderer/RendererGL.h"
#include "tests/support/EglHost.h"

namespace {

constexpr uint32_t kSide = 2048;

// A picture with smooth areas and noise, so the file is neither trivially
// small nor incompressible.
std::vector<unsigned char> Picture(uint32_t side = kSide)
{
    std::vector<unsigned char> rgba(size_t(side) * side * 4);
    uint32_t state = 1;
    for (uint32_t y = 0; y < side; ++y)
        for (uint32_t x = 0; x < side; ++x) {
            state = state * 1664525u + 1013904223u;
            unsigned char* p = &rgba[(size_t(y) * side + x) * 4];
            p[0] = uint8_t(x / 8);
            p[1] = uint8_t(y / 8);
            p[2] = uint8_t((x ^ y) + (state >> 29));
            p[3] = uint8_t(255 - (state >> 30));
        }
    return rgba;
}

std::string WritePictureFile(uint32_t side)
{
    const auto file = std::filesystem::temp_directory_path() / ("znt_bench_" + std::to_string(side) + ".png");
    MemoryImageSink sink;
    const auto rgba = Picture(side);
    if (!EncodePNG(sink, side, side, rgba.data()))
        std::abort();
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(sink.data.data()), std::streamsize(sink.data.size()));
    return file.string();
}

const std::string& PictureFile()
{
    static const std::string path = WritePictureFile(kSide);
    return path;
}

bool EngineLoad(const std::string& path, DecodedImage& image)
{
    unsigned char* pixels = nullptr;
    if (!DecodePNGFile(path.c_str(), image.width, image.height, image.hasAlpha, pixels))
        return false;
    image.pixels.reset(pixels);
    return image.ToRgba();
}

bool LibpngLoad(const std::string& path, std::vector<unsigned char>& rgba)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) != 0;
}

void BM_PngLoad2048(benchmark::State& state)
{
    const std::string& path = PictureFile();
    using Clock = std::chrono::steady_clock;
    double engineSeconds = 0;
    double libpngSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        DecodedImage image;
        if (!EngineLoad(path, image))
            state.SkipWithError("engine decode failed");
        benchmark::DoNotOptimize(image.pixels.get());
        const auto t1 = Clock::now();
        std::vector<unsigned char> plain;
        if (!LibpngLoad(path, plain))
            state.SkipWithError("libpng decode failed");
        benchmark::DoNotOptimize(plain.data());
        const auto t2 = Clock::now();

        const double engine = std::chrono::duration<double>(t1 - t0).count();
        engineSeconds += engine;
        libpngSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(engine);
    }
    state.counters["engine_ms"] = benchmark::Counter(engineSeconds * 1e3 / double(state.iterations()));
    state.counters["libpng_ms"] = benchmark::Counter(libpngSeconds * 1e3 / double(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(libpngSeconds > 0 ? engineSeconds / libpngSeconds : 0);
}

BENCHMARK(BM_PngLoad2048)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The renderer on a headless context, made once for the process.
bool GlReady()
{
    static const bool ready = [] {
        auto* host = new zntest::EglHost(16, 16);
        if (!host->ok() || !RendererGL::LoadExtensions(&zntest::EglHost::getProcAddress))
            return false;
        RendererGL::SetPixelAlignment(1);
        return true;
    }();
    return ready;
}

// range(0): picture side; range(1): 1 with mipmaps.
void BM_ImageLoad(benchmark::State& state)
{
    if (!GlReady()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    const uint32_t side = uint32_t(state.range(0));
    const bool mipmaps = state.range(1) != 0;
    const std::string path = WritePictureFile(side);
    const std::string rawPath = "raw:" + path;
    ImageDefaults::Current().generateMipmaps = mipmaps;

    using Clock = std::chrono::steady_clock;
    double engineSeconds = 0;
    double libpngSeconds = 0;
    cImageTexture image;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        image.Load(rawPath.c_str(), false);
        // The upload and mipmaps are done when GL says so.
        glFinish();
        const auto t1 = Clock::now();
        if (image.GetWidth() != int(side))
            state.SkipWithError("image load failed");
        std::vector<unsigned char> plain;
        if (!LibpngLoad(path, plain))
            state.SkipWithError("libpng decode failed");
        benchmark::DoNotOptimize(plain.data());
        const auto t2 = Clock::now();

        const double engine = std::chrono::duration<double>(t1 - t0).count();
        engineSeconds += engine;
        libpngSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(engine);
    }
    ImageDefaults::Current() = ImageDefaults{};
    state.counters["texture_side"] = benchmark::Counter(double(image.GetTotalWidth()));
    state.counters["image_ms"] = benchmark::Counter(engineSeconds * 1e3 / double(state.iterations()));
    state.counters["libpng_ms"] = benchmark::Counter(libpngSeconds * 1e3 / double(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(libpngSeconds > 0 ? engineSeconds / libpngSeconds : 0);
}

BENCHMARK(BM_ImageLoad)
    ->Args({2048, 0})
    ->Args({2048, 1})
    ->Args({2000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// A 4096 x 4096 picture with the smooth shading and fine grain of a photo.
std::vector<unsigned char> Photo(uint32_t side)
{
    std::vector<unsigned char> rgba(size_t(side) * side * 4);
    uint32_t state = 7;
    for (uint32_t y = 0; y < side; ++y)
        for (uint32_t x = 0; x < side; ++x) {
            state = state * 1664525u + 1013904223u;
            const int grain = int(state >> 29) - 4;
            const float fx = float(x) / float(side), fy = float(y) / float(side);
            unsigned char* p = &rgba[(size_t(y) * side + x) * 4];
            p[0] = uint8_t(std::clamp(int(200.0f * fx + 40.0f * fy) + grain, 0, 255));
            p[1] = uint8_t(std::clamp(int(120.0f + 100.0f * (fx - fy) * (fx - fy)) + grain, 0, 255));
            p[2] = uint8_t(std::clamp(int(230.0f * fy) + grain, 0, 255));
            p[3] = 255;
        }
    return rgba;
}

std::string WritePhotoFile(uint32_t side, bool jpeg)
{
    const auto file =
        std::filesystem::temp_directory_path() / ("znt_bench_photo_" + std::to_string(side) + (jpeg ? ".jpg" : ".png"));
    const auto rgba = Photo(side);
    MemoryImageSink sink;
    const bool made = jpeg ? EncodeJPEG(sink, 90, rgba.data(), side, side) : EncodePNG(sink, side, side, rgba.data());
    if (!made)
        std::abort();
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(sink.data.data()), std::streamsize(sink.data.size()));
    return file.string();
}

std::vector<unsigned char> FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// libjpeg-turbo's plain decode of the file to RGB, the file read included.
bool PlainJpegDecode(const std::string& path, std::unique_ptr<unsigned char[]>& rgb)
{
    const std::vector<unsigned char> bytes = FileBytes(path);
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    const size_t row = size_t(cinfo.output_width) * 3;
    rgb.reset(new unsigned char[row * cinfo.output_height]);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW target = rgb.get() + row * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &target, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// libpng's plain decode of the file to RGBA.
bool PlainPngDecode(const std::string& path, std::unique_ptr<unsigned char[]>& rgba)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_RGBA;
    rgba.reset(new unsigned char[PNG_IMAGE_SIZE(image)]);
    return png_image_finish_read(&image, nullptr, rgba.get(), 0, nullptr) != 0;
}

// range(0): 1 JPEG, 0 PNG.
void BM_PhotoLoad4096(benchmark::State& state)
{
    if (!GlReady()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    constexpr uint32_t kPhotoSide = 4096;
    const bool jpeg = state.range(0) != 0;
    state.SetLabel(jpeg ? "jpeg" : "png");
    static const std::string jpegPath = WritePhotoFile(kPhotoSide, true);
    static const std::string pngPath = WritePhotoFile(kPhotoSide, false);
    const std::string& path = jpeg ? jpegPath : pngPath;
    const std::string rawPath = "raw:" + path;
    ImageDefaults::Current() = ImageDefaults{};

    using Clock = std::chrono::steady_clock;
    double loadSeconds = 0, decodeSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        {
            cImageTexture image;
            image.Load(rawPath.c_str(), false);
            glFinish();
            if (image.GetWidth() != int(kPhotoSide))
                state.SkipWithError("image load failed");
        }
        const auto t1 = Clock::now();
        {
            unsigned char* pixels = nullptr;
            uint32_t width = 0, height = 0;
            if (!EngineCommands::PlatformLoadImageFile(rawPath.c_str(), &pixels, &width, &height))
                state.SkipWithError("engine decode failed");
            benchmark::DoNotOptimize(pixels);
            delete[] pixels;
        }
        const auto t2 = Clock::now();
        {
            std::unique_ptr<unsigned char[]> plain;
            if (!(jpeg ? PlainJpegDecode(path, plain) : PlainPngDecode(path, plain)))
                state.SkipWithError("plain decode failed");
            benchmark::DoNotOptimize(plain.get());
        }
        const auto t3 = Clock::now();
        const double load = std::chrono::duration<double>(t1 - t0).count();
        loadSeconds += load;
        decodeSeconds += std::chrono::duration<double>(t2 - t1).count();
        plainSeconds += std::chrono::duration<double>(t3 - t2).count();
        state.SetIterationTime(load);
    }
    const double n = double(state.iterations());
    state.counters["load_ms"] = benchmark::Counter(loadSeconds * 1e3 / n);
    state.counters["decode_ms"] = benchmark::Counter(decodeSeconds * 1e3 / n);
    state.counters["plain_ms"] = benchmark::Counter(plainSeconds * 1e3 / n);
    state.counters["ratio"] = benchmark::Counter(plainSeconds > 0 ? loadSeconds / plainSeconds : 0);
}

BENCHMARK(BM_PhotoLoad4096)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
