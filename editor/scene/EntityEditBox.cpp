/*
 * Drives one engine edit box through the ID held in the base class. Most setters store the value
 * in a field and send it on at once, so the inspector can read back what was last set; position,
 * size and text have no field and are fetched from the engine. Every setter addresses the current
 * ID, so the engine box must exist and its ID be set before any of them is called. Clone follows
 * that order: it creates a box, hands it to a new entity, then replays the source's settings
 * through the same setters.
 */
#include "editor/scene/EntityEditBox.h"

#include <cstdint>
#include <memory>

#include "editor/EditorState.h"
#include "editor/scene/EngineText.h"
#include "engine/core/EngineCommands.h"

using E = EngineCommands;

namespace {

std::uint32_t Channel(int value)
{
    // The cast does not clamp, so callers must pass non-negative channels; -1 would arrive as
    // 4294967295.
    return static_cast<std::uint32_t>(value);
}

} // namespace

cEntityEditBox::cEntityEditBox() : cEntity("Edit Box") {}

cEntityEditBox::~cEntityEditBox()
{
    // This has to happen in this destructor: by the time the base destructor runs, the override is
    // no longer reachable and the box would stay in the engine.
    DeleteEngineObjects();
}

void cEntityEditBox::SetTextColour(int red, int green, int blue)
{
    textRed = red;
    textGreen = green;
    textBlue = blue;
    E::SetEditBoxTextColor(GetEngineId(), Channel(red), Channel(green), Channel(blue));
}

void cEntityEditBox::SetBackgroundColour(int red, int green, int blue, int alpha)
{
    backgroundRed = red;
    backgroundGreen = green;
    backgroundBlue = blue;
    backgroundAlpha = alpha;
    E::SetEditBoxBackgroundColor(GetEngineId(), Channel(red), Channel(green), Channel(blue), Channel(alpha));
}

void cEntityEditBox::SetBorderColour(int red, int green, int blue, int alpha)
{
    borderRed = red;
    borderGreen = green;
    borderBlue = blue;
    borderAlpha = alpha;
    E::SetEditBoxBorderColor(GetEngineId(), Channel(red), Channel(green), Channel(blue), Channel(alpha));
}

void cEntityEditBox::SetBorderSize(float size)
{
    borderSize = size;
    E::SetEditBoxBorderSize(GetEngineId(), size);
}

void cEntityEditBox::SetCursorColour(int red, int green, int blue)
{
    cursorRed = red;
    cursorGreen = green;
    cursorBlue = blue;
    E::SetEditBoxCursorColor(GetEngineId(), Channel(red), Channel(green), Channel(blue));
}

void cEntityEditBox::SetCursorWidth(float width)
{
    cursorWidth = width;
    E::SetEditBoxCursorWidth(GetEngineId(), width);
}

void cEntityEditBox::SetMaxCharacters(int count)
{
    maxCharacters = count;
    E::SetEditBoxMaxChars(GetEngineId(), count);
}

void cEntityEditBox::SetMaxLines(int count)
{
    maxLines = count;
    E::SetEditBoxMaxLines(GetEngineId(), count);
}

void cEntityEditBox::SetMultiLine(bool value)
{
    multiLine = value;
    E::SetEditBoxMultiLine(GetEngineId(), value ? 1 : 0);
}

void cEntityEditBox::SetPasswordMode(bool value)
{
    password = value;
    E::SetEditBoxIsPassword(GetEngineId(), value ? 1 : 0);
}

void cEntityEditBox::SetCursorWrap(bool value)
{
    cursorWrap = value;
    E::SetEditBoxWrapMode(GetEngineId(), value ? 1 : 0);
}

void cEntityEditBox::SetTextSize(float size)
{
    textSize = size;
    E::SetEditBoxTextSize(GetEngineId(), size);
}

void cEntityEditBox::SetText(const std::string& text) { E::SetEditBoxText(GetEngineId(), text.c_str()); }
std::string cEntityEditBox::GetText() const { return TakeEngineText(E::GetEditBoxText(GetEngineId())); }

// A box is placed by its top-left corner, so the by-offset calls give and take the same point as
// the plain ones.
float cEntityEditBox::GetXByOffset() const { return E::GetEditBoxX(GetEngineId()); }
float cEntityEditBox::GetYByOffset() const { return E::GetEditBoxY(GetEngineId()); }
void cEntityEditBox::SetPosition(float x, float y) { E::SetEditBoxPosition(GetEngineId(), x, y); }
float cEntityEditBox::GetX() const { return E::GetEditBoxX(GetEngineId()); }
float cEntityEditBox::GetY() const { return E::GetEditBoxY(GetEngineId()); }
float cEntityEditBox::GetWidth() const { return E::GetEditBoxWidth(GetEngineId()); }
float cEntityEditBox::GetHeight() const { return E::GetEditBoxHeight(GetEngineId()); }
void cEntityEditBox::SetPositionByOffset(float x, float y) { SetPosition(x, y); }

void cEntityEditBox::SetVisible(bool isVisible, bool isSceneShown)
{
    // Both flags are kept apart in the base, so hiding a scene does not lose the entity's own
    // visibility.
    cEntity::SetVisible(isVisible, isSceneShown);
    E::SetEditBoxVisible(GetEngineId(), isVisible && isSceneShown ? 1 : 0);
}

bool cEntityEditBox::HitTest(float x, float y)
{
    const float left = GetX();
    const float top = GetY();
    // All four edges count as hits: with left 100 and width 50, both x = 100 and x = 150 are on
    // the box.
    return left <= x && x <= left + GetWidth() && top <= y && y <= top + GetHeight();
}

void cEntityEditBox::SetDepth(int value)
{
    depth = value == 0 ? 1 : value;
    E::SetEditBoxDepth(GetEngineId(), depth);
}

void cEntityEditBox::DeleteEngineObjects()
{
    if (GetEngineId() != 0)
        E::DeleteEditBox(GetEngineId());
    // Clearing the ID turns a second call into a no-op, which matters because the destructor calls
    // this again after an explicit delete.
    SetEngineId(0);
}

void cEntityEditBox::SetSize(float width, float height)
{
    E::SetEditBoxSize(GetEngineId(), width, height);
    // This replaces any text size set before, so a caller wanting another one must call
    // SetTextSize afterwards. A height of 30 gives 28.
    SetTextSize(height - 2);
}

void cEntityEditBox::ApplyResolutionLayout(float resolutionWidth, float resolutionHeight)
{
    // With no record for that resolution the box stays where it is.
    for (const EntityLayoutRecord& record : GetLayoutRecords()) {
        if (record.resolutionWidth != resolutionWidth || record.resolutionHeight != resolutionHeight)
            continue;
        // The engine is called directly rather than through SetSize, so the stored textSize is not
        // replaced by the record's height less 2.
        E::SetEditBoxPosition(GetEngineId(), record.x, record.y);
        E::SetEditBoxSize(GetEngineId(), record.width, record.height);
    }
}

cEntity* cEntityEditBox::Clone(int sceneIndex, float x, float y)
{
    // The engine box comes first, so a failure returns before a default name is used up.
    const std::uint32_t box = E::CreateEditBox();
    if (box == 0)
        return nullptr;
    // Until release, the unique_ptr owns the clone. If an engine command throws partway, the clone
    // is destroyed and takes its engine box with it.
    auto clone = std::make_unique<cEntityEditBox>();
    // The ID must be set before the setters below, which would otherwise address box 0.
    clone->SetEngineId(box);
    clone->SetName(NextName("edit box %i", EditorState::editBoxCounter));
    clone->SetImageName(GetImageName());
    clone->SetDepth(kNewEntityDepth);
    clone->SetPosition(x, y);
    clone->SetSceneIndex(sceneIndex);
    // SetSize derives a text size from the height, so the source's own text size has to follow it.
    // A source 30 high with text size 20 would otherwise yield a clone with 28.
    clone->SetSize(GetWidth(), GetHeight());
    clone->SetTextSize(textSize);
    clone->SetTextColour(textRed, textGreen, textBlue);
    clone->SetBackgroundColour(backgroundRed, backgroundGreen, backgroundBlue, backgroundAlpha);
    clone->SetBorderColour(borderRed, borderGreen, borderBlue, borderAlpha);
    clone->SetBorderSize(borderSize);
    clone->SetMaxCharacters(maxCharacters);
    clone->SetMaxLines(maxLines);
    clone->SetMultiLine(multiLine);
    clone->SetPasswordMode(password);
    clone->SetCursorColour(cursorRed, cursorGreen, cursorBlue);
    clone->SetCursorWidth(cursorWidth);
    clone->SetCursorWrap(cursorWrap);
    // The text is read from the source's engine box, since no field holds it.
    clone->SetText(GetText());
    // Like every box in the scene, the clone takes no keyboard input.
    E::SetEditBoxActive(box, 0);
    // Ownership passes to the caller here.
    return clone.release();
}
