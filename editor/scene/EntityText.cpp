/*
 * Carries out the entity operations on one engine text, addressed through the entity's engine id.
 * The constructor creates no text, so a creator must set the id before the setters and getters
 * have anything to work on, as Clone does. Most values are read back from the engine on demand;
 * only alignment, font index and the last set angle are kept here. That stored angle decides how
 * HitTest works, while the alignment shapes the outline box. Resizing goes by width alone and ends
 * up as a text size.
 */
#include "editor/scene/EntityText.h"

#include <algorithm>
#include <memory>

#include "editor/EditorState.h"
#include "editor/media/MediaFont.h"
#include "editor/scene/EngineText.h"
#include "engine/core/EngineCommands.h"

using E = EngineCommands;

cEntityText::cEntityText() : cEntity("Text") {}

cEntityText::~cEntityText()
{
    // Within a destructor the call runs this class's own version. It does nothing to the engine if
    // the text was deleted earlier, since the id is then 0.
    DeleteEngineObjects();
}

void cEntityText::SetAlignment(int value)
{
    alignment = value;
    E::SetTextAlignment(GetEngineId(), value);
}

void cEntityText::SetTextSize(float size) { E::SetTextSize(GetEngineId(), size); }
float cEntityText::GetTextSize() const { return E::GetTextSize(GetEngineId()); }

void cEntityText::ApplyFont(int index)
{
    // With three fonts in the list, index 2 is applied, while 3 and -1 both store -1 and give the
    // engine font 0.
    if (index >= 0 && static_cast<size_t>(index) < MediaFontList.size()) {
        font = index;
        E::SetTextFont(GetEngineId(), static_cast<std::uint32_t>(MediaFontList[static_cast<size_t>(index)].fontId));
        return;
    }
    font = -1;
    E::SetTextFont(GetEngineId(), 0);
}

void cEntityText::SetText(const std::string& text) { E::SetTextString(GetEngineId(), text.c_str()); }
std::string cEntityText::GetText() const { return TakeEngineText(E::GetTextString(GetEngineId())); }

float cEntityText::FitTextSizeToWidth(std::uint32_t textId, float width)
{
    constexpr float kSmallest = 0.1f;
    // Measured at a size large enough that whole-pixel glyph metrics hardly
    // matter; a text's width grows in proportion to its size from there.
    constexpr float kReference = 100.0f;
    // This changes the real text, not a copy, so each path below must set a final size before
    // returning.
    E::SetTextSize(textId, kReference);
    const float referenceWidth = E::GetTextTotalWidth(textId);
    // The negated comparisons also catch NaN, and a zero reference width never reaches the
    // division below.
    if (!(referenceWidth > 0) || !(width > 0)) {
        E::SetTextSize(textId, kSmallest);
        return kSmallest;
    }
    // A text 400 wide at size 100, to be fitted to 200, gets 200 * 100 / 400 = 50.
    float size = std::min(width * kReference / referenceWidth, kMaxFittedSize);
    E::SetTextSize(textId, size);
    // One refinement for what the rounding to whole pixels moved.
    const float measured = E::GetTextTotalWidth(textId);
    // If size 50 measures 208 instead of 200, the size becomes 50 * 200 / 208, about 48.1. An
    // exact fit, a zero measurement or a size at the cap is left alone.
    if (measured > 0 && measured != width && size < kMaxFittedSize) {
        size = std::min(size * width / measured, kMaxFittedSize);
        E::SetTextSize(textId, size);
    }
    return size;
}

int cEntityText::GetRed() const { return static_cast<int>(E::GetTextColorRed(GetEngineId())); }
int cEntityText::GetGreen() const { return static_cast<int>(E::GetTextColorGreen(GetEngineId())); }
int cEntityText::GetBlue() const { return static_cast<int>(E::GetTextColorBlue(GetEngineId())); }
int cEntityText::GetAlpha() const { return static_cast<int>(E::GetTextColorAlpha(GetEngineId())); }

void cEntityText::SetColour(int red, int green, int blue, int alpha)
{
    E::SetTextColor(GetEngineId(), static_cast<std::uint32_t>(red), static_cast<std::uint32_t>(green),
                    static_cast<std::uint32_t>(blue), static_cast<std::uint32_t>(alpha));
}

// A text has no separate offset point here, so the by-offset calls use the same position as the
// plain ones.
float cEntityText::GetXByOffset() const { return E::GetTextX(GetEngineId()); }
float cEntityText::GetYByOffset() const { return E::GetTextY(GetEngineId()); }
void cEntityText::SetPosition(float x, float y) { E::SetTextPosition(GetEngineId(), x, y); }
float cEntityText::GetX() const { return E::GetTextX(GetEngineId()); }
float cEntityText::GetY() const { return E::GetTextY(GetEngineId()); }
float cEntityText::GetWidth() const { return E::GetTextTotalWidth(GetEngineId()); }
float cEntityText::GetHeight() const { return E::GetTextTotalHeight(GetEngineId()); }
// The angle is read from the first character; no getter for the whole text is used.
float cEntityText::GetAngle() const { return E::GetTextCharAngle(GetEngineId(), 0); }
void cEntityText::SetPositionByOffset(float x, float y) { E::SetTextPosition(GetEngineId(), x, y); }

void cEntityText::SetAngle(float degrees)
{
    angle = degrees;
    E::SetTextAngle(GetEngineId(), degrees);
}

void cEntityText::SetVisible(bool isVisible, bool isSceneShown)
{
    cEntity::SetVisible(isVisible, isSceneShown);
    // The engine text shows only when both flags are true; the base class receives them
    // separately.
    E::SetTextVisible(GetEngineId(), isVisible && isSceneShown ? 1 : 0);
}

bool cEntityText::HitTest(float x, float y)
{
    // An unturned text is tested by the engine in world coordinates. A turned one is tested
    // against its outline in screen coordinates, hence the conversion of the point.
    if (angle == 0)
        return E::GetTextHitTest(GetEngineId(), x, y) != 0;
    UpdateOutline();
    const auto& corners = GetOutlineCorners();
    // The corners go in as 0, 1, 3, 2 because their order decides which ones are joined by an
    // edge. The polygon must be filled before the point is tested.
    outlinePolygon.assign({corners[0], corners[1], corners[3], corners[2]});
    return PointInOutline(E::WorldToScreenX(x), E::WorldToScreenY(y));
}

// Depth 0 is never passed on; it becomes 1.
void cEntityText::SetDepth(int depth) { E::SetTextDepth(GetEngineId(), depth == 0 ? 1 : depth); }
int cEntityText::GetDepth() const { return E::GetTextDepth(GetEngineId()); }

void cEntityText::DeleteEngineObjects()
{
    if (GetEngineId() != 0)
        E::DeleteText(GetEngineId());
    SetEngineId(0);
}

void cEntityText::SetSize(float width, float /*height*/)
{
    FitTextSizeToWidth(GetEngineId(), width);
}

cEntity::OutlineBox cEntityText::GetOutlineBox() const
{
    OutlineBox box;
    box.x = GetX();
    box.y = GetY();
    box.width = GetWidth();
    box.height = GetHeight();
    // The anchor is the pivot, on the top edge; the block lies left of it,
    // about it or right of it by the alignment.
    box.pivotX = E::WorldToScreenX(box.x);
    box.pivotY = E::WorldToScreenY(box.y);
    // The pivot was taken from the unshifted x, so it stays on the anchor. For an anchor at 100
    // and a width of 40, the box starts at 100, at 80 with alignment 1 and at 60 with alignment 2.
    if (alignment == 1)
        box.x -= box.width / 2;
    else if (alignment == 2)
        box.x -= box.width;
    box.angle = GetAngle();
    return box;
}

cEntity* cEntityText::Clone(int sceneIndex, float x, float y)
{
    // The engine text is made first, so a failure returns null before an entity exists or a name
    // is used up. On success the caller owns the returned entity.
    const std::uint32_t text = E::CreateText(GetText().c_str());
    if (text == 0)
        return nullptr;
    auto clone = std::make_unique<cEntityText>();
    // The id has to be set before the setters below, which all reach the text through it.
    clone->SetEngineId(text);
    clone->SetName(NextName("text %i", EditorState::textCounter));
    clone->SetImageName(GetImageName());
    clone->SetDepth(GetDepth());
    clone->SetPosition(x, y);
    clone->SetSceneIndex(sceneIndex);
    clone->SetAlignment(alignment);
    clone->SetColour(GetRed(), GetGreen(), GetBlue(), GetAlpha());
    E::SetTextSize(text, GetTextSize());
    // The clone shows the angle but keeps its stored angle 0 until its own
    // angle is set.
    E::SetTextAngle(text, GetAngle());
    // A font index outside the list is not copied; the clone then keeps -1 and the engine's
    // default font.
    if (font >= 0 && static_cast<size_t>(font) < MediaFontList.size())
        clone->ApplyFont(font);
    return clone.release();
}
