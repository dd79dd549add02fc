/*
 * Runs a button made of two engine objects: a sprite, which holds position, size and colour, and a
 * text drawn over it as caption. The caption is created in the constructor, while the sprite's id
 * must be supplied by whoever creates the entity. SetPosition, SetPositionByOffset and SetSize
 * change the sprite first and then call UpdateCaption, which reads the geometry back to place the
 * text. The entity owns the picture shown on the sprite and swaps it in SetImageUp; the down
 * picture is kept only as a name.
 */
#include "editor/scene/EntityVirtualButton.h"

#include <memory>

#include "editor/EditorState.h"
#include "editor/scene/EditorPictures.h"
#include "editor/scene/EngineStop.h"
#include "editor/scene/EngineText.h"
#include "engine/core/EngineCommands.h"

using E = EngineCommands;

cEntityVirtualButton::cEntityVirtualButton() : cEntity("Virtual Button")
{
    caption = E::CreateText("button");
    E::SetTextAlignment(caption, 1);
    // A starting size only; UpdateCaption replaces it with one derived from the button's width.
    E::SetTextSize(caption, 10);
    E::SetTextDepth(caption, 1);
}

cEntityVirtualButton::~cEntityVirtualButton()
{
    DeleteEngineObjects();
}

void cEntityVirtualButton::SetImageUp(const std::string& name)
{
    imageUp = name;
    // The member keeps the name "Default" rather than the resolved path, so a clone or a later
    // reader still sees the placeholder name.
    const std::string path = name == kDefaultImage ? EditorPicturePath(kButtonPicture) : name;
    const std::uint32_t image = LoadEngineImage(path);
    // The sprite is switched to the new picture before the old one is deleted, so it does not go
    // on using a deleted image.
    E::SetSpriteImage(GetEngineId(), image);
    DeleteEngineImage(upImage);
    upImage = image;
}

void cEntityVirtualButton::SetText(const std::string& text) { E::SetTextString(caption, text.c_str()); }
std::string cEntityVirtualButton::GetText() const { return TakeEngineText(E::GetTextString(caption)); }

void cEntityVirtualButton::UpdateCaption()
{
    const float x = GetX();
    const float y = GetY();
    const float width = GetWidth();
    const float height = GetHeight();
    // The size must be set before the height is measured in the next line. A button at (100, 50)
    // sized 80 by 40 gets text size 20 and anchor x 140; if the text is then 20 high, its y is 50
    // + 20 - 10 = 60.
    E::SetTextSize(caption, width * 0.25f);
    E::SetTextPosition(caption, x + width / 2, y + height / 2 - E::GetTextTotalHeight(caption) / 2);
}

int cEntityVirtualButton::GetRed() const { return E::GetSpriteColorRed(GetEngineId()); }
int cEntityVirtualButton::GetGreen() const { return E::GetSpriteColorGreen(GetEngineId()); }
int cEntityVirtualButton::GetBlue() const { return E::GetSpriteColorBlue(GetEngineId()); }
int cEntityVirtualButton::GetAlpha() const { return E::GetSpriteColorAlpha(GetEngineId()); }

void cEntityVirtualButton::SetColour(int red, int green, int blue, int alpha)
{
    E::SetSpriteColor(GetEngineId(), red, green, blue, alpha);
}

float cEntityVirtualButton::GetXByOffset() const { return E::GetSpriteXByOffset(GetEngineId()); }
float cEntityVirtualButton::GetYByOffset() const { return E::GetSpriteYByOffset(GetEngineId()); }

void cEntityVirtualButton::SetPosition(float x, float y)
{
    E::SetSpritePosition(GetEngineId(), x, y);
    UpdateCaption();
}

float cEntityVirtualButton::GetX() const { return E::GetSpriteX(GetEngineId()); }
float cEntityVirtualButton::GetY() const { return E::GetSpriteY(GetEngineId()); }
float cEntityVirtualButton::GetWidth() const { return E::GetSpriteWidth(GetEngineId()); }
float cEntityVirtualButton::GetHeight() const { return E::GetSpriteHeight(GetEngineId()); }
float cEntityVirtualButton::GetOffsetX() const { return E::GetSpriteOffsetX(GetEngineId()); }
float cEntityVirtualButton::GetOffsetY() const { return E::GetSpriteOffsetY(GetEngineId()); }

void cEntityVirtualButton::SetPositionByOffset(float x, float y)
{
    E::SetSpritePositionByOffset(GetEngineId(), x, y);
    UpdateCaption();
}

float cEntityVirtualButton::GetScaleX() const { return E::GetSpriteScaleX(GetEngineId()); }
float cEntityVirtualButton::GetScaleY() const { return E::GetSpriteScaleY(GetEngineId()); }

void cEntityVirtualButton::SetVisible(bool isVisible, bool isSceneShown)
{
    cEntity::SetVisible(isVisible, isSceneShown);
    // Sprite and caption are separate engine objects, so both must be switched to the same state.
    const int shown = isVisible && isSceneShown ? 1 : 0;
    E::SetSpriteVisible(GetEngineId(), shown);
    E::SetTextVisible(caption, shown);
}

bool cEntityVirtualButton::HitTest(float x, float y)
{
    // The box has both corners at the same point, which turns the box test into a point test.
    return E::GetSpriteInBox(GetEngineId(), x, y, x, y) != 0;
}

EntityGrab cEntityVirtualButton::GetBounds(int mouseX, int mouseY) const
{
    // The base class fills the grab; only the offsets are replaced by those of the sprite.
    EntityGrab grab = cEntity::GetBounds(mouseX, mouseY);
    grab.offsetX = GetOffsetX();
    grab.offsetY = GetOffsetY();
    return grab;
}

void cEntityVirtualButton::DeleteEngineObjects()
{
    // The sprite goes before the picture it shows. Clearing the ids lets the destructor call this
    // again after an explicit deletion without deleting the sprite or caption twice. The caption
    // is not made anew afterwards.
    if (GetEngineId() != 0)
        E::DeleteSprite(GetEngineId());
    SetEngineId(0);
    if (caption != 0)
        E::DeleteText(caption);
    caption = 0;
    DeleteEngineImage(upImage);
}

void cEntityVirtualButton::SetSize(float width, float height)
{
    E::SetSpriteSize(GetEngineId(), width, height);
    UpdateCaption();
}

void cEntityVirtualButton::SetScale(float scaleX, float scaleY)
{
    E::SetSpriteScale(GetEngineId(), scaleX, scaleY);
}

void cEntityVirtualButton::SetOffset(float x, float y) { E::SetSpriteOffset(GetEngineId(), x, y); }

cEntity* cEntityVirtualButton::Clone(int sceneIndex, float x, float y)
{
    // The clone starts with the editor's own button picture, whatever this button shows, because
    // the sprite needs an image at creation.
    std::uint32_t picture = LoadEngineImage(EditorPicturePath(kButtonPicture));
    std::uint32_t sprite = 0;
    // Either a contained engine stop or a sprite id of 0 counts as failure. No entity owns the
    // picture yet, so it is deleted here.
    if (!ContainEngineStop([&] { sprite = E::CreateSprite(picture); }) || sprite == 0) {
        DeleteEngineImage(picture);
        return nullptr;
    }
    auto clone = std::make_unique<cEntityVirtualButton>();
    clone->SetEngineId(sprite);
    // From here on the clone owns the picture, and SetImageUp below deletes it when loading the
    // copied one.
    clone->AdoptImage(picture);
    E::SetSpritePosition(sprite, x, y);
    E::SetSpriteOffset(sprite, 0, 0);
    clone->SetName(NextName("virtual button %i", EditorState::virtualButtonCounter));
    // The image name stays empty; a button's pictures are held in its up and down names.
    clone->SetImageName(std::string());
    clone->SetPosition(x, y);
    clone->SetSceneIndex(sceneIndex);
    clone->SetSize(GetWidth(), GetHeight());
    clone->SetText(GetText());
    clone->SetImageDown(imageDown);
    clone->SetImageUp(imageUp);
    clone->SetColour(GetRed(), GetGreen(), GetBlue(), GetAlpha());
    clone->SetGotoScene(GetGotoScene());
    // Caption and sprite both get the fixed depth 1; this button's depth is not read.
    E::SetTextDepth(clone->caption, 1);
    E::SetSpriteDepth(sprite, 1);
    return clone.release();
}
