/*
 * Turns the position of a held mouse or touch into a two-axis value and draws a ring with a knob
 * that shows it. The holder is set from outside, NextFrame reads it and stores the value, and Draw
 * places the knob from that value. HitTest, NextFrame and Draw all apply the same aspect
 * correction, so a change to one must be matched in the others.
 */
#include "engine/controls/VirtualJoystickWidget.h"

#include <algorithm>
#include <cmath>

#include "engine/controls/VirtualControlPictures.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/MouseState.h"
#include "engine/platform/TouchSlot.h"
#include "engine/sprites/Sprite2D.h"

namespace {

constexpr float kInnerWidth = 0.7f;
// The knob moves an eighth of the size at full deflection.
constexpr float kKnobTravel = 0.125f;

std::uint8_t Channel(std::uint32_t value)
{
    return static_cast<std::uint8_t>(std::min<std::uint32_t>(value, 255));
}

} // namespace

cVirtualJoystickWidget::cVirtualJoystickWidget(float x, float y, float newSize)
{
    Clear();
    centreX = x;
    centreY = y;
    // Goes through the setter for its lower limit, which NextFrame relies on when dividing.
    SetSize(newSize);
    VirtualControlPictures::JoystickOuter();
    VirtualControlPictures::JoystickInner();
}

cVirtualJoystickWidget::~cVirtualJoystickWidget() = default;

void cVirtualJoystickWidget::Clear()
{
    valueX = valueY = 0.0f;
    centreX = centreY = 0.0f;
    size = 20.0f;
    customOuter.reset();
    customInner.reset();
    outerAlpha = 150;
    innerAlpha = 200;
    active = 1;
    visible = 1;
    holdingMouse = nullptr;
    holdingTouch = nullptr;
}

// Tests the whole rectangle, so a press in a corner counts even though its value is later pulled
// back to the unit circle.
bool cVirtualJoystickWidget::HitTest(float x, float y) const
{
    if (!active)
        return false;
    return std::fabs(x - centreX) <= size / 2.0f &&
           std::fabs(y - centreY) <= size * EngineCommands::aspectCorrection / 2.0f;
}

void cVirtualJoystickWidget::NextFrame()
{
    if (!active) {
        // The holders stay: the knob follows them again once active.
        valueX = valueY = 0.0f;
        return;
    }
    // Starting at the centre makes the value 0 when nothing holds the joystick, so the knob
    // springs back on release.
    float pointX = centreX;
    float pointY = centreY;
    if (holdingMouse) {
        if (holdingMouse->flags & cMouseState::kLeft) {
            pointX = holdingMouse->x;
            pointY = holdingMouse->y;
        } else {
            holdingMouse = nullptr;
        }
    }
    // Read after the mouse, so the touch decides the point when both hold the joystick.
    if (holdingTouch) {
        if (holdingTouch->released) {
            holdingTouch = nullptr;
        } else {
            pointX = holdingTouch->currentX;
            pointY = holdingTouch->currentY;
        }
    }
    // Never zero, as size is at least 1.
    const float half = size / 2.0f;
    float x = (pointX - centreX) / half;
    // Dividing by the correction undoes the vertical stretch, so the top and bottom edges give 1
    // just like the sides.
    float y = (pointY - centreY) / EngineCommands::aspectCorrection / half;
    const float lengthSquared = x * x + y * y;
    // Shortens the vector to length 1 but keeps its direction: with size 100 and no stretch, an
    // offset of 60, 80 gives 1.2, 1.6, of length 2, and so 0.6, 0.8.
    if (lengthSquared > 1.0f) {
        const float length = std::sqrt(lengthSquared);
        x /= length;
        y /= length;
    }
    valueX = x;
    valueY = y;
}

void cVirtualJoystickWidget::Draw()
{
    if (!visible)
        return;
    cSprite2D* outer = customOuter ? customOuter.get() : VirtualControlPictures::JoystickOuter();
    // Size, place, scale and alpha are set on every draw because another joystick may have used
    // the shared sprite last.
    outer->SetSize(1.0f, -1.0f);
    outer->SetPositionByOffset(centreX, centreY);
    outer->SetScaleByOffset(size, size);
    outer->SetAlpha(outerAlpha);
    outer->Draw();

    cSprite2D* inner = customInner ? customInner.get() : VirtualControlPictures::JoystickInner();
    inner->SetSize(kInnerWidth, -1.0f);
    // With size 100, a value of 1 on x moves the knob 12.5 units from the centre; y is also
    // stretched by the correction.
    inner->SetPositionByOffset(centreX + size * kKnobTravel * valueX,
                               centreY + valueY * size * kKnobTravel * EngineCommands::aspectCorrection);
    inner->SetScaleByOffset(size, size);
    inner->SetAlpha(innerAlpha);
    inner->Draw();
}

void cVirtualJoystickWidget::SetPosition(float x, float y)
{
    centreX = x;
    centreY = y;
}

void cVirtualJoystickWidget::SetSize(float newSize)
{
    // NaN is below every size too.
    size = newSize >= 1.0f ? newSize : 1.0f;
}

void cVirtualJoystickWidget::SetAlpha(std::uint32_t outer, std::uint32_t inner)
{
    outerAlpha = Channel(outer);
    innerAlpha = Channel(inner);
}

void cVirtualJoystickWidget::SetCustomImage(std::unique_ptr<cSprite2D>& custom, cImageTexture* image,
                                            float spriteWidth)
{
    if (!image) {
        custom.reset();
        return;
    }
    if (custom) {
        custom->SetImage(image);
        return;
    }
    custom = std::make_unique<cSprite2D>(image);
    custom->SetSize(spriteWidth, -1.0f);
    // This alpha is only a starting value; Draw replaces it with the ring's or the knob's own.
    custom->SetColor(255, 255, 255, 150);
    custom->SetDepth(0);
    custom->FixToScreen(true);
}

void cVirtualJoystickWidget::SetImageInner(cImageTexture* image)
{
    SetCustomImage(customInner, image, kInnerWidth);
}

void cVirtualJoystickWidget::SetImageOuter(cImageTexture* image)
{
    SetCustomImage(customOuter, image, 1.0f);
}
