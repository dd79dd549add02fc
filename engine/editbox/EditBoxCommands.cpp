// The edit box commands: boxes by ID in the edit box registry, which owns
// them; each box is also an entry of the sprite manager's draw list.
#include "engine/base/IdRegistry.h"
#include "engine/base/ReturnedText.h"
#include "engine/core/EngineCommands.h"
#include "engine/editbox/EditBoxWidget.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/text/FontFace.h"
#include "engine/text/TextCommandSupport.h"

using TextCommandSupport::ReportSigned;
using TextCommandSupport::ReportUnsigned;

namespace {

using E = EngineCommands;

// The box of an ID; null after reporting "Edit box <ID> does not exist".
cEditBoxWidget* FindBox(uint32_t editBoxID)
{
    // DeleteEditBox and GetEditBoxExists ask the registry directly instead, so an unknown ID stays
    // silent there.
    cEditBoxWidget* box = E::editBoxRegistry.GetItem(editBoxID);
    if (!box)
        ReportSigned("Edit box ", editBoxID, " does not exist");
    return box;
}

// Runs the change on the box, or only reports when the ID is unknown. The change is called before
// this returns and is not kept, so the lambdas may capture the command's arguments by reference.
template <class Change>
void WithBox(uint32_t editBoxID, Change&& change)
{
    if (cEditBoxWidget* box = FindBox(editBoxID))
        change(*box);
}

// Reads a value from the box. An unknown ID is reported and gives the zero of Result, which a real
// box may return too; GetEditBoxExists tells the two apart. Callers name Result themselves, since
// it cannot be deduced from the arguments.
template <class Result, class Read>
Result ReadBox(uint32_t editBoxID, Read&& read)
{
    cEditBoxWidget* box = FindBox(editBoxID);
    // The cast gives both branches the same type, whatever the getter returns.
    return box ? Result(read(*box)) : Result{};
}

// A font image of a box: image 0 goes back to the default; a missing image
// is reported after the box was found.
void SetBoxFontImage(uint32_t editBoxID, uint32_t imageID, const char* missingImage,
                     void (cEditBoxWidget::*set)(cImageTexture*))
{
    // The box is looked up first, so when both IDs are unknown only the missing box is reported.
    cEditBoxWidget* box = FindBox(editBoxID);
    if (!box)
        return;
    // Stays null for image 0, and the setter receives that null as the request for the default.
    cImageTexture* image = nullptr;
    if (imageID != 0) {
        image = E::FindImageByID(imageID);
        if (!image) {
            ReportSigned(missingImage, imageID, " does not exist");
            // Leaves before the setter runs, so the box keeps the font image it had.
            return;
        }
    }
    (box->*set)(image);
}

// Builds and registers a box. The ID must be non-zero and free, which both CreateEditBox forms
// make sure of before they call this.
void MakeBox(uint32_t editBoxID)
{
    cEditBoxWidget* box = new cEditBoxWidget();
    // The box carries the same ID as its registry key, because GetCurrentEditBox answers with the
    // box's own ID.
    box->SetID(editBoxID);
    E::editBoxRegistry.AddItem(box, editBoxID);
    // From here the draw list refers to the box as well, and DeleteEditBox has to undo both
    // entries.
    box->AddToManager();
}

} // namespace

// ---- creation, deletion and focus ----

void EngineCommands::CreateEditBox(std::uint32_t editBoxID)
{
    // 0 stands for "no box" in the focus queries and the press routing.
    if (editBoxID == 0) {
        ReportUnsigned("Failed to add edit box ", editBoxID, " - ID must be greater than 0");
        return;
    }
    // Checked before anything is allocated, so the box that already has this ID stays as it is.
    if (editBoxRegistry.GetItem(editBoxID)) {
        ReportUnsigned("Failed to add edit box ", editBoxID, " - ID already exists");
        return;
    }
    MakeBox(editBoxID);
}

std::uint32_t EngineCommands::CreateEditBox()
{
    // 0 is never a valid box ID, so it can signal that no ID up to kMaxId is free. The caller then
    // gets the same 0 after the report.
    const std::uint32_t editBoxID = editBoxRegistry.GetFreeID(IdRegistryBase::kMaxId);
    if (editBoxID == 0) {
        ReportErrorText("Failed to add edit box  - no free ID found");
        return 0;
    }
    MakeBox(editBoxID);
    return editBoxID;
}

void EngineCommands::DeleteEditBox(std::uint32_t editBoxID)
{
    // Takes the box out of the registry and returns it, so deleting it becomes this function's
    // task. An unknown ID gives null and is ignored without a report, so deleting the same ID
    // twice does no harm.
    cEditBoxWidget* box = editBoxRegistry.RemoveItem(editBoxID);
    if (!box)
        return;
    // The box must leave the draw list before it is deleted, or the list would keep a pointer to
    // freed memory.
    box->RemoveFromManager();
    delete box;
}

int EngineCommands::GetEditBoxExists(std::uint32_t editBoxID)
{
    return editBoxRegistry.GetItem(editBoxID) ? 1 : 0;
}

// Returns the ID of the first box found with focus, or 0 when none has it.
std::uint32_t EngineCommands::GetCurrentEditBox()
{
    if (editBoxRegistry.GetCount() == 0)
        return 0;
    // The loop passes no position to GetNext, so the registry keeps track of the walk. Starting
    // another walk of this registry inside the loop would disturb it.
    for (cEditBoxWidget* box = editBoxRegistry.GetFirst(); box; box = editBoxRegistry.GetNext())
        if (box->HasFocus())
            return box->GetID();
    return 0;
}

void EngineCommands::SetEditBoxFocus(std::uint32_t editBoxID, int focus)
{
    // Only values above 0 give focus; 0 and negative values take it away. The active, visible,
    // multi-line and fix-to-screen switches read their argument the same way.
    WithBox(editBoxID, [&](cEditBoxWidget& box) { box.SetFocus(focus > 0); });
}

int EngineCommands::GetEditBoxHasFocus(std::uint32_t editBoxID)
{
    return ReadBox<int>(editBoxID, [](cEditBoxWidget& box) { return box.HasFocus() ? 1 : 0; });
}

// ---- place, size and look ----

void EngineCommands::SetEditBoxPosition(std::uint32_t editBoxID, float x, float y)
{
    WithBox(editBoxID, [&](cEditBoxWidget& box) { box.SetPosition(x, y); });
}

void EngineCommands::SetEditBoxSize(std::uint32_t editBoxID, float width, float height)
{
    WithBox(editBoxID, [&](cEditBoxWidget& box) { box.SetSize(width, height); });
}

void EngineCommands::SetEditBoxDepth(std::uint32_t editBoxID, int depth)
{
    WithBox(editBoxID, [&](cEditBoxWidget& box) { box.SetDepth(depth); });
}

void EngineCommands::SetEditBoxBorderSize(std::uint32_t editBoxID, float size)
{
    WithBox(editBoxID, [&](cEditBoxWidget& box) { box.SetBorderSize(size); });
}

void EngineCommands::SetEditBoxBorderColor(std::uint32_t editBoxID, std::uint32_t red, std::uint32_t green,
                                           std::uint32_t blue, std::uint32_t alpha)
{
    WithBox(editBoxID, [&](cEditBoxWidget& box) { box.SetBorderColor(red, green, blue, alpha); });
}

void EngineCommands::SetEditBoxBackgroundColor(std::uint32_t editBoxID, std::uint32_t red, std::uint32_t green,
                                               std::uint32_t blue, std::uint32_t alpha)
{
    WithBox(editBoxID, [&](cEditBoxWidget& box) { box.SetBackgroundColor(red, green, blue, alpha); });
}

void EngineCommands::SetEditBoxText(std::uint32_t editBoxID, const char* text)
{
    // The text goes to the box as given; a null is not replaced by an empty text here.
    WithBox(editBoxID, [&](cEditBoxWidget& box) { box.SetText(text); });
}

void EngineCommands::SetEditBoxTextColor(std::uint32_t editBoxID, std::uint32_t red, std::uint32_t green,
                                         std::uint32_t blue)
{
    WithBox(editBoxID, [&](cEditBoxWidget& box) { box.SetTextColor(red, green, blue); });
}

void EngineCommands::SetEditBoxCursorColor(std::uint32_t editBoxID, std::uint32_t red, std::uint32_t green,
                                           std::uint32_t blue)
{
    WithBox(editBoxID, [&](cEditBoxWidget& box) { box.SetCursorColor(red, green, blue); });
}

// ---- fonts ----

void EngineCommands::SetEditBoxFontImage(std::uint32_t editBoxID, std::uint32_t imageID)
{
    // The normal and the extended font image share all their checks and differ only in the message
    // and the setter passed along.
    SetBoxFontImage(editBoxID, imageID, "Failed to set edit box font - Image ", &cEditBoxWidget::SetFontImage);
}

void EngineCommands::SetEditBoxExtendedFontImage(std::uint32_t editBoxID, std::uint32_t imageID)
{
    SetBoxFontImage(editBoxID, imageID, "Failed to set edit box extended font - Image ",
                    &cEditBoxWidget::SetExtendedFontImage);
}

void EngineCommands::SetEditBoxFont(std::uint32_t editBoxID, std::uint32_t fontID)
{
    // Follows the order of SetBoxFontImage: first the box, then the font. A missing font is
    // reported and leaves the box unchanged, while font 0 reaches the box as null.
    cEditBoxWidget* box = FindBox(editBoxID);
    if (!box)
        return;
    cFontFace* face = nullptr;
    if (fontID != 0) {
        face = fontRegistry.GetItem(fontID);
        if (!face) {
            ReportSigned("Failed to set edit box font - Font ", fontID, " does not exist");
            return;
        }
    }
    box->SetFont(face);
}

void EngineCommands::SetEditBoxTextSize(std::uint32_t editBoxID, float size)
{
    WithBox(editBoxID, [&](cEditBoxWidget& box) { box.SetTextSize(size); });
}

// ---- behaviour ----

void EngineCommands::SetEditBoxCursorPosition(std::uint32_t editBoxID, int position)
{
    WithBox(editBoxID, [&](cEditBoxWidget& box) { box.SetCursorPosition(position); });
}

void EngineCommands::SetEditBoxActive(std::uint32_t editBoxID, int active)
{
    WithBox(editBoxID, [&](cEditBoxWidget& box) { box.SetActive(active > 0); });
}

void EngineCommands::SetEditBoxVisible(std::uint32_t editBoxID, int visible)
{
    WithBox(editBoxID, [&](cEditBoxWidget& box) { box.SetVisible(visible > 0); });
}

void EngineCommands::SetEditBoxBorderImage(std::uint32_t editBoxID, std::uint32_t imageID)
{
    // The lookup result goes straight to the box. Unlike the font images, an image that is not
    // found gets no report from this command.
    WithBox(editBoxID, [&](cEditBoxWidget& box) { box.SetBorderImage(FindImageByID(imageID)); });
}

void EngineCommands::SetEditBoxBackgroundImage(std::uint32_t editBoxID, std::uint32_t imageID)
{
    WithBox(editBoxID, [&](cEditBoxWidget& box) { box.SetBackgroundImage(FindImageByID(imageID)); });
}

void EngineCommands::SetEditBoxCursorBlinkTime(std::uint32_t editBoxID, float seconds)
{
    WithBox(editBoxID, [&](cEditBoxWidget& box) { box.SetCursorBlinkTime(seconds); });
}

void EngineCommands::SetEditBoxCursorWidth(std::uint32_t editBoxID, float width)
{
    WithBox(editBoxID, [&](cEditBoxWidget& box) { box.SetCursorWidth(width); });
}

void EngineCommands::SetEditBoxMaxChars(std::uint32_t editBoxID, int count)
{
    // The box takes an unsigned count, so a negative one wraps to a huge limit: -1 arrives as
    // 4294967295. SetEditBoxMaxLines converts its count in the same way.
    WithBox(editBoxID, [&](cEditBoxWidget& box) { box.SetMaxChars(std::uint32_t(count)); });
}

void EngineCommands::SetEditBoxMaxLines(std::uint32_t editBoxID, int count)
{
    WithBox(editBoxID, [&](cEditBoxWidget& box) { box.SetMaxLines(std::uint32_t(count)); });
}

void EngineCommands::SetEditBoxMultiLine(std::uint32_t editBoxID, int multi)
{
    WithBox(editBoxID, [&](cEditBoxWidget& box) { box.SetMultiLine(multi > 0); });
}

void EngineCommands::SetEditBoxScissor(std::uint32_t editBoxID, float x1, float y1, float x2, float y2)
{
    WithBox(editBoxID, [&](cEditBoxWidget& box) { box.SetScissor(x1, y1, x2, y2); });
}

void EngineCommands::SetEditBoxIsPassword(std::uint32_t editBoxID, int mode)
{
    // Only exactly 1 switches this on. A mode of 2 switches it off, unlike the switches that
    // accept any value above 0.
    WithBox(editBoxID, [&](cEditBoxWidget& box) { box.SetPassword(mode == 1); });
}

void EngineCommands::SetEditBoxOptionFlag(std::uint32_t editBoxID, int mode)
{
    // Compared with 1 as in SetEditBoxIsPassword, so other non-zero modes count as off.
    WithBox(editBoxID, [&](cEditBoxWidget& box) { box.SetOptionFlag(mode == 1); });
}

void EngineCommands::SetEditBoxWrapMode(std::uint32_t editBoxID, int mode)
{
    // The mode is passed on as a number, with no range check at this level.
    WithBox(editBoxID, [&](cEditBoxWidget& box) { box.SetWrapMode(mode); });
}

void EngineCommands::FixEditBoxToScreen(std::uint32_t editBoxID, int fix)
{
    WithBox(editBoxID, [&](cEditBoxWidget& box) { box.FixToScreen(fix > 0); });
}

// ---- getters ----

char* EngineCommands::GetEditBoxText(std::uint32_t editBoxID)
{
    cEditBoxWidget* box = FindBox(editBoxID);
    // ReadBox would give a null pointer for an unknown ID, so this getter does its own lookup and
    // returns an empty text instead.
    return box ? box->GetText() : ReturnedText::Empty();
}

float EngineCommands::GetEditBoxX(std::uint32_t editBoxID)
{
    // An unknown ID gives 0.0 after the report, the same as a box placed at x 0.
    return ReadBox<float>(editBoxID, [](cEditBoxWidget& box) { return box.GetX(); });
}

float EngineCommands::GetEditBoxY(std::uint32_t editBoxID)
{
    return ReadBox<float>(editBoxID, [](cEditBoxWidget& box) { return box.GetY(); });
}

float EngineCommands::GetEditBoxWidth(std::uint32_t editBoxID)
{
    return ReadBox<float>(editBoxID, [](cEditBoxWidget& box) { return box.GetWidth(); });
}

float EngineCommands::GetEditBoxHeight(std::uint32_t editBoxID)
{
    return ReadBox<float>(editBoxID, [](cEditBoxWidget& box) { return box.GetHeight(); });
}

int EngineCommands::GetEditBoxChanged(std::uint32_t editBoxID)
{
    // Turns the box's answer into 1 or 0. An unknown ID also gives 0, so it reads as unchanged.
    return ReadBox<int>(editBoxID, [](cEditBoxWidget& box) { return box.GetChanged() ? 1 : 0; });
}

int EngineCommands::GetEditBoxActive(std::uint32_t editBoxID)
{
    return ReadBox<int>(editBoxID, [](cEditBoxWidget& box) { return box.GetActive() ? 1 : 0; });
}

int EngineCommands::GetEditBoxVisible(std::uint32_t editBoxID)
{
    return ReadBox<int>(editBoxID, [](cEditBoxWidget& box) { return box.GetVisible() ? 1 : 0; });
}

int EngineCommands::GetEditBoxLines(std::uint32_t editBoxID)
{
    // 0 for an unknown ID, after the report.
    return ReadBox<int>(editBoxID, [](cEditBoxWidget& box) { return box.GetLineCount(); });
}

int EngineCommands::GetEditBoxCursorPosition(std::uint32_t editBoxID)
{
    // An unknown ID gives 0 here too, so the result alone does not prove that the box exists.
    return ReadBox<int>(editBoxID, [](cEditBoxWidget& box) { return box.GetCursorPosition(); });
}
