// The virtual button commands: each checks the ID, finds the button and
// hands the change to it.

#include "engine/base/Utf8String.h"
#include "engine/controls/VirtualButtonWidget.h"
#include "engine/controls/VirtualControlLookup.h"
#include "engine/core/EngineCommands.h"

namespace {

using namespace VirtualControlLookup;

// Runs edit only when FindButton returns a button, so a command for a missing one changes nothing.
// The edit runs before Apply returns, which is why the lambdas below can capture their arguments
// by reference.
template <class Edit>
void Apply(std::uint32_t id, Edit edit)
{
    if (cVirtualButtonWidget* button = FindButton(id))
        edit(*button);
}

} // namespace

void EngineCommands::AddVirtualButton(std::uint32_t buttonID, float x, float y, float size)
{
    // The ID is checked before ButtonSlot uses it as an index, here and in the two commands that
    // follow.
    if (!ValidButtonId(buttonID))
        return;
    // slot is a reference to the stored pointer, so the assignment at the end registers the new
    // button under its ID.
    cVirtualButtonWidget*& slot = ButtonSlot(buttonID);
    // An existing button is kept and the call reports an error. To replace one, delete it first;
    // overwriting the slot would leak the old widget.
    if (slot) {
        Utf8String message("Cannot add virtual button ");
        message.AppendUInt(buttonID);
        message.Append(", a virtual button already exists at that index");
        ReportError(message);
        return;
    }
    slot = new cVirtualButtonWidget(x, y, size);
}

void EngineCommands::DeleteVirtualButton(std::uint32_t buttonID)
{
    if (!ValidButtonId(buttonID))
        return;
    cVirtualButtonWidget*& slot = ButtonSlot(buttonID);
    // Deleting a null pointer does nothing, so an empty slot is accepted. The slot is then set to
    // null so that GetVirtualButtonExists gives 0 and the ID can be added again.
    delete slot;
    slot = nullptr;
}

int EngineCommands::GetVirtualButtonExists(std::uint32_t buttonID)
{
    // The && stops at an invalid ID, so ButtonSlot is not reached with one.
    return ValidButtonId(buttonID) && ButtonSlot(buttonID) ? 1 : 0;
}

int EngineCommands::GetVirtualButtonPressed(std::uint32_t buttonID)
{
    const cVirtualButtonWidget* button = FindButton(buttonID);
    // A missing button reads as 0, the same as one that was not pressed; GetVirtualButtonExists
    // tells the two apart.
    return button && button->GetPressed() ? 1 : 0;
}

int EngineCommands::GetVirtualButtonReleased(std::uint32_t buttonID)
{
    const cVirtualButtonWidget* button = FindButton(buttonID);
    return button && button->GetReleased() ? 1 : 0;
}

int EngineCommands::GetVirtualButtonState(std::uint32_t buttonID)
{
    const cVirtualButtonWidget* button = FindButton(buttonID);
    return button && button->GetState() ? 1 : 0;
}

void EngineCommands::SetVirtualButtonColor(std::uint32_t buttonID, std::uint32_t red, std::uint32_t green,
                                           std::uint32_t blue)
{
    Apply(buttonID, [&](cVirtualButtonWidget& button) { button.SetColor(red, green, blue); });
}

void EngineCommands::SetVirtualButtonAlpha(std::uint32_t buttonID, std::uint32_t alpha)
{
    Apply(buttonID, [&](cVirtualButtonWidget& button) { button.SetAlpha(alpha); });
}

void EngineCommands::SetVirtualButtonPosition(std::uint32_t buttonID, float x, float y)
{
    Apply(buttonID, [&](cVirtualButtonWidget& button) { button.SetPosition(x, y); });
}

void EngineCommands::SetVirtualButtonSize(std::uint32_t buttonID, float size)
{
    // One size serves as both width and height, while SetVirtualButtonSizeXY sets them separately.
    Apply(buttonID, [&](cVirtualButtonWidget& button) { button.SetSize(size, size); });
}

void EngineCommands::SetVirtualButtonSizeXY(std::uint32_t buttonID, float width, float height)
{
    Apply(buttonID, [&](cVirtualButtonWidget& button) { button.SetSize(width, height); });
}

void EngineCommands::SetVirtualButtonActive(std::uint32_t buttonID, int active)
{
    // Any nonzero value counts as true, negative ones included.
    Apply(buttonID, [&](cVirtualButtonWidget& button) { button.SetActive(active != 0); });
}

void EngineCommands::SetVirtualButtonVisible(std::uint32_t buttonID, int visible)
{
    Apply(buttonID, [&](cVirtualButtonWidget& button) { button.SetVisible(visible != 0); });
}

void EngineCommands::SetVirtualButtonImageUp(std::uint32_t buttonID, std::uint32_t imageID)
{
    // The image is looked up inside the edit, so a missing button means no image lookup. When
    // ImageFor returns false the button keeps the up image it had; the message start passed in
    // names which image failed.
    Apply(buttonID, [&](cVirtualButtonWidget& button) {
        cImageTexture* image = nullptr;
        if (ImageFor(imageID, "Failed to set button up image, image ", image))
            button.SetImageUp(image);
    });
}

void EngineCommands::SetVirtualButtonImageDown(std::uint32_t buttonID, std::uint32_t imageID)
{
    // Works as for the up image, and the two are set independently: a failure here leaves both
    // images unchanged.
    Apply(buttonID, [&](cVirtualButtonWidget& button) {
        cImageTexture* image = nullptr;
        if (ImageFor(imageID, "Failed to set button down image, image ", image))
            button.SetImageDown(image);
    });
}

void EngineCommands::SetVirtualButtonText(std::uint32_t buttonID, const char* text)
{
    // text is handed on as it came, with no check for null here, so SetText decides how null is
    // treated.
    Apply(buttonID, [&](cVirtualButtonWidget& button) { button.SetText(text); });
}
