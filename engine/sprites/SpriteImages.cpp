// The pictures a sprite shows: the stage-0 image (owned when the sprite
// loaded it from a file, else shared), the stage images 1-7, and the
// image-user tracking that lets a deleted image clear itself from every
// sprite that shows it.

#include <algorithm>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/renderer/ShaderProgram.h"
#include "engine/sprites/Sprite2D.h"

namespace {

// Whether showing next instead of current changes the texture bound for the
// sprite (the sprite manager starts a new batch on that).
bool TextureDiffers(const cImageTexture* current, const cImageTexture* next)
{
    if (!current && !next) return false;
    if (!current || !next) return true;
    return current->GetTextureID() != next->GetTextureID();
}

} // namespace

void cSprite2D::RegisterUser(cImageTexture* user)
{
    if (!user || !(flags & kImageUserTracking)) return;
    // An owned picture dies with the sprite; it needs no word back.
    if (user == image && !(flags & kSharedImage)) return;
    user->AddSpriteUser(this, uniqueIndex);
}

void cSprite2D::UnregisterUser(cImageTexture* user)
{
    if (user) user->RemoveSpriteUser(uniqueIndex);
}

bool cSprite2D::FramesShow(const cImageTexture* shown) const
{
    for (int32_t i = 0; i < frameCount; ++i)
        if (frames[i].image == shown) return true;
    return false;
}

void cSprite2D::DropOwnedImage()
{
    if (!(flags & kSharedImage) && image && !image->IsBeingDeleted()) {
        // Frames cut from the owned picture would point at freed memory.
        for (int32_t i = 0; i < frameCount; ++i)
            if (frames[i].image == image) frames[i].image = nullptr;
        delete image;
    }
    image = nullptr;
}

void cSprite2D::ApplyImageDefaults()
{
    // An atlas neighbour must not bleed in through filtering.
    if (image && image->HasParent())
        uvBorder = std::max(uvBorder, 0.5f);
    else
        uvBorder = 0.0f;
    if (!(flags & kCustomShader))
        shader = image ? cShaderProgram::DefaultTexturedShader : cShaderProgram::DefaultColorShader;
}

void cSprite2D::SetImage(cImageTexture* newImage, bool updateShape)
{
    ClearAnimationFrames();
    SwitchImage(newImage, updateShape);
}

// Registers in the new image's user set and leaves the old one's unless a
// frame or stage still shows it: a picture left registered but not shown
// would call back into a sprite that is long gone, and one shown but not
// registered could be deleted under the sprite.
void cSprite2D::SwitchImage(cImageTexture* newImage, bool updateShape)
{
    if (newImage && newImage == image && !(flags & kSharedImage)) {
        // Its own picture handed back: dropping it first would leave the
        // sprite showing freed memory, so it simply stays owned.
        UpdateAutoTransparency();
        ApplyImageDefaults();
        if (updateShape && (shapeKind == kShapeCircle || shapeKind == kShapePolygon)) SetShape(shapeKind);
        return;
    }
    cImageTexture* const previous = (flags & kSharedImage) ? image : nullptr;
    const bool changed = TextureDiffers(image, newImage);
    DropOwnedImage();
    if (changed) flags |= kTextureChanged;
    flags |= kSharedImage;
    RegisterUser(newImage);
    imageID = newImage ? newImage->GetID() : 0;
    image = newImage;
    ReleaseImageUser(previous);
    UpdateAutoTransparency();
    ApplyImageDefaults();
    if (updateShape && (shapeKind == kShapeCircle || shapeKind == kShapePolygon)) SetShape(shapeKind);
}

void cSprite2D::SetImageFromFile(const Utf8String& fileName, bool updateShape)
{
    cImageTexture* const previous = (flags & kSharedImage) ? image : nullptr;
    DropOwnedImage();
    imageID = 0;
    image = new cImageTexture(fileName);
    flags &= ~kSharedImage;
    ReleaseImageUser(previous);
    UpdateAutoTransparency();
    ApplyImageDefaults();
    flags |= kTextureChanged;
    if (updateShape && (shapeKind == kShapeCircle || shapeKind == kShapePolygon)) SetShape(shapeKind);
}

void cSprite2D::SetAdditionalImage(cImageTexture* stageImage, int stage)
{
    if (stage < 1 || stage >= kStageCount) return;
    RegisterUser(stageImage);
    cImageTexture* const previous = stageImages[stage];
    stageImages[stage] = stageImage;
    if (previous != stageImage) ReleaseImageUser(previous);
}

cImageTexture* cSprite2D::GetAdditionalImage(int stage) const
{
    if (stage < 1 || stage >= kStageCount) return nullptr;
    return stageImages[stage];
}

bool cSprite2D::HasExtraImages() const
{
    for (int stage = 1; stage < kStageCount; ++stage)
        if (stageImages[stage]) return true;
    return false;
}

void cSprite2D::ReleaseImageUser(cImageTexture* released)
{
    if (!(flags & kImageUserTracking) || !released || released == image) return;
    if (FramesShow(released)) return;
    for (int stage = 1; stage < kStageCount; ++stage)
        if (stageImages[stage] == released) return;
    UnregisterUser(released);
}

void cSprite2D::SetImageUserTracking(int mode)
{
    const bool on = mode > 0;
    if (on == GetImageUserTracking()) return;

    if (on) {
        flags |= kImageUserTracking;
        for (int32_t i = 0; i < frameCount; ++i)
            if (frames[i].image != image) RegisterUser(frames[i].image);
        RegisterUser(image);
        // Stage images are registered too, so that deleting one can never
        // leave the sprite pointing at it.
        for (int stage = 1; stage < kStageCount; ++stage) RegisterUser(stageImages[stage]);
        return;
    }

    for (int32_t i = 0; i < frameCount; ++i)
        if (frames[i].image != image) UnregisterUser(frames[i].image);
    if (flags & kSharedImage) UnregisterUser(image);
    for (int stage = 1; stage < kStageCount; ++stage) UnregisterUser(stageImages[stage]);
    flags &= ~kImageUserTracking;
}

void cSprite2D::ImageDeleted(cImageTexture* deleted)
{
    if (!deleted) return;
    for (int32_t i = 0; i < frameCount; ++i)
        if (frames[i].image == deleted) frames[i].image = nullptr;
    for (int stage = 1; stage < kStageCount; ++stage)
        if (stageImages[stage] == deleted) stageImages[stage] = nullptr;
    if (deleted == image) ForgetImage();
}

void cSprite2D::OnImageDeleted(cImageTexture* deleted)
{
    if (!deleted) return;
    for (cSprite2D* sprite = listHead; sprite; sprite = sprite->next)
        if (sprite->image == deleted) sprite->ForgetImage();
}

void cSprite2D::ForgetImage()
{
    // An owned picture is already on its way out: it is forgotten, not
    // deleted again.
    if (flags & kSharedImage) flags |= kTextureChanged;
    flags |= kSharedImage;
    imageID = 0;
    image = nullptr;
    UpdateAutoTransparency();
    uvBorder = 0.0f;
    if (!(flags & kCustomShader)) shader = cShaderProgram::DefaultColorShader;
}

void cSprite2D::RefreshImage()
{
    if (imageID == 0) return;
    cImageTexture* const found = EngineCommands::FindImageByID(imageID);
    if (!found)
        SwitchImage(nullptr, false);
    else if (found != image)
        SwitchImage(found, false);
}
