// Arbitrary bytes as a TrueType file loaded through a "raw:" name: the face
// must open or fail with a report, and every glyph it renders must have
// readable coverage within the atlas limits. Rendering stops short of the
// atlas upload, so no GL context is needed.
//
// covers: engine/text/FontFace.cpp
// covers: engine/text/FontSizeFace.cpp
// covers: engine/text/FontGlyphImage.cpp

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/EngineCommands.h"
#include "engine/platform/DebugOutput.h"
#include "engine/text/FontFace.h"

namespace {

const std::string& FontPath()
{
    static const std::string path = "/tmp/fuzz_font_load_" + std::to_string(getpid()) + ".ttf";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // The first byte chooses the pixel size, the rest is the font file.
    const int pixelSize = data[0];
    FILE* file = std::fopen(FontPath().c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data + 1, 1, size - 1, file);
    std::fclose(file);

    // The strict error mode stays on: a failed open stops the load by the
    // engine's stop, and nothing may leak on the way out.
    static const bool quiet = (DebugOutput::SetSink([](std::string_view) {}), true);
    (void)quiet;
    cFontFace face(("raw:" + FontPath()).c_str());
    cFontSizeFace* sizeFace = nullptr;
    try {
        sizeFace = face.GetSize(pixelSize);
    } catch (int) {
        return 0;
    }
    if (!sizeFace)
        return 0;
    if (sizeFace->GetPixelSize() < cFontSizeFace::kMinPixelSize || sizeFace->GetPixelSize() > cFontSizeFace::kMaxPixelSize)
        __builtin_trap();
    const uint32_t codes[] = {0, ' ', 'A', 'g', 0xE9, 0x416, 0x4E2D, 0xFFFD, 0x1F600, 0x10FFFF};
    for (uint32_t code : codes) {
        for (int style = 0; style < 2; ++style) {
            cFontGlyphImage* glyph = sizeFace->RenderGlyph(code, style);
            if (!glyph)
                continue;
            if (glyph->GetWidth() + 2 > sizeFace->GetAtlasWidth() || glyph->GetHeight() + 2 > sizeFace->GetAtlasWidth())
                __builtin_trap();
            unsigned sum = 0;
            const size_t count = size_t(glyph->GetWidth()) * glyph->GetHeight();
            if (count > 0 && !glyph->GetPixels())
                __builtin_trap();
            for (size_t i = 0; i < count; ++i)
                sum += glyph->GetPixels()[i];
            volatile unsigned sink = sum;
            (void)sink;
            delete glyph;
        }
    }
    return 0;
}
