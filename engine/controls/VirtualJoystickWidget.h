#pragma once
// One on-screen joystick (IDs 1-4 in EngineCommands::virtualJoysticks): a
// square of the given size in screen (virtual) coordinates, its height
// stretched by the aspect correction. A mouse or touch that presses on it
// drags its knob; the value is the knob's offset from the centre over half
// the size, kept within the unit circle.

#include <cstdint>
#include <memory>

class cImageTexture;
class cMouseState;
class cSprite2D;
class cTouchSlot;

class cVirtualJoystickWidget {
public:
    /// Centred on (x, y), size below 1 taken as 1, with the built-in
    /// pictures.
    cVirtualJoystickWidget(float x, float y, float size);
    ~cVirtualJoystickWidget();
    cVirtualJoystickWidget(const cVirtualJoystickWidget&) = delete;
    cVirtualJoystickWidget& operator=(const cVirtualJoystickWidget&) = delete;

    /// Back to the defaults (value 0, at 0, 0, size 20, alphas 150 and 200,
    /// active, visible, no pictures of its own, held by nothing) without
    /// making any sprite.
    void Clear();

    bool HitTest(float x, float y) const;
    void HoldMouse(cMouseState* mouse) { holdingMouse = mouse; }
    void HoldTouch(cTouchSlot* touch) { holdingTouch = touch; }
    /// The end-of-frame step: the value follows the holder's position.
    void NextFrame();
    /// Draws the outer ring, then the knob at the value, unless invisible.
    void Draw();

    void SetPosition(float x, float y);
    /// Below 1 becomes 1.
    void SetSize(float newSize);
    /// Each above 255 becomes 255.
    void SetAlpha(std::uint32_t outer, std::uint32_t inner);
    /// Inactive: the value reads 0 and the joystick takes no press.
    void SetActive(bool on) { active = on ? 1 : 0; }
    void SetVisible(bool on) { visible = on ? 1 : 0; }
    /// A picture of its own (null: back to the built-in one).
    void SetImageInner(cImageTexture* image);
    void SetImageOuter(cImageTexture* image);

    float GetValueX() const { return valueX; }
    float GetValueY() const { return valueY; }
    float GetX() const { return centreX; }
    float GetY() const { return centreY; }
    float GetSize() const { return size; }
    std::uint32_t GetOuterAlpha() const { return outerAlpha; }
    std::uint32_t GetInnerAlpha() const { return innerAlpha; }
    bool GetActive() const { return active != 0; }
    bool GetVisible() const { return visible != 0; }
    const cSprite2D* GetCustomInner() const { return customInner.get(); }
    const cSprite2D* GetCustomOuter() const { return customOuter.get(); }

private:
    static void SetCustomImage(std::unique_ptr<cSprite2D>& custom, cImageTexture* image, float spriteWidth);

    float valueX = 0.0f;
    float valueY = 0.0f;
    float centreX = 0.0f;
    float centreY = 0.0f;
    float size = 20.0f;
    std::unique_ptr<cSprite2D> customOuter;
    std::unique_ptr<cSprite2D> customInner;
    std::uint8_t outerAlpha = 150;
    std::uint8_t innerAlpha = 200;
    std::uint8_t active = 1;
    std::uint8_t visible = 1;
    cMouseState* holdingMouse = nullptr;  // not owned
    cTouchSlot* holdingTouch = nullptr;   // not owned
};
