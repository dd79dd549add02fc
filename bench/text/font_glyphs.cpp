// Glyph rendering and packing: the first request of a glyph (FreeType
// render, shelf packing, atlas upload with its re-packs) and the cached
// lookup that every later text layout makes. Runs on a headless EGL context.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/renderer/RendererGL.h"
#include "engine/text/FontFace.h"
#include "tests/support/EglHost.h"

namespace {

const char* kFont = "raw:/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

bool ContextReady()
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

// Renders and packs codes 32..32+n at a pixel size into a fresh size face.
void BM_FirstGlyphs(benchmark::State& state)
{
    if (!ContextReady()) {
        state.SkipWithError("no EGL context");
        return;
    }
    const int pixelSize = int(state.range(0));
    const uint32_t count = uint32_t(state.range(1));
    for (auto _ : state) {
        cFontFace face(kFont);
        cFontSizeFace* size = face.GetSize(pixelSize);
        for (uint32_t code = 32; code < 32 + count; ++code)
            benchmark::DoNotOptimize(size->GetGlyph(code, 0));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * count);
}
BENCHMARK(BM_FirstGlyphs)->Args({16, 95})->Args({16, 1000})->Args({64, 95})->Args({200, 95})
    ->Unit(benchmark::kMillisecond);

// Looks up glyphs that are already rendered, as a layout of 10k characters does.
void BM_CachedGlyphs(benchmark::State& state)
{
    if (!ContextReady()) {
        state.SkipWithError("no EGL context");
        return;
    }
    cFontFace face(kFont);
    cFontSizeFace* size = face.GetSize(24);
    for (uint32_t code = 32; code < 127; ++code)
        size->GetGlyph(code, 0);
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i)
            benchmark::DoNotOptimize(size->GetGlyph(32 + uint32_t(i % 95), 0));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 10000);
}
BENCHMARK(BM_CachedGlyphs)->Unit(benchmark::kMicrosecond);

}  // namespace
