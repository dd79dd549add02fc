// Arbitrary bytes as a TrueType font loaded by the engine and used by a text
// drawn on a headless GL host: the font's faces and sizes, glyphs rendered
// into the size's atlas (which grows and re-packs), the text's layout with
// wrapping, alignment and bold, and a frame drawn. Sizes must stay finite
// and nothing may leak or read out of bounds.
//
// Input: a flag byte, a size byte, a text length byte, the text (UTF-8, as
// the engine takes it), then the font file.
//
// covers: engine/text/FontFace.cpp
// covers: engine/text/FontSizeFace.cpp
// covers: engine/text/FontGlyphImage.cpp

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/EngineCommands.h"
#include "fuzz/support/FuzzEngineHost.h"

namespace {

std::string folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    folder = fuzzsupport::StartEngineInPrivateFolder("font");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const uint8_t flags = data[0];
    const float textSize = 1.0f + data[1];
    size_t textBytes = data[2];
    if (textBytes > size - 3)
        textBytes = size - 3;
    const std::string text(reinterpret_cast<const char*>(data + 3), textBytes);
    const std::string font = folder + "font.ttf";
    {
        std::ofstream out(font, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 3 + textBytes), std::streamsize(size - 3 - textBytes));
    }

    const uint32_t fontID = EngineCommands::LoadFont(("raw:" + font).c_str());
    const uint32_t textID = EngineCommands::CreateText(text.c_str());
    if (fontID)
        EngineCommands::SetTextFont(textID, fontID);
    EngineCommands::SetTextSize(textID, textSize);
    EngineCommands::SetTextBold(textID, flags & 1);
    EngineCommands::SetTextAlignment(textID, (flags >> 1) % 3);
    if (flags & 8)
        EngineCommands::SetTextMaxWidth(textID, 20.0f);
    const float width = EngineCommands::GetTextTotalWidth(textID);
    if (!std::isfinite(width) || width < 0)
        __builtin_trap();
    EngineCommands::GetTextCharX(textID, uint32_t(text.size() / 2));
    EngineCommands::StepFrame();
    if (flags & 16) {
        // A second size makes the face keep two atlases.
        EngineCommands::SetTextSize(textID, textSize * 2.5f);
        EngineCommands::StepFrame();
    }
    EngineCommands::DeleteText(textID);
    if (fontID)
        EngineCommands::DeleteFont(fontID);
    return 0;
}
