/*
 * Tracks whether one on-screen button is held and draws it with its optional label. Outside code
 * hands over a mouse or touch; NextFrame polls that holder and moves the state along one step, and
 * the pressed and released queries compare the two stored states, so they stay the same between
 * steps. Setters mostly just store values, which Draw then pushes into the sprite. Draw has to do
 * this each time because the built-in sprites are shared between buttons.
 */
#include "engine/controls/VirtualButtonWidget.h"

#include <algorithm>
#include <cmath>

#include "engine/controls/VirtualControlPictures.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/MouseState.h"
#include "engine/platform/TouchSlot.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/text/TextBlock.h"

namespace {

constexpr int kCentred = 1;

// Saturates before narrowing, as the cast alone would keep the low eight bits: 300 gives 255 here,
// not 44.
std::uint8_t Channel(std::uint32_t value)
{
    return static_cast<std::uint8_t>(std::min<std::uint32_t>(value, 255));
}

} // namespace

cVirtualButtonWidget::cVirtualButtonWidget(float x, float y, float size)
{
    // Has to come first, since it would overwrite the position and size set below.
    Clear();
    // NaN is below every size too.
    if (!(size >= 1.0f))
        size = 1.0f;
    centreX = x;
    centreY = y;
    width = size;
    height = size;
    // Called only so that both shared sprites are made now and not in the middle of a first Draw;
    // the results are not needed.
    VirtualControlPictures::ButtonUp();
    VirtualControlPictures::ButtonDown();
}

// Defined here because the header only forward-declares the sprite and text types, and unique_ptr
// needs them complete to delete them.
cVirtualButtonWidget::~cVirtualButtonWidget() = default;

void cVirtualButtonWidget::Clear()
{
    label.reset();
    previous = current = 0;
    centreX = centreY = 0.0f;
    width = height = 1.0f;
    customUp.reset();
    customDown.reset();
    red = green = blue = 255;
    alpha = 200;
    active = 1;
    visible = 1;
    holdingMouse = nullptr;
    holdingTouch = nullptr;
}

// With centre 200, 200, both sides 100 and a correction of 1.5, x hits from 150 to 250 and y from
// 125 to 275.
bool cVirtualButtonWidget::HitTest(float x, float y) const
{
    if (!active)
        return false;
    return std::fabs(x - centreX) <= width / 2.0f &&
           std::fabs(y - centreY) <= height * EngineCommands::aspectCorrection / 2.0f;
}

void cVirtualButtonWidget::NextFrame()
{
    if (!active) {
        // Clearing both states means that switching off a held button reports no release. The
        // holders stay, so one still down counts as a new press after reactivation.
        previous = current = 0;
        return;
    }
    std::uint8_t down = 0;
    if (holdingMouse) {
        // A mouse that let go is forgotten, or its next left press anywhere would push this button
        // again.
        if (holdingMouse->flags & cMouseState::kLeft)
            down = 1;
        else
            holdingMouse = nullptr;
    }
    if (holdingTouch) {
        if (holdingTouch->released) {
            // A touch that lifted before it was ever seen down is never
            // seen pressed.
            previous = current;
            holdingTouch = nullptr;
            // The mouse may still be holding the button, so its result is kept when the touch
            // lifts.
            current = down;
            return;
        }
        down = 1;
    }
    // Must be saved before current changes: 0 then 1 reads as pressed, 1 then 1 as held, 1 then 0
    // as released.
    previous = current;
    current = down;
}

void cVirtualButtonWidget::Draw()
{
    if (!visible)
        return;
    cSprite2D* sprite = current ? (customDown ? customDown.get() : VirtualControlPictures::ButtonDown())
                                : (customUp ? customUp.get() : VirtualControlPictures::ButtonUp());
    // The base width of 1 makes the scale below equal to the width in screen units.
    sprite->SetSize(1.0f, -1.0f);
    sprite->SetPositionByOffset(centreX, centreY);
    sprite->SetScaleByOffset(width, height);
    sprite->SetColor(red, green, blue, alpha);
    sprite->Draw();
    if (!label)
        return;
    // Each of these lays the label out again, so only real changes are
    // passed on.
    if (label->GetAlignment() != kCentred)
        label->SetAlignment(kCentred);
    // The offset is half the text size set below: height 80 gives text of size 20, placed 10 from
    // the centre.
    const float labelY = centreY - height * 0.125f;
    if (label->GetX() != centreX || label->GetY() != labelY)
        label->SetPosition(centreX, labelY);
    const float labelSize = height * 0.25f;
    if (label->GetRequestedSize() != labelSize)
        label->SetSize(labelSize);
    label->Draw();
}

void cVirtualButtonWidget::SetPosition(float x, float y)
{
    centreX = x;
    centreY = y;
}

void cVirtualButtonWidget::SetSize(float newWidth, float newHeight)
{
    // Written so that NaN fails the comparison and also ends up as 0.1.
    width = newWidth >= 0.1f ? newWidth : 0.1f;
    height = newHeight >= 0.1f ? newHeight : 0.1f;
}

void cVirtualButtonWidget::SetColor(std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    red = Channel(r);
    green = Channel(g);
    blue = Channel(b);
}

void cVirtualButtonWidget::SetAlpha(std::uint32_t a)
{
    alpha = Channel(a);
}

void cVirtualButtonWidget::SetCustomImage(std::unique_ptr<cSprite2D>& custom, cImageTexture* image)
{
    if (!image) {
        custom.reset();
        return;
    }
    // An existing sprite is kept and only changes its picture; the setup below is for a new one.
    if (custom) {
        custom->SetImage(image);
        return;
    }
    custom = std::make_unique<cSprite2D>(image);
    custom->SetSize(1.0f, -1.0f);
    custom->SetColor(red, green, blue, alpha);
    custom->SetDepth(0);
    custom->FixToScreen(true);
}

void cVirtualButtonWidget::SetImageUp(cImageTexture* image)
{
    SetCustomImage(customUp, image);
}

void cVirtualButtonWidget::SetImageDown(cImageTexture* image)
{
    SetCustomImage(customDown, image);
}

void cVirtualButtonWidget::SetText(const char* text)
{
    // The text block is made on the first call and then reused until Clear or destruction.
    if (!label) {
        label = std::make_unique<cTextBlock>(0);
        label->FixToScreen(true);
    }
    label->SetString(text ? text : "");
}
