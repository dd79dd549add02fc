#pragma once
// The entity kind "Sprites": one engine sprite showing a media image, a
// sub-image of an atlas or a frame animation, with flips, colour, offset,
// depth, and the 2D physics settings the project keeps for the running app
// (the editor does not simulate them). Its animations are the media
// library's animation set, so the animation editor edits them in place.
//
// Every image the sprite shows was loaded for this entity alone and is
// deleted with it, or as soon as another image replaces it; an image the
// scene manager lends (the missing-image stand-in) is never deleted here.

#include <cstdint>
#include <string>
#include <vector>

#include "editor/media/AnimationSet.h"
#include "editor/scene/Entity.h"

class cEntitySprite : public cEntity, public cAnimationSet {
public:
    /// The message for an animation frame that names no image.
    static constexpr const char* kInvalidFrameMessage = "Invalid image used for animation - check your project file.";

    cEntitySprite();
    ~cEntitySprite() override;

    /// The image the engine sprite was created with: owned (deleted with
    /// the entity) or lent by someone who outlives it.
    void AdoptImage(std::uint32_t imageId, bool owned);
    /// Shows another image; the image owned before is deleted.
    void ReplaceImage(std::uint32_t imageId, bool owned);
    /// The image the sprite shows when it does not play: its own or lent.
    std::uint32_t GetBaseImage() const { return baseImage; }
    bool OwnsBaseImage() const { return ownsBaseImage; }

    void SetFlip(bool horizontal, bool vertical);
    bool GetFlipHorizontal() const { return flipHorizontal; }
    bool GetFlipVertical() const { return flipVertical; }

    void SetPhysicsType(int type) { physicsType = type; }
    int GetPhysicsType() const override { return physicsType; }
    void SetPhysicsEnabled(bool value) { physicsEnabled = value; }
    bool GetPhysicsEnabled() const { return physicsEnabled; }
    void SetPhysicsAngularDamping(float value) { angularDamping = value; }
    float GetPhysicsAngularDamping() const { return angularDamping; }
    /// Both kept truncated toward zero.
    void SetCentreOfMass(float x, float y);
    int GetCentreOfMassX() const { return centreOfMassX; }
    int GetCentreOfMassY() const { return centreOfMassY; }
    void SetPhysicsCanRotate(bool value) { canRotate = value; }
    bool GetPhysicsCanRotate() const { return canRotate; }
    void SetPhysicsDamping(float value) { damping = value; }
    float GetPhysicsDamping() const { return damping; }
    void SetPhysicsFriction(float value) { friction = value; }
    float GetPhysicsFriction() const { return friction; }
    void SetPhysicsIsBullet(bool value) { isBullet = value; }
    bool GetPhysicsIsBullet() const { return isBullet; }
    void SetPhysicsIsSensor(bool value) { isSensor = value; }
    bool GetPhysicsIsSensor() const { return isSensor; }
    void SetPhysicsMass(float value) { mass = value; }
    float GetPhysicsMass() const { return mass; }
    void SetPhysicsRestitution(float value) { restitution = value; }
    float GetPhysicsRestitution() const { return restitution; }

    /// The atlas the sprite's image was cut from (its engine image, which
    /// this entity now owns, and its path) and the sub-image's name. An
    /// atlas owned before and not the same is deleted.
    void SetSubImage(std::uint32_t atlasImageId, const std::string& atlasImageName, const std::string& subImageName);
    std::uint32_t GetAtlasImageId() const { return atlasImage; }
    const std::string& GetAtlasImageName() const { return atlasImageName; }
    const std::string& GetSubImageName() const { return subImageName; }

    /// The file name of the image shown now, or "unknown" without one.
    std::string GetImageFileName() const;

    /// Empty, false or 0 for an index outside the animations.
    wxString GetAnimationName(unsigned index) const;
    bool GetAnimationLoop(unsigned index) const;
    void SetAnimationLoop(unsigned index, bool loop);
    float GetAnimationSpeed(unsigned index) const;
    void SetAnimationSpeed(unsigned index, float speed);
    void SetAnimationIndex(int index) { currentAnimation = index; }
    int GetAnimationIndex() const { return currentAnimation; }
    void SetAnimationPlaying(bool playing) { animationPlaying = playing; }
    bool IsAnimationPlaying() const { return animationPlaying; }
    /// Rebuilds the engine sprite's frames from the current animation. A
    /// frame that names no image the engine reads, or that does not load, is
    /// reported and left out; the frame images of the rebuild before are
    /// deleted.
    void LoadAnimationFrames();
    void PlayAnimation();
    void StopAnimation();
    const std::vector<std::uint32_t>& GetFrameImages() const { return frameImages; }

    /// Whether a frame reference names an image file the engine reads, by
    /// its extension in any case.
    static bool IsLoadableImageName(const std::string& reference);

    /// The media files the sprite shows or animates with (its image or
    /// atlas, every frame's image or atlas), as paths without "raw:".
    std::vector<std::string> GetMediaPaths() const;
    /// Points every use of the media file or folder `from` at `to` (both
    /// normalised full paths) and loads the renamed files; images replaced
    /// are deleted. True when anything changed.
    bool RenameMedia(const std::string& from, const std::string& to);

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
    float GetOffsetX() const override;
    float GetOffsetY() const override;
    void SetPositionByOffset(float x, float y) override;
    float GetScaleX() const override;
    float GetScaleY() const override;
    void SetAngle(float degrees) override;
    void ResetSize() override;
    void SetVisible(bool isVisible, bool isSceneShown) override;
    bool HitTest(float x, float y) override;
    EntityGrab GetBounds(int mouseX, int mouseY) const override;
    void SetDepth(int depth) override;
    int GetDepth() const override;
    unsigned GetColour() const override;
    void DeleteEngineObjects() override;
    void SetSize(float width, float height) override;
    void SetScale(float scaleX, float scaleY) override;
    void SetOffset(float x, float y) override;
    void ApplyResolutionLayout(float resolutionWidth, float resolutionHeight) override;

private:
    void DeleteFrameImages();
    void CopyPhysicsTo(cEntitySprite& clone) const;
    /// Gives the clone an image of its own like this sprite's.
    void LoadOwnImageInto(cEntitySprite& clone) const;

    int physicsType = 0;
    bool flipHorizontal = false;
    bool flipVertical = false;
    bool physicsEnabled = false;
    bool animationPlaying = false;
    std::uint32_t atlasImage = 0;
    std::string atlasImageName;
    std::string subImageName;
    std::vector<std::uint32_t> frameImages;
    std::vector<std::uint32_t> frameAtlases;  // atlases loaded for atlas frames
    int currentAnimation = 0;
    float angularDamping = 0;
    int centreOfMassX = 0;
    int centreOfMassY = 0;
    bool canRotate = true;
    float damping = 0;
    float friction = 0;
    bool isBullet = false;
    bool isSensor = false;
    float mass = 0;
    float restitution = 0;
    std::uint32_t baseImage = 0;
    bool ownsBaseImage = false;
};
