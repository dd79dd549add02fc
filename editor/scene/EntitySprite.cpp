/*
 * Manages an engine sprite together with the images it needs: a base image, the atlas that image
 * may be cut from, and the frames of the current animation. Position, size, colour and depth are
 * read from and written to the engine sprite, while flip, physics, names and animations are kept
 * in the entity. Ownership is tracked for the base image, since it may be only lent; frame images
 * and atlases are deleted by the entity in any case. Animations are stored data until
 * LoadAnimationFrames turns the current one into engine frames, and PlayAnimation then starts it.
 * Throughout, images are deleted only after what uses them has let go, and sub-images go before
 * their atlases.
 */
#include "editor/scene/EntitySprite.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>

#include "editor/EditorMath.h"
#include "editor/EditorState.h"
#include "editor/project/ProjectFile.h"
#include "editor/scene/EngineStop.h"
#include "editor/scene/EngineText.h"
#include "editor/scene/SceneProblems.h"
#include "engine/core/EngineCommands.h"

using E = EngineCommands;

cEntitySprite::cEntitySprite() : cEntity("Sprites") {}

cEntitySprite::~cEntitySprite()
{
    DeleteEngineObjects();
}

// Only records the image: the engine sprite is not told, and an image recorded before is not
// deleted. ReplaceImage does both. Image 0 is never marked as owned, so there is never an owned
// base image without an id.
void cEntitySprite::AdoptImage(std::uint32_t imageId, bool owned)
{
    baseImage = imageId;
    ownsBaseImage = owned && imageId != 0;
}

// The sprite gets its new image before the old one is deleted, so it does not show a deleted image
// in between.
void cEntitySprite::ReplaceImage(std::uint32_t imageId, bool owned)
{
    E::SetSpriteImage(GetEngineId(), imageId);
    // A lent image is left to its owner. The same id given again is kept too: deleting it would
    // remove the image the sprite was just given.
    if (ownsBaseImage && baseImage != imageId)
        DeleteEngineImage(baseImage);
    AdoptImage(imageId, owned);
}

void cEntitySprite::SetFlip(bool horizontal, bool vertical)
{
    flipHorizontal = horizontal;
    flipVertical = vertical;
    E::SetSpriteFlip(GetEngineId(), horizontal ? 1 : 0, vertical ? 1 : 0);
}

void cEntitySprite::SetCentreOfMass(float x, float y)
{
    centreOfMassX = TruncateToInt(x);
    centreOfMassY = TruncateToInt(y);
}

// Takes over the atlas, which is deleted when another replaces it or when the engine objects go.
// The sprite's picture does not change here; the caller passes the sub-image itself to
// ReplaceImage. Giving the same atlas again only updates the names.
void cEntitySprite::SetSubImage(std::uint32_t atlasImageId, const std::string& atlasName, const std::string& subName)
{
    if (atlasImage != 0 && atlasImage != atlasImageId)
        DeleteEngineImage(atlasImage);
    atlasImage = atlasImageId;
    atlasImageName = atlasName;
    subImageName = subName;
}

std::string cEntitySprite::GetImageFileName() const
{
    // Asks the sprite what it shows instead of using baseImage, so the answer can be an animation
    // frame's file. An image the sprite still names but the engine no longer has gives "unknown",
    // as no image does.
    const std::uint32_t image = E::GetSpriteImageID(GetEngineId());
    if (image == 0 || !E::GetImageExists(image))
        return "unknown";
    return TakeEngineText(E::GetImageFilename(image));
}

// ---- animations ----

wxString cEntitySprite::GetAnimationName(unsigned index) const
{
    // An index past the end is harmless in all of these accessors: the getters return an empty
    // name, false or 0, and the setters do nothing.
    return index < animations.size() ? animations[index].name : wxString();
}

bool cEntitySprite::GetAnimationLoop(unsigned index) const
{
    return index < animations.size() && animations[index].loop;
}

void cEntitySprite::SetAnimationLoop(unsigned index, bool loop)
{
    if (index < animations.size())
        animations[index].loop = loop;
}

float cEntitySprite::GetAnimationSpeed(unsigned index) const
{
    return index < animations.size() ? animations[index].speed : 0.0f;
}

// Changes the stored animation only. The sprite gets the new speed at the next PlayAnimation, and
// the same holds for the loop flag.
void cEntitySprite::SetAnimationSpeed(unsigned index, float speed)
{
    if (index < animations.size())
        animations[index].speed = speed;
}

// Judges by the extension alone, in any letter case, without looking for the file.
// "media/hero.PNG" passes; "hero" and "hero." do not.
bool cEntitySprite::IsLoadableImageName(const std::string& reference)
{
    const size_t dot = reference.rfind('.');
    const size_t slash = reference.find_last_of("/\\");
    // A dot before the last separator belongs to a folder: "v1.2/hero" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return false;
    std::string extension = reference.substr(dot + 1);
    // The unsigned char parameter matters: the text is UTF-8, and tolower is undefined for the
    // negative values a plain char can hold.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static const char* const kExtensions[] = {"png", "jpg", "jpeg", "gif", "bmp"};
    return std::any_of(std::begin(kExtensions), std::end(kExtensions),
                       [&](const char* known) { return extension == known; });
}

// Sub-images go before the atlases they were cut from. Emptying both lists lets a later call find
// nothing to delete.
void cEntitySprite::DeleteFrameImages()
{
    for (std::uint32_t& image : frameImages)
        DeleteEngineImage(image);
    for (std::uint32_t& atlas : frameAtlases)
        DeleteEngineImage(atlas);
    frameImages.clear();
    frameAtlases.clear();
}

// Rebuilds the sprite's frames from the current animation. Without a valid current animation it
// returns before anything is cleared, so earlier frames stay in place.
void cEntitySprite::LoadAnimationFrames()
{
    if (animations.empty() || currentAnimation < 0 || static_cast<size_t>(currentAnimation) >= animations.size())
        return;
    const std::uint32_t sprite = GetEngineId();
    // The sprite drops its frame list first, so the list does not refer to the images deleted
    // below.
    E::ClearSpriteAnimationFrames(sprite);

    // The frames of the rebuild before go; a sprite left showing one of them
    // shows its own image again.
    const std::uint32_t shown = E::GetSpriteImageID(sprite);
    // Has to be worked out before DeleteFrameImages empties the lists searched here.
    const bool showsFrame = std::find(frameImages.begin(), frameImages.end(), shown) != frameImages.end() ||
                            std::find(frameAtlases.begin(), frameAtlases.end(), shown) != frameAtlases.end();
    DeleteFrameImages();
    if (showsFrame && baseImage != 0)
        E::SetSpriteImage(sprite, baseImage);

    std::map<std::string, std::uint32_t> atlases;  // each atlas loads once per rebuild
    for (const AnimationFrameInfo& frame : animations[static_cast<size_t>(currentAnimation)].frames) {
        const std::string reference = frame.image.utf8_string();
        std::uint32_t image = 0;
        if (AnimationFrameInfo::IsAtlasReference(frame.image)) {
            const std::string atlasPath = AnimationFrameInfo::AtlasPart(frame.image).utf8_string();
            auto found = atlases.find(atlasPath);
            // Three frames cut from one atlas cause one load, one entry in frameAtlases and three
            // sub-images. An atlas that fails is remembered as 0, so it is not tried again for
            // each of its frames.
            if (found == atlases.end()) {
                const std::uint32_t atlas = LoadEngineImage(atlasPath);
                if (atlas != 0)
                    frameAtlases.push_back(atlas);
                found = atlases.emplace(atlasPath, atlas).first;
            }
            image = LoadEngineSubImage(found->second, AnimationFrameInfo::SubImagePart(frame.image).utf8_string());
        } else if (IsLoadableImageName(reference)) {
            image = LoadEngineImage(reference);
        } else {
            // Neither an atlas reference nor a known image type: the frame is reported and left
            // out, and the rest still load.
            ReportSceneProblem(std::string(kInvalidFrameMessage) + " (" + reference + ")");
            continue;
        }
        // A frame that does not load is left out, so the sprite can have fewer frames than the
        // animation lists: five with one failure give four. Engine frame numbers then no longer
        // match positions in the list.
        if (image == 0)
            continue;
        // Recorded before the engine call, so DeleteFrameImages can find the image even if that
        // call does not return normally.
        frameImages.push_back(image);
        E::AddSpriteAnimationFrame(sprite, image);
    }
}

// Starts whatever frames the sprite already has; LoadAnimationFrames must have run for the current
// animation first.
void cEntitySprite::PlayAnimation()
{
    if (currentAnimation < 0 || static_cast<size_t>(currentAnimation) >= animations.size())
        return;
    const AnimationInfo& animation = animations[static_cast<size_t>(currentAnimation)];
    E::PlaySprite(GetEngineId(), animation.speed, animation.loop ? 1 : 0);
}

void cEntitySprite::StopAnimation()
{
    E::StopSprite(GetEngineId());
}

// ---- the engine sprite ----

int cEntitySprite::GetRed() const { return E::GetSpriteColorRed(GetEngineId()); }
int cEntitySprite::GetGreen() const { return E::GetSpriteColorGreen(GetEngineId()); }
int cEntitySprite::GetBlue() const { return E::GetSpriteColorBlue(GetEngineId()); }
int cEntitySprite::GetAlpha() const { return E::GetSpriteColorAlpha(GetEngineId()); }

void cEntitySprite::SetColour(int red, int green, int blue, int alpha)
{
    E::SetSpriteColor(GetEngineId(), red, green, blue, alpha);
}

float cEntitySprite::GetXByOffset() const { return E::GetSpriteXByOffset(GetEngineId()); }
float cEntitySprite::GetYByOffset() const { return E::GetSpriteYByOffset(GetEngineId()); }
void cEntitySprite::SetPosition(float x, float y) { E::SetSpritePosition(GetEngineId(), x, y); }
float cEntitySprite::GetX() const { return E::GetSpriteX(GetEngineId()); }
float cEntitySprite::GetY() const { return E::GetSpriteY(GetEngineId()); }
float cEntitySprite::GetWidth() const { return E::GetSpriteWidth(GetEngineId()); }
float cEntitySprite::GetHeight() const { return E::GetSpriteHeight(GetEngineId()); }
float cEntitySprite::GetAngle() const { return E::GetSpriteAngle(GetEngineId()); }
float cEntitySprite::GetOffsetX() const { return E::GetSpriteOffsetX(GetEngineId()); }
float cEntitySprite::GetOffsetY() const { return E::GetSpriteOffsetY(GetEngineId()); }
void cEntitySprite::SetPositionByOffset(float x, float y) { E::SetSpritePositionByOffset(GetEngineId(), x, y); }
float cEntitySprite::GetScaleX() const { return E::GetSpriteScaleX(GetEngineId()); }
float cEntitySprite::GetScaleY() const { return E::GetSpriteScaleY(GetEngineId()); }
void cEntitySprite::SetAngle(float degrees) { E::SetSpriteAngle(GetEngineId(), degrees); }

// Uses the size of the image shown at the moment, which may be an animation frame and not the base
// image.
void cEntitySprite::ResetSize()
{
    const std::uint32_t image = E::GetSpriteImageID(GetEngineId());
    E::SetSpriteSize(GetEngineId(), E::GetImageWidth(image), E::GetImageHeight(image));
}

void cEntitySprite::SetVisible(bool isVisible, bool isSceneShown)
{
    cEntity::SetVisible(isVisible, isSceneShown);
    E::SetSpriteVisible(GetEngineId(), isVisible && isSceneShown ? 1 : 0);
}

// A box whose corners are the same point turns the engine's box test into a point test.
bool cEntitySprite::HitTest(float x, float y)
{
    return E::GetSpriteInBox(GetEngineId(), x, y, x, y) != 0;
}

// The base class fills in the rest; only the offsets are replaced with the engine sprite's own.
EntityGrab cEntitySprite::GetBounds(int mouseX, int mouseY) const
{
    EntityGrab grab = cEntity::GetBounds(mouseX, mouseY);
    grab.offsetX = GetOffsetX();
    grab.offsetY = GetOffsetY();
    return grab;
}

// Depth 0 is never sent; it becomes 1.
void cEntitySprite::SetDepth(int depth)
{
    E::SetSpriteDepth(GetEngineId(), depth == 0 ? 1 : depth);
}

int cEntitySprite::GetDepth() const { return E::GetSpriteDepth(GetEngineId()); }

// Packs the colour as 0xAARRGGBB: alpha 255, red 255, green 128, blue 0 give 0xFFFF8000. The parts
// are not masked, so each has to be within 0 to 255 or it spills into its neighbour. They are made
// unsigned first because 255 shifted by 24 does not fit an int.
unsigned cEntitySprite::GetColour() const
{
    return static_cast<unsigned>(GetAlpha()) << 24 | static_cast<unsigned>(GetRed()) << 16 |
           static_cast<unsigned>(GetGreen()) << 8 | static_cast<unsigned>(GetBlue());
}

// Can run twice, once when called and again from the destructor: the cleared id, the emptied lists
// and the cleared ownership flag make the second run skip the sprite, the frames and the base
// image.
void cEntitySprite::DeleteEngineObjects()
{
    // The sprite first, so that it never shows an image already gone; then
    // sub-images before the atlases they were cut from.
    if (GetEngineId() != 0)
        E::DeleteSprite(GetEngineId());
    SetEngineId(0);
    DeleteFrameImages();
    if (ownsBaseImage)
        DeleteEngineImage(baseImage);
    baseImage = 0;
    ownsBaseImage = false;
    DeleteEngineImage(atlasImage);
}

void cEntitySprite::SetSize(float width, float height) { E::SetSpriteSize(GetEngineId(), width, height); }
void cEntitySprite::SetScale(float scaleX, float scaleY) { E::SetSpriteScale(GetEngineId(), scaleX, scaleY); }
void cEntitySprite::SetOffset(float x, float y) { E::SetSpriteOffset(GetEngineId(), x, y); }

// Both sides of the resolution must match exactly. With several matching records the last one
// wins; with none the sprite is left alone.
void cEntitySprite::ApplyResolutionLayout(float resolutionWidth, float resolutionHeight)
{
    for (const EntityLayoutRecord& record : GetLayoutRecords()) {
        if (record.resolutionWidth != resolutionWidth || record.resolutionHeight != resolutionHeight)
            continue;
        E::SetSpritePosition(GetEngineId(), record.x, record.y);
        E::SetSpriteSize(GetEngineId(), record.width, record.height);
    }
}

// ---- cloning ----

void cEntitySprite::CopyPhysicsTo(cEntitySprite& clone) const
{
    // Copies fields only and sends nothing to the engine, the flip included. A physics field added
    // to the class needs a line here, or clones start with its default.
    clone.physicsEnabled = physicsEnabled;
    clone.physicsType = physicsType;
    clone.angularDamping = angularDamping;
    clone.centreOfMassX = centreOfMassX;
    clone.centreOfMassY = centreOfMassY;
    clone.canRotate = canRotate;
    clone.damping = damping;
    clone.friction = friction;
    clone.isBullet = isBullet;
    clone.isSensor = isSensor;
    clone.mass = mass;
    clone.restitution = restitution;
    clone.flipHorizontal = flipHorizontal;
    clone.flipVertical = flipVertical;
}

// Gives the clone an image through its own load, so that source and clone can each delete what
// they own. There are three cases: a sub-image is cut again, a lent image is lent on, and a file
// is loaded by its path.
void cEntitySprite::LoadOwnImageInto(cEntitySprite& clone) const
{
    // The atlas name is essential, since the clone loads the atlas by it. Beyond that, either a
    // loaded atlas or a sub-image name is enough to treat the picture as a sub-image.
    if (!atlasImageName.empty() && (atlasImage != 0 || !subImageName.empty())) {
        // The clone cuts its sub-image from an atlas of its own and keeps
        // the sub-image's name, so it saves and reloads like its source.
        const std::string& name = subImageName.empty() ? GetImageName() : subImageName;
        const std::uint32_t atlas = LoadEngineImage(atlasImageName);
        const std::uint32_t image = LoadEngineSubImage(atlas, name);
        // Done even when the load or the cut failed, so the clone still carries the atlas and
        // sub-image names.
        clone.SetSubImage(atlas, atlasImageName, name);
        // If the cut gives image 12, the clone owns 12. If it fails and the source's base image is
        // lent, the clone borrows that too. If it fails and the source owns its base image, the
        // clone gets 0, because sharing would leave it with an image the source may delete.
        if (image != 0 || !ownsBaseImage) {
            clone.ReplaceImage(image != 0 ? image : baseImage, image != 0);
            return;
        }
        clone.ReplaceImage(0, false);
        return;
    }
    if (!ownsBaseImage) {
        // A lent image (the missing-image stand-in) is lent to the clone too.
        clone.ReplaceImage(baseImage, false);
        return;
    }
    std::string path = GetImageName();
    // A name with "raw:" in it is used as it stands; others are resolved against the project's
    // media.
    if (path.find("raw:") == std::string::npos)
        path = GetProjectFile().MakeMediaPath(path);
    const std::uint32_t image = LoadEngineImage(path);
    // A failed load leaves the clone with image 0 and nothing to delete.
    clone.ReplaceImage(image, image != 0);
}

cEntity* cEntitySprite::Clone(int sceneIndex, float x, float y)
{
    const std::uint32_t sprite = E::CloneSprite(GetEngineId());
    if (sprite == 0)
        return nullptr;
    // Owned from here on: an engine stop below leaves nothing behind.
    auto clone = std::make_unique<cEntitySprite>();
    // Has to come before the setters below, which address the sprite through this id.
    clone->SetEngineId(sprite);
    clone->SetName(NextName("sprite %i", EditorState::spriteCounter));
    clone->SetImageName(GetImageName());
    clone->SetPosition(x, y);
    clone->SetSceneIndex(sceneIndex);
    clone->SetSize(GetWidth(), GetHeight());
    clone->SetScale(GetScaleX(), GetScaleY());
    clone->SetAngle(GetAngle());
    clone->SetDepth(GetDepth());
    clone->SetColour(GetRed(), GetGreen(), GetBlue(), GetAlpha());
    CopyCommonTo(*clone);
    CopyPhysicsTo(*clone);
    LoadOwnImageInto(*clone);
    if (!animations.empty()) {
        clone->animations = animations;
        // The animation list is copied, but the frame images are loaded again, since source and
        // clone each delete their own. They must be in place before PlayAnimation starts the
        // sprite.
        clone->LoadAnimationFrames();
        clone->SetAnimationPlaying(true);
        clone->PlayAnimation();
    }
    // The caller owns the clone from here on.
    return clone.release();
}
