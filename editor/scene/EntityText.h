#pragma once
// The entity kind "Text": one engine text. Colour, anchor, size, depth and
// visibility live in the engine text; the entity keeps its alignment, the
// angle last set and its font's place in the media library's font list.

#include <cstdint>

#include "editor/scene/Entity.h"

class cEntityText : public cEntity {
public:
    /// The largest text size the width fit gives.
    static constexpr float kMaxFittedSize = 10000.0f;

    cEntityText();
    ~cEntityText() override;

    void SetAlignment(int alignment);
    int GetAlignment() const { return alignment; }
    void SetTextSize(float size);
    float GetTextSize() const;
    /// Index into the media font list; -1 is the engine's default font.
    int GetFont() const { return font; }
    void SetFont(int index) { font = index; }
    /// Sets the font index and the engine text's font; an index outside the
    /// font list gives the default font.
    void ApplyFont(int index);
    void SetText(const std::string& text);
    std::string GetText() const;

    /// The text size at which the text measures the given width, computed
    /// from one measurement, refined once and capped (never searched for in
    /// small steps). A text without width (an empty one) and a width of 0 or
    /// less leave the size 0.1. Returns the size set.
    static float FitTextSizeToWidth(std::uint32_t textId, float width);

    int GetRed() const override;
    int GetGreen() const override;
    int GetBlue() const override;
    int GetAlpha() const override;
    void SetColour(int red, int green, int blue, int alpha) override;
    cEntity* Clone(int sceneIndex, float x, float y) override;
    float GetXByOffset() const override;
    float GetYByOffset() const override;
    void SetPosition(float x, float y) override;
    float GetX() const override;
    float GetY() const override;
    float GetWidth() const override;
    float GetHeight() const override;
    float GetAngle() const override;
    void SetPositionByOffset(float x, float y) override;
    float GetScaleX() const override { return 1.0f; }
    float GetScaleY() const override { return 1.0f; }
    void SetAngle(float degrees) override;
    void SetVisible(bool isVisible, bool isSceneShown) override;
    bool HitTest(float x, float y) override;
    void SetDepth(int depth) override;
    int GetDepth() const override;
    void DeleteEngineObjects() override;
    /// Finds the text size at which the text is that wide; the height is
    /// not used.
    void SetSize(float width, float height) override;
    /// The stored angle (what the hit test goes by).
    float GetStoredAngle() const { return angle; }

protected:
    OutlineBox GetOutlineBox() const override;

private:
    int alignment = 0;
    float angle = 0;
    int font = -1;
};
