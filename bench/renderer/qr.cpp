// QR encoding cost at the largest symbol: version 40 at level H, where the
// eight mask trials each score 177 x 177 modules.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/renderer/QRCodePixels.h"
#include "engine/renderer/QREncoder.h"

namespace {

// 1273 bytes: all version 40-H holds in byte mode.
std::string FullText()
{
    std::string text;
    // 7 and 26 share no factor, so the text runs through all 26 letters before it repeats: a, h,
    // o, v, c and so on. Lowercase letters are outside QR's alphanumeric set, which keeps the text
    // in byte mode.
    for (int i = 0; text.size() < 1273; ++i) text += static_cast<char>('a' + (i * 7) % 26);
    return text;
}

void BM_EncodeVersion40H(benchmark::State& state)
{
    const std::string text = FullText();
    std::vector<unsigned char> bitmap(kQRBitmapBytes);
    for (auto _ : state) {
        int modules = EncodeQRSymbol(3, 0, text.data(), static_cast<int>(text.size()), bitmap.data());
        // A symbol has 17 + 4 x version modules a side, so version 40 gives 177. Another size
        // would mean that a cheaper symbol was timed.
        if (modules != 177) state.SkipWithError("not version 40");
        benchmark::DoNotOptimize(bitmap.data());
    }
}
BENCHMARK(BM_EncodeVersion40H)->Unit(benchmark::kMillisecond);

void BM_EncodeShortTextForcedToVersion40H(benchmark::State& state)
{
    std::vector<unsigned char> bitmap(kQRBitmapBytes);
    for (auto _ : state) {
        // The text has only 20 characters, so nearly all of the symbol's data is padding, while
        // the mask trials still cover the full 177 x 177 modules.
        int modules = EncodeQRSymbol(3, 40, "https://example.com/", 0, bitmap.data());
        if (modules != 177) state.SkipWithError("not version 40");
        benchmark::DoNotOptimize(bitmap.data());
    }
}
BENCHMARK(BM_EncodeShortTextForcedToVersion40H)->Unit(benchmark::kMillisecond);

void BM_EncodeVersion1(benchmark::State& state)
{
    std::vector<unsigned char> bitmap(kQRBitmapBytes);
    for (auto _ : state) {
        // The symbol here is 21 modules a side, hence microseconds as the unit instead of
        // milliseconds.
        benchmark::DoNotOptimize(EncodeQRSymbol(0, 0, "HELLO", 0, bitmap.data()));
    }
}
BENCHMARK(BM_EncodeVersion1)->Unit(benchmark::kMicrosecond);

void BM_PictureAndDecodeVersion40H(benchmark::State& state)
{
    const std::string text = FullText();
    std::vector<unsigned char> bitmap(kQRBitmapBytes);
    // Encoded once, outside the timing; the loop pays for drawing the picture and reading it back.
    const int modules = EncodeQRSymbol(3, 0, text.data(), static_cast<int>(text.size()), bitmap.data());
    for (auto _ : state) {
        std::vector<unsigned char> pixels = QRBitmapToPixels(bitmap.data(), modules);
        QRDecodedText decoded =
            DecodeQRCodePixels(pixels.data(), QRPictureSide(modules), QRPictureSide(modules));
        // The whole text is compared, so a decode that returns something, but not the 1273 bytes
        // put in, also counts as failed.
        if (decoded.bytes != text) state.SkipWithError("decode failed");
    }
}
BENCHMARK(BM_PictureAndDecodeVersion40H)->Unit(benchmark::kMillisecond);

}  // namespace
