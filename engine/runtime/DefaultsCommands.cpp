// The print text's font switch and the defaults new images copy.
#include "engine/core/EngineCommands.h"
#include "engine/core/PrintTextSettings.h"
#include "engine/renderer/ImageDefaults.h"
#include "engine/text/PrintTextHooks.h"

namespace {

// Filters and wrap modes are 0 or 1; anything else means 1.
std::uint32_t ZeroOrOne(std::uint32_t value)
{
    // The value is unsigned, so a negative argument arrives as a huge number and also gives 1.
    return value < 2 ? value : 1;
}

} // namespace

// Touches an existing print text only when its font kind differs from the one asked for. A mode
// such as 2 switches nothing there, yet is still recorded as TrueType below.
void EngineCommands::SetTrueTypeDefaultFonts(int mode)
{
    if (PrintTextHooks::Exists()) {
        const bool trueType = PrintTextHooks::UsesTrueType();
        if (!trueType && mode == 1)
            PrintTextHooks::UseDefaultTrueTypeFont();
        else if (trueType && mode == 0)
            PrintTextHooks::UseDefaultFontImage();
    }
    PrintTextSettings::Current().usesTrueType = mode != 0;
}

void EngineCommands::SetGenerateMipmaps(int generate)
{
    // Negative values count as off here, not just 0.
    ImageDefaults::Current().generateMipmaps = generate > 0;
}

std::uint32_t EngineCommands::SetDefaultMagFilter(std::uint32_t filter)
{
    // The assignment's value is returned, so the caller learns what was stored: 5 returns 1.
    return ImageDefaults::Current().magFilter = ZeroOrOne(filter);
}

std::uint32_t EngineCommands::SetDefaultMinFilter(std::uint32_t filter)
{
    return ImageDefaults::Current().minFilter = ZeroOrOne(filter);
}

std::uint32_t EngineCommands::SetDefaultWrapU(std::uint32_t mode)
{
    return ImageDefaults::Current().wrapU = ZeroOrOne(mode);
}

std::uint32_t EngineCommands::SetDefaultWrapV(std::uint32_t mode)
{
    return ImageDefaults::Current().wrapV = ZeroOrOne(mode);
}
