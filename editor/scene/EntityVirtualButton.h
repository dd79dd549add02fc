#pragma once
// The entity kind "Virtual Button": an engine sprite standing for an
// on-screen button of the running app, with an engine text as its caption
// centred on it. The caption is made with the entity; the sprite by its
// creator. The go-to scene of the entity is the scene the button leads to.

#include <cstdint>
#include <string>

#include "editor/scene/Entity.h"

class cEntityVirtualButton : public cEntity {
public:
    /// The image name that stands for the editor's own button picture.
    static constexpr const char* kDefaultImage = "Default";

    cEntityVirtualButton();
    ~cEntityVirtualButton() override;

    /// The picture the sprite was created with, owned by this entity.
    void AdoptImage(std::uint32_t imageId) { upImage = imageId; }
    std::uint32_t GetUpImage() const { return upImage; }
    /// Loads the picture ("Default": the editor's button) and shows it; the
    /// picture shown before is deleted.
    void SetImageUp(const std::string& name);
    const std::string& GetImageUp() const { return imageUp; }
    void SetImageDown(const std::string& name) { imageDown = name; }
    const std::string& GetImageDown() const { return imageDown; }
    void SetText(const std::string& text);
    std::string GetText() const;
    std::uint32_t GetCaptionText() const { return caption; }
    /// Caption size a quarter of the width, centred on the button.
    void UpdateCaption();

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
    float GetOffsetX() const override;
    float GetOffsetY() const override;
    void SetPositionByOffset(float x, float y) override;
    float GetScaleX() const override;
    float GetScaleY() const override;
    void SetVisible(bool isVisible, bool isSceneShown) override;
    /// A button always counts as visible.
    bool IsVisible() const override { return true; }
    bool HitTest(float x, float y) override;
    EntityGrab GetBounds(int mouseX, int mouseY) const override;
    void DeleteEngineObjects() override;
    void SetSize(float width, float height) override;
    void SetScale(float scaleX, float scaleY) override;
    void SetOffset(float x, float y) override;

private:
    std::uint32_t caption = 0;
    std::string imageDown = kDefaultImage;
    std::string imageUp = kDefaultImage;
    std::uint32_t upImage = 0;
};
