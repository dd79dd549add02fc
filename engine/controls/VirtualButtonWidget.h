#pragma once
// One on-screen button (IDs 1-101 in EngineCommands::virtualButtons): a
// rectangle in screen (virtual) coordinates, its height stretched by the
// display's aspect correction so that equal sides look square. A left press
// or touch that lands on it is handed to it by the press routing; the button
// then follows that mouse or touch in the end-of-frame step until it lets
// go.

#include <cstdint>
#include <memory>

class cImageTexture;
class cMouseState;
class cSprite2D;
class cTextBlock;
class cTouchSlot;

class cVirtualButtonWidget {
public:
    /// Centred on (x, y), size x size (below 1: 1), with the built-in
    /// pictures.
    cVirtualButtonWidget(float x, float y, float size);
    ~cVirtualButtonWidget();
    cVirtualButtonWidget(const cVirtualButtonWidget&) = delete;
    cVirtualButtonWidget& operator=(const cVirtualButtonWidget&) = delete;

    /// Back to the defaults (no pictures or label of its own, white, alpha
    /// 200, active, visible, at 0, 0, size 1, up, held by nothing) without
    /// making any sprite.
    void Clear();

    /// Whether the active button holds the screen point (edges included).
    bool HitTest(float x, float y) const;
    /// The button follows this mouse or touch until it is released.
    void HoldMouse(cMouseState* mouse) { holdingMouse = mouse; }
    void HoldTouch(cTouchSlot* touch) { holdingTouch = touch; }
    /// The end-of-frame step: the state becomes last frame's, and the new
    /// state is whether a holder is still down.
    void NextFrame();
    /// Draws the up or down picture, then the label, unless invisible.
    void Draw();

    void SetPosition(float x, float y);
    void SetSize(float newWidth, float newHeight);
    /// Each channel above 255 becomes 255.
    void SetColor(std::uint32_t r, std::uint32_t g, std::uint32_t b);
    void SetAlpha(std::uint32_t a);
    void SetActive(bool on) { active = on ? 1 : 0; }
    void SetVisible(bool on) { visible = on ? 1 : 0; }
    /// A picture of its own for the state (null: back to the built-in one).
    void SetImageUp(cImageTexture* image);
    void SetImageDown(cImageTexture* image);
    void SetText(const char* text);

    bool GetPressed() const { return current && !previous; }
    bool GetReleased() const { return previous && !current; }
    bool GetState() const { return current != 0; }
    float GetX() const { return centreX; }
    float GetY() const { return centreY; }
    float GetWidth() const { return width; }
    float GetHeight() const { return height; }
    bool GetActive() const { return active != 0; }
    bool GetVisible() const { return visible != 0; }
    std::uint32_t GetRed() const { return red; }
    std::uint32_t GetGreen() const { return green; }
    std::uint32_t GetBlue() const { return blue; }
    std::uint32_t GetAlpha() const { return alpha; }
    const cSprite2D* GetCustomUp() const { return customUp.get(); }
    const cSprite2D* GetCustomDown() const { return customDown.get(); }
    const cTextBlock* GetLabel() const { return label.get(); }

private:
    void SetCustomImage(std::unique_ptr<cSprite2D>& custom, cImageTexture* image);

    std::unique_ptr<cTextBlock> label;
    std::uint8_t previous = 0;
    std::uint8_t current = 0;
    float centreX = 0.0f;
    float centreY = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
    std::unique_ptr<cSprite2D> customUp;
    std::unique_ptr<cSprite2D> customDown;
    std::uint8_t red = 255, green = 255, blue = 255, alpha = 200;
    std::uint8_t active = 1;
    std::uint8_t visible = 1;
    cMouseState* holdingMouse = nullptr;  // not owned
    cTouchSlot* holdingTouch = nullptr;   // not owned
};
