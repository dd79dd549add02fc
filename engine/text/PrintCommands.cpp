// Lines of debug text for the print overlay: appended to the print buffer,
// which the frame shows through the print text and empties when it presents.
#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/text/FontFace.h"
#include "engine/text/TextBlock.h"

void EngineCommands::Print(const Utf8String& text)
{
    // Empty text skips the append but still gets its newline, so printing an empty string leaves a
    // blank line.
    if (!text.IsEmpty())
        printBuffer.Append(text);
    printBuffer.AppendAsciiChar('\n');
}

void EngineCommands::Print(const char* text)
{
    // The pointer is tested before it is read, so null prints a blank line just as an empty string
    // does.
    if (text && *text)
        printBuffer.Append(text);
    printBuffer.AppendAsciiChar('\n');
}

void EngineCommands::Print(int value)
{
    // The number is formatted in PrintNoNewline, so both forms write the same digits.
    PrintNoNewline(value);
    printBuffer.AppendAsciiChar('\n');
}

void EngineCommands::Print(unsigned int value)
{
    PrintNoNewline(value);
    printBuffer.AppendAsciiChar('\n');
}

void EngineCommands::Print(float value)
{
    PrintNoNewline(value);
    printBuffer.AppendAsciiChar('\n');
}

void EngineCommands::PrintNoNewline(const Utf8String& text)
{
    if (!text.IsEmpty())
        printBuffer.Append(text);
}

void EngineCommands::PrintNoNewline(const char* text)
{
    if (text && *text)
        printBuffer.Append(text);
}

void EngineCommands::PrintNoNewline(int value)
{
    Utf8String number;
    number.Format("%d", value);
    printBuffer.Append(number);
}

void EngineCommands::PrintNoNewline(unsigned int value)
{
    Utf8String number;
    // Unsigned formatting keeps large values positive: 4294967295 prints as such and not as -1.
    number.Format("%u", value);
    printBuffer.Append(number);
}

void EngineCommands::PrintNoNewline(float value)
{
    Utf8String number;
    // Six decimals are always written, so 0.5 prints as 0.500000.
    number.Format("%.6f", double(value));
    printBuffer.Append(number);
}

void EngineCommands::SetPrintSize(float size)
{
    // Set even while there is no print text, so the choice is on record before the text exists.
    printSizeChosenByHost = true;
    if (printText)
        printText->SetSize(size);
}

void EngineCommands::SetPrintSpacing(float spacing)
{
    if (printText)
        printText->SetSpacing(spacing);
}

void EngineCommands::SetPrintColor(std::uint32_t red, std::uint32_t green, std::uint32_t blue)
{
    // Without an alpha argument the colour is fully opaque.
    SetPrintColor(red, green, blue, 255);
}

void EngineCommands::SetPrintColor(std::uint32_t red, std::uint32_t green, std::uint32_t blue, std::uint32_t alpha)
{
    if (printText)
        printText->SetColor(red, green, blue, alpha);
}

void EngineCommands::SetPrintFont(int fontID)
{
    // Ids below 1 select the default font, because SetFont turns null into it. The test comes
    // before the cast below, where -1 would become the id 4294967295.
    if (fontID < 1) {
        if (printText)
            printText->SetFont(nullptr);
        return;
    }
    cFontFace* face = fontRegistry.GetItem(std::uint32_t(fontID));
    // An unknown id is reported, with or without a print text, and the current font stays.
    if (!face) {
        Utf8String message;
        message.Format("Failed to set Print font, font %d does not exist", fontID);
        ReportError(message);
        return;
    }
    if (printText)
        printText->SetFont(face);
}
