// Loading a 2048 x 2048 PNG file through the engine's decoder (DecodePNGFile:
// file read whole, bounded memory reader, RGBA out) against libpng's own plain decode
// of the same file to RGBA. Each iteration runs both; the "ratio" counter is
// engine time / libpng time.

#include <benchmark/benchmark.h>
#include <png.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/renderer/ImageDecoder.h"
#include "engine/renderer/ImageEncoder.h"
#include "engine/renderer/ImageFiles.h"

namespace {

// At this size the RGBA picture takes 2048 * 2048 * 4 = 16,777,216 bytes. The temporary file's
// name and the benchmark's name spell out 2048 separately, so change them along with this.
constexpr uint32_t kSide = 2048;

// A picture with smooth areas and noise, so the file is neither trivially
// small nor incompressible.
std::vector<unsigned char> Picture()
{
    // Widening to size_t before multiplying keeps larger sides from wrapping in 32 bits: 32768 *
    // 32768 * 4 would come out as 0.
    std::vector<unsigned char> rgba(size_t(kSide) * kSide * 4);
    uint32_t state = 1;
    for (uint32_t y = 0; y < kSide; ++y)
        for (uint32_t x = 0; x < kSide; ++x) {
            // A linear congruential generator that wraps modulo 2^32. With its fixed seed, every
            // run encodes the same pixels.
            state = state * 1664525u + 1013904223u;
            unsigned char* p = &rgba[(size_t(y) * kSide + x) * 4];
            p[0] = uint8_t(x / 8);
            p[1] = uint8_t(y / 8);
            // The top three bits add noise of 0 to 7, and the cast keeps the low byte: x = 5, y =
            // 3 gives 6 to 13. High bits are used because the low bits of such a generator repeat
            // quickly.
            p[2] = uint8_t((x ^ y) + (state >> 29));
            // Alpha varies from 252 to 255, so the picture is not fully opaque.
            p[3] = uint8_t(255 - (state >> 30));
        }
    return rgba;
}

// The static initialiser encodes and writes the file on the first call; later calls only return
// the path.
const std::string& PictureFile()
{
    static const std::string path = [] {
        const auto file = std::filesystem::temp_directory_path() / "znt_bench_2048.png";
        MemoryImageSink sink;
        const auto rgba = Picture();
        if (!EncodePNG(sink, kSide, kSide, rgba.data()))
            std::abort();
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before anyone reads it.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(sink.data.data()), std::streamsize(sink.data.size()));
        return file.string();
    }();
    return path;
}

bool EngineLoad(const std::string& path, DecodedImage& image)
{
    unsigned char* pixels = nullptr;
    if (!DecodePNGFile(path.c_str(), image.width, image.height, image.hasAlpha, pixels))
        return false;
    // The image takes over the raw buffer here, before the conversion, so both outcomes of ToRgba
    // leave it with an owner.
    image.pixels.reset(pixels);
    return image.ToRgba();
}

bool LibpngLoad(const std::string& path, std::vector<unsigned char>& rgba)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    // Reading the header fills in the file's own format, so the wanted one is set afterwards, and
    // before PNG_IMAGE_SIZE, which computes the buffer size from it.
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, matching the buffer size above.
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
        // Both results are still alive at t2, so freeing them falls outside both measured times,
        // while allocating them falls inside.
        benchmark::DoNotOptimize(plain.data());
        const auto t2 = Clock::now();

        const double engine = std::chrono::duration<double>(t1 - t0).count();
        engineSeconds += engine;
        libpngSeconds += std::chrono::duration<double>(t2 - t1).count();
        // Only the engine's time counts towards the benchmark's own figure and its two-second
        // minimum; libpng's share makes the real run longer.
        state.SetIterationTime(engine);
    }
    state.counters["engine_ms"] = benchmark::Counter(engineSeconds * 1e3 / double(state.iterations()));
    state.counters["libpng_ms"] = benchmark::Counter(libpngSeconds * 1e3 / double(state.iterations()));
    // A ratio of the summed times, not a mean of per-iteration ratios: 1.2 s against 1.0 s gives
    // 1.2. Below 1 the engine is faster.
    state.counters["ratio"] = benchmark::Counter(libpngSeconds > 0 ? engineSeconds / libpngSeconds : 0);
}

BENCHMARK(BM_PngLoad2048)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
