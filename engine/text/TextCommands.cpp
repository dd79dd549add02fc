// Text creation and deletion, the default font images of all texts, and the
// font setters of a text.
#include "engine/base/IdRegistry.h"
#include "engine/base/ReturnedText.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/text/FontFace.h"
#include "engine/text/TextBlock.h"
#include "engine/text/TextCommandSupport.h"

using namespace TextCommandSupport;

namespace {

// 2^31 - 1, the largest signed 32-bit value; IDs up to it read the same in ReportSigned and
// ReportUnsigned messages.
constexpr uint32_t kHighestFreeID = 2147483647;

// Both CreateText overloads end here. The ID must already be known to be nonzero and unused, as
// nothing here tests it again. The registry then holds the pointer until DeleteText or
// DeleteAllTexts deletes the object.
void MakeText(uint32_t textID, const char* string)
{
    cTextBlock* text = new cTextBlock(0);
    // A null or empty string leaves the new text as its constructor made it.
    if (string && *string)
        text->SetString(string);
    text->SetID(textID);
    text->SetManager(EngineManager());
    EngineCommands::textRegistry.AddItem(text, textID);
}

} // namespace

// ---- default font images ----

void EngineCommands::SetTextDefaultFontImage(std::uint32_t imageID)
{
    // ID 0 keeps this null, which cTextBlock::SetDefaultFontImage takes as a request for the
    // built-in image. An unknown nonzero ID is reported and leaves the current default in place.
    cImageTexture* image = nullptr;
    if (imageID != 0) {
        image = FindImageByID(imageID);
        if (!image) {
            ReportSigned("Failed to set text default font image - Image ", imageID, " does not exist");
            return;
        }
    }
    cTextBlock::SetDefaultFontImage(image);
}

// Works like SetTextDefaultFontImage, with ID 0 selecting the built-in extended image; the two
// defaults are set independently of each other.
void EngineCommands::SetTextDefaultExtendedFontImage(std::uint32_t imageID)
{
    cImageTexture* image = nullptr;
    if (imageID != 0) {
        image = FindImageByID(imageID);
        if (!image) {
            ReportSigned("Failed to set text default extended font image - Image ", imageID, " does not exist");
            return;
        }
    }
    cTextBlock::SetDefaultExtendedFontImage(image);
}

// The mode goes straight to the images that are the defaults at this moment, main and extended,
// and is not remembered: a default image chosen later keeps its own filter.
void EngineCommands::SetTextDefaultMinFilter(std::uint32_t mode)
{
    cTextBlock::SetDefaultMinFilter(int(mode));
}

void EngineCommands::SetTextDefaultMagFilter(std::uint32_t mode)
{
    cTextBlock::SetDefaultMagFilter(int(mode));
}

// ---- creation and deletion ----

void EngineCommands::CreateText(std::uint32_t textID, const char* text)
{
    // ID 0 stands for "no text" wherever an ID is stored.
    if (textID == 0) {
        ReportUnsigned("Failed to add text ", textID, " - ID must be greater than 0");
        return;
    }
    if (textRegistry.GetItem(textID)) {
        ReportUnsigned("Failed to add text ", textID, " - ID already exists");
        return;
    }
    MakeText(textID, text);
}

// Takes an unused ID from the registry, so the duplicate test of the other overload is not needed.
// A return of 0 means that no text was made.
std::uint32_t EngineCommands::CreateText(const char* text)
{
    const std::uint32_t textID = textRegistry.GetFreeID(kHighestFreeID);
    if (textID == 0) {
        ReportText("Failed to add text ", text, " - no free ID found");
        return 0;
    }
    MakeText(textID, text);
    return textID;
}

void EngineCommands::DeleteText(std::uint32_t textID)
{
    // Deleting null does nothing, so an ID without a text needs no test and no report.
    delete textRegistry.RemoveItem(textID);
}

void EngineCommands::DeleteAllTexts()
{
    // The objects go first and their entries afterwards. Until ClearAll has run, the registry
    // still lists pointers to deleted texts, so no lookup may come between the two.
    for (cTextBlock* text = textRegistry.GetFirst(); text; text = textRegistry.GetNext())
        delete text;
    textRegistry.ClearAll();
}

// ---- fonts of a text ----

void EngineCommands::SetTextFontImage(std::uint32_t textID, std::uint32_t imageID)
{
    // Asks the registry directly instead of calling FindText, so that a missing text is reported
    // once and with this command's own wording.
    cTextBlock* text = textRegistry.GetItem(textID);
    if (!text) {
        ReportUnsigned("Failed to set text font image - Text ", textID, " does not exist");
        return;
    }
    // Image ID 0 passes null on; a text whose fontImage is null is drawn with the default image.
    cImageTexture* image = nullptr;
    if (imageID != 0) {
        image = FindImageByID(imageID);
        if (!image) {
            ReportSigned("Failed to set text font image - Image ", imageID, " does not exist");
            return;
        }
    }
    text->SetFontImage(image);
}

// Text and image are both looked up before anything changes, so a failure of either leaves the
// text as it was.
void EngineCommands::SetTextExtendedFontImage(std::uint32_t textID, std::uint32_t imageID)
{
    cTextBlock* text = textRegistry.GetItem(textID);
    if (!text) {
        ReportUnsigned("Failed to set text extended font image - Text ", textID, " does not exist");
        return;
    }
    cImageTexture* image = nullptr;
    if (imageID != 0) {
        image = FindImageByID(imageID);
        if (!image) {
            ReportSigned("Failed to set text extended font image - Image ", imageID, " does not exist");
            return;
        }
    }
    text->SetExtendedFontImage(image);
}

void EngineCommands::SetTextFont(std::uint32_t textID, std::uint32_t fontID)
{
    cTextBlock* text = textRegistry.GetItem(textID);
    if (!text) {
        ReportUnsigned("Failed to set text font - Text ", textID, " does not exist");
        return;
    }
    // Font ID 0 passes null on; null is also what a text drawn from font images has as its face.
    cFontFace* face = nullptr;
    if (fontID != 0) {
        face = fontRegistry.GetItem(fontID);
        if (!face) {
            ReportSigned("Failed to set text font - Font ", fontID, " does not exist");
            return;
        }
    }
    text->SetFont(face);
}

// ---- fonts ----

void EngineCommands::LoadFont(std::uint32_t fontID, const char* name)
{
    if (fontID == 0) {
        ReportUnsigned("Failed to load font ", fontID, " - ID must be greater than 0");
        return;
    }
    if (fontRegistry.GetItem(fontID)) {
        ReportUnsigned("Failed to load font ", fontID, " - ID already exists");
        return;
    }
    // A null name reaches the face as an empty string. The registry holds the face until
    // DeleteFont takes it out.
    fontRegistry.AddItem(new cFontFace(name ? name : ""), fontID);
}

std::uint32_t EngineCommands::LoadFont(const char* name)
{
    const std::uint32_t fontID = fontRegistry.GetFreeID(kHighestFreeID);
    if (fontID == 0) {
        ReportText("Failed to load font ", name, " - no free ID found");
        return 0;
    }
    fontRegistry.AddItem(new cFontFace(name ? name : ""), fontID);
    return fontID;
}

int EngineCommands::GetFontExists(std::uint32_t fontID)
{
    return fontRegistry.GetItem(fontID) ? 1 : 0;
}

// Asks by name, so the font needs no ID and does not have to be loaded first.
int EngineCommands::GetSystemFontExists(const char* name)
{
    return cFontFace::SystemFontExists(name ? name : "") ? 1 : 0;
}

void EngineCommands::DeleteFont(std::uint32_t fontID)
{
    // Taking the face out of the registry first means its ID no longer finds it while the texts
    // are being moved off it. An unknown ID ends here without a report.
    cFontFace* face = fontRegistry.RemoveItem(fontID);
    if (!face)
        return;
    // Texts showing the face leave it before its size faces and glyphs go.
    cTextBlock::OnFontDeleted(face);
    delete face;
}
