#pragma once
// The entity kind "Edit Box": one engine edit box. Position and size live
// in the engine box; everything else is kept here as well, for the
// inspector, and sent to the engine box.

#include "editor/scene/Entity.h"

class cEntityEditBox : public cEntity {
public:
    /// The depth a clone takes, that of every new entity.
    static constexpr int kNewEntityDepth = 5000;

    cEntityEditBox();
    ~cEntityEditBox() override;

    void SetTextColour(int red, int green, int blue);
    void SetBackgroundColour(int red, int green, int blue, int alpha);
    void SetBorderColour(int red, int green, int blue, int alpha);
    void SetBorderSize(float size);
    void SetCursorColour(int red, int green, int blue);
    void SetCursorWidth(float width);
    void SetMaxCharacters(int count);
    void SetMaxLines(int count);
    void SetMultiLine(bool value);
    void SetPasswordMode(bool value);
    void SetCursorWrap(bool value);
    void SetTextSize(float size);
    void SetText(const std::string& text);
    std::string GetText() const;

    int GetTextRed() const { return textRed; }
    int GetTextGreen() const { return textGreen; }
    int GetTextBlue() const { return textBlue; }
    int GetBackgroundRed() const { return backgroundRed; }
    int GetBackgroundGreen() const { return backgroundGreen; }
    int GetBackgroundBlue() const { return backgroundBlue; }
    int GetBackgroundAlpha() const { return backgroundAlpha; }
    int GetBorderRed() const { return borderRed; }
    int GetBorderGreen() const { return borderGreen; }
    int GetBorderBlue() const { return borderBlue; }
    int GetBorderAlpha() const { return borderAlpha; }
    float GetBorderSize() const { return borderSize; }
    int GetMaxCharacters() const { return maxCharacters; }
    int GetMaxLines() const { return maxLines; }
    bool GetMultiLine() const { return multiLine; }
    bool GetPasswordMode() const { return password; }
    int GetCursorRed() const { return cursorRed; }
    int GetCursorGreen() const { return cursorGreen; }
    int GetCursorBlue() const { return cursorBlue; }
    float GetCursorWidth() const { return cursorWidth; }
    bool GetCursorWrap() const { return cursorWrap; }
    float GetTextSize() const { return textSize; }

    int GetRed() const override { return 0; }
    int GetGreen() const override { return 0; }
    int GetBlue() const override { return 0; }
    int GetAlpha() const override { return 255; }
    cEntity* Clone(int sceneIndex, float x, float y) override;
    float GetXByOffset() const override;
    float GetYByOffset() const override;
    void SetPosition(float x, float y) override;
    float GetX() const override;
    float GetY() const override;
    float GetWidth() const override;
    float GetHeight() const override;
    void SetPositionByOffset(float x, float y) override;
    /// A hidden box is not drawn at all (the engine's visible flag; its
    /// active flag would still draw it).
    void SetVisible(bool isVisible, bool isSceneShown) override;
    bool HitTest(float x, float y) override;
    void SetDepth(int depth) override;
    int GetDepth() const override { return depth; }
    void DeleteEngineObjects() override;
    /// The box's size; its text size becomes the height less 2.
    void SetSize(float width, float height) override;
    void ApplyResolutionLayout(float resolutionWidth, float resolutionHeight) override;

private:
    int depth = 0;
    float textSize = 0;
    int textRed = 0, textGreen = 0, textBlue = 0;
    int backgroundRed = 0, backgroundGreen = 0, backgroundBlue = 0, backgroundAlpha = 0;
    int borderRed = 0, borderGreen = 0, borderBlue = 0, borderAlpha = 0;
    float borderSize = 0;
    int maxCharacters = 0;
    int maxLines = 0;
    bool multiLine = false;
    bool password = false;
    int cursorRed = 0, cursorGreen = 0, cursorBlue = 0;
    float cursorWidth = 0;
    bool cursorWrap = false;
};
