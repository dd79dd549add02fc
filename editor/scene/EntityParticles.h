#pragma once
// The entity kind "Particles": one engine particle emitter. The engine does
// not report an emitter's settings back, so the entity keeps a copy of each
// (the inspector and the keys dialog read them here) and sends it on.

#include <cstdint>
#include <string>
#include <vector>

#include "editor/scene/Entity.h"

struct ParticleColourKeyInfo {
    float time = 0;
    int red = 0, green = 0, blue = 0, alpha = 0;
};

struct ParticleScaleKeyInfo {
    float time = 0;
    float scale = 0;
};

struct ParticleForceInfo {
    float startTime = 0, endTime = 0, x = 0, y = 0;
};

class cEntityParticles : public cEntity {
public:
    /// The image name that stands for the editor's own particle picture.
    static constexpr const char* kDefaultImage = "Default";

    cEntityParticles();
    ~cEntityParticles() override;

    void SetDirection(float x, float y);
    void SetEmitAngle(float degrees);
    void SetFaceDirection(int mode);
    void SetFrequency(unsigned frequency);
    void SetLife(float seconds);
    void SetMax(int count);
    void SetRotationRange(float angle1, float angle2);
    void SetParticleSize(float size);
    void SetVelocityRange(float minimum, float maximum);
    void SetStartZoneFirst(float x1, float y1);
    void SetStartZoneSecond(float x2, float y2);
    void SetTransparency(int mode);
    /// Loads the particle picture ("Default": the editor's own) and gives it
    /// to the emitter; the picture it had before is deleted.
    void SetImage(const std::string& name);
    void AddColourKey(float time, int red, int green, int blue, int alpha);
    void AddScaleKey(float time, float scale);
    void AddForce(float startTime, float endTime, float x, float y);
    void ClearColourKeys();
    void ClearScaleKeys();
    void ClearForces();
    /// The editor's "Enable Particles" as last applied: shows or hides the
    /// emitter again with the stored flags.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return enabled; }

    int GetDirectionX() const { return directionX; }
    int GetDirectionY() const { return directionY; }
    float GetEmitAngle() const { return emitAngle; }
    unsigned GetFrequency() const { return frequency; }
    int GetFaceDirection() const { return faceDirection; }
    float GetLife() const { return life; }
    int GetMax() const { return max; }
    int GetRotationRangeFirst() const { return rotation1; }
    int GetRotationRangeSecond() const { return rotation2; }
    float GetParticleSize() const { return particleSize; }
    int GetStartZoneX1() const { return zoneX1; }
    int GetStartZoneY1() const { return zoneY1; }
    int GetStartZoneX2() const { return zoneX2; }
    int GetStartZoneY2() const { return zoneY2; }
    int GetVelocityMinimum() const { return velocity1; }
    int GetVelocityMaximum() const { return velocity2; }
    int GetTransparency() const { return transparency; }
    const std::string& GetParticleImage() const { return particleImage; }
    std::uint32_t GetParticleImageId() const { return imageId; }

    // Indexes must be below the counts.
    unsigned GetColourKeyCount() const { return static_cast<unsigned>(colourKeys.size()); }
    float GetColourKeyTime(unsigned i) const { return colourKeys[i].time; }
    int GetColourKeyRed(unsigned i) const { return colourKeys[i].red; }
    int GetColourKeyGreen(unsigned i) const { return colourKeys[i].green; }
    int GetColourKeyBlue(unsigned i) const { return colourKeys[i].blue; }
    int GetColourKeyAlpha(unsigned i) const { return colourKeys[i].alpha; }
    unsigned GetScaleKeyCount() const { return static_cast<unsigned>(scaleKeys.size()); }
    float GetScaleKeyTime(unsigned i) const { return scaleKeys[i].time; }
    float GetScaleKeyScale(unsigned i) const { return scaleKeys[i].scale; }
    unsigned GetForceCount() const { return static_cast<unsigned>(forces.size()); }
    float GetForceStartTime(unsigned i) const { return forces[i].startTime; }
    float GetForceEndTime(unsigned i) const { return forces[i].endTime; }
    float GetForceX(unsigned i) const { return forces[i].x; }
    float GetForceY(unsigned i) const { return forces[i].y; }

    cEntity* Clone(int sceneIndex, float x, float y) override;
    void SetPosition(float x, float y) override;
    float GetX() const override { return x; }
    float GetY() const override { return y; }
    /// The start zone's width and height, each at least 100.
    float GetWidth() const override;
    float GetHeight() const override;
    void SetPositionByOffset(float newX, float newY) override { SetPosition(newX, newY); }
    float GetScaleX() const override { return 100.0f; }
    float GetScaleY() const override { return 100.0f; }
    void SetVisible(bool isVisible, bool isSceneShown) override;
    bool HitTest(float pointX, float pointY) override;
    void SetDepth(int depth) override;
    int GetDepth() const override;
    void DeleteEngineObjects() override;
    void ApplyResolutionLayout(float resolutionWidth, float resolutionHeight) override;

protected:
    OutlineBox GetOutlineBox() const override;

private:
    void SendStartZone();

    std::vector<ParticleColourKeyInfo> colourKeys;
    std::vector<ParticleScaleKeyInfo> scaleKeys;
    std::vector<ParticleForceInfo> forces;
    float x = 0;
    float y = 0;
    float particleSize = 10;
    float life = 1;
    int max = 0;
    unsigned frequency = 0;
    std::string particleImage = kDefaultImage;
    float emitAngle = 0;
    int directionX = 0, directionY = 0;
    int faceDirection = 0;
    int rotation1 = 0, rotation2 = 0;
    int zoneX1 = 0, zoneY1 = 0, zoneX2 = 0, zoneY2 = 0;
    int velocity1 = 0, velocity2 = 0;
    int transparency = 1;
    bool enabled = true;
    std::uint32_t imageId = 0;
};
