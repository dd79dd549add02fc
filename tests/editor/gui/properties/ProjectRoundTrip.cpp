/*
 * Turns a live editor entity into the flat record that a project file stores for it. RecordOf is
 * the way in: it sets the scene number, lets Common fill the fields shared between kinds, then
 * finds the entity's class by dynamic_cast and hands over to one filler for that class. The
 * fillers read mostly from the entity's getters, but the text of texts and edit boxes comes from
 * the engine by engine id, and a font's name comes from the global MediaFontList. File references
 * pass through MediaName, so the project file and its media folder must be set up before a record
 * is taken.
 */
#include "tests/editor/gui/properties/ProjectRoundTrip.h"

#include <string>
#include <vector>

#include "editor/media/MediaFont.h"
#include "editor/project/CompositeValues.h"
#include "editor/project/ProjectFile.h"
#include "editor/project/ProjectSettings.h"
#include "editor/scene/EngineText.h"
#include "editor/scene/EntityEditBox.h"
#include "editor/scene/EntityParticles.h"
#include "editor/scene/EntitySprite.h"
#include "editor/scene/EntityText.h"
#include "editor/scene/EntityVirtualButton.h"
#include "engine/core/EngineCommands.h"

using E = EngineCommands;

namespace zntest {

namespace {

// A media file's name below the media folder, as records keep it.
std::string MediaName(const std::string& reference)
{
    // Both checks are prefix tests: rfind with position 0 can match at the start alone. The raw:
    // mark has to go first, or the folder would not be at the front. With a media folder of
    // "/p/media/", "raw:/p/media/a.png" becomes "/p/media/a.png" and then "a.png".
    const std::string media = GetProjectFile().GetMediaFolder();
    std::string path = reference.rfind("raw:", 0) == 0 ? reference.substr(4) : reference;
    // A path outside the media folder keeps its full form, though a raw: mark is already gone by
    // then. An empty folder name matches at once and cuts nothing.
    if (path.rfind(media, 0) == 0)
        path = path.substr(media.size());
    return path;
}

// Fields are added to the record, not reset first, so it expects a fresh record: on a second call
// the custom values would be appended again.
void Common(const cEntity& entity, ProjectEntityRecord& record)
{
    record.name = entity.GetName();
    record.x = entity.GetX();
    record.y = entity.GetY();
    record.sizeX = entity.GetWidth();
    record.sizeY = entity.GetHeight();
    // Both scales are written as 1 whatever the entity holds, so in the record the size rests on
    // sizeX and sizeY alone.
    record.scaleX = 1;
    record.scaleY = 1;
    record.angle = entity.GetAngle();
    record.depth = entity.GetDepth();
    record.red = entity.GetRed();
    record.green = entity.GetGreen();
    record.blue = entity.GetBlue();
    record.alpha = entity.GetAlpha();
    record.visible = entity.IsVisible() ? 1 : 0;
    record.locked = entity.IsLocked() ? 1 : 0;
    record.fixed = entity.GetFixToScreen() ? 1 : 0;
    // The values carry no names in the record; their order is the entity's index order and has to
    // stay so.
    for (unsigned i = 0; i < entity.GetCustomStringCount(); ++i)
        record.customValues.push_back(entity.GetCustomString(i));
    std::vector<Scenewright::DynamicResLayout> manual;
    for (const EntityLayoutRecord& layout : entity.GetLayoutRecords()) {
        // Width and height must both match for a layout to count as the base one. With a base of
        // 1024 x 768, for example, a layout for 1024 x 600 is still a separate one.
        const bool base = layout.resolutionWidth == ProjectSettings::baseWidth &&
                          layout.resolutionHeight == ProjectSettings::baseHeight;
        // Automatic layouts are left out, and so is the base layout, whose position and size are
        // already in x, y, sizeX and sizeY. What remains are the layouts set by hand for other
        // resolutions; with none, the formatter is given an empty list.
        if (!layout.automatic && !base)
            manual.push_back({layout.resolutionWidth, layout.resolutionHeight, layout.x, layout.y, layout.width,
                              layout.height});
    }
    record.dynamicRes = Scenewright::FormatDynamicRes(manual);
}

// The physics values are copied even when physics is off, so a comparison after loading also
// covers settings that are not in effect.
void Sprite(const cEntitySprite& sprite, ProjectEntityRecord& record)
{
    record.type = "sprite";
    record.image = MediaName(sprite.GetImageName());
    record.flipH = sprite.GetFlipHorizontal();
    record.flipV = sprite.GetFlipVertical();
    record.physics = sprite.GetPhysicsEnabled();
    record.collision = sprite.GetPhysicsType();
    record.angularDamping = sprite.GetPhysicsAngularDamping();
    record.centreOfMassX = float(sprite.GetCentreOfMassX());
    record.centreOfMassY = float(sprite.GetCentreOfMassY());
    record.canRotate = sprite.GetPhysicsCanRotate();
    record.damping = sprite.GetPhysicsDamping();
    record.friction = sprite.GetPhysicsFriction();
    record.isBullet = sprite.GetPhysicsIsBullet();
    record.isSensor = sprite.GetPhysicsIsSensor();
    record.mass = sprite.GetPhysicsMass();
    record.restitution = sprite.GetPhysicsRestitution();
    record.animPlay = sprite.IsAnimationPlaying();
    // Animations and their frames keep the sprite's order. An animation without frames still gets
    // a record, with an empty frame list.
    for (const AnimationInfo& animation : sprite.animations) {
        ProjectAnimationRecord saved;
        saved.name = animation.name.utf8_string();
        saved.speed = animation.speed;
        saved.loop = animation.loop;
        for (const AnimationFrameInfo& frame : animation.frames)
            saved.frames.push_back(MediaName(frame.image.utf8_string()));
        record.animations.push_back(saved);
    }
}

// Needs an entity that exists in the engine, as the string and the size are looked up there by id.
void Text(const cEntityText& text, ProjectEntityRecord& record)
{
    record.type = "text";
    record.text = TakeEngineText(E::GetTextString(text.GetEngineId()));
    record.textSize = E::GetTextSize(text.GetEngineId());
    record.alignment = text.GetAlignment();
    // The entity holds a font as an index into MediaFontList, while the record holds its name. The
    // test for a negative index comes before the cast to size_t, which would turn -1 into a huge
    // number. An index outside the list leaves the record's font as it was.
    const int font = text.GetFont();
    if (font >= 0 && size_t(font) < MediaFontList.size())
        record.font = MediaFontList[size_t(font)].name.utf8_string();
}

// The text is read from the engine, so it is what the box holds at this moment; the other values
// come from the entity.
void EditBox(const cEntityEditBox& box, ProjectEntityRecord& record)
{
    record.type = "editbox";
    record.text = TakeEngineText(E::GetEditBoxText(box.GetEngineId()));
    record.editSize = box.GetTextSize();
    record.editColourRed = box.GetTextRed();
    record.editColourGreen = box.GetTextGreen();
    record.editColourBlue = box.GetTextBlue();
    record.editBackgroundRed = box.GetBackgroundRed();
    record.editBackgroundGreen = box.GetBackgroundGreen();
    record.editBackgroundBlue = box.GetBackgroundBlue();
    record.editBackgroundAlpha = box.GetBackgroundAlpha();
    record.editBorderRed = box.GetBorderRed();
    record.editBorderGreen = box.GetBorderGreen();
    record.editBorderBlue = box.GetBorderBlue();
    record.editBorderAlpha = box.GetBorderAlpha();
    record.editBorderSize = box.GetBorderSize();
    record.editMaxCharacters = box.GetMaxCharacters();
    record.editMaxLines = box.GetMaxLines();
    record.editMultiLine = box.GetMultiLine();
    record.editPassword = box.GetPasswordMode();
    record.editCursorRed = box.GetCursorRed();
    record.editCursorGreen = box.GetCursorGreen();
    record.editCursorBlue = box.GetCursorBlue();
    record.editCursorWidth = box.GetCursorWidth();
    record.editCursorWrap = box.GetCursorWrap();
}

// Both image references are shortened separately, since the up and down pictures may lie in
// different places.
void Button(const cEntityVirtualButton& button, ProjectEntityRecord& record)
{
    record.type = "button";
    record.buttonText = button.GetText();
    record.buttonGoto = button.GetGotoScene();
    record.buttonUp = MediaName(button.GetImageUp());
    record.buttonDown = MediaName(button.GetImageDown());
}

// Plain values are copied field by field, while the three key lists are each gathered into a
// vector and formatted as one string.
void Particles(const cEntityParticles& particles, ProjectEntityRecord& record)
{
    record.type = "particles";
    record.particleImage = MediaName(particles.GetParticleImage());
    record.particleSize = particles.GetParticleSize();
    record.particleLife = particles.GetLife();
    record.particleMax = particles.GetMax();
    record.particleFrequency = static_cast<int32_t>(particles.GetFrequency());
    record.particleEmitAngle = particles.GetEmitAngle();
    record.particleFaceDir = particles.GetFaceDirection();
    record.particleTransparency = particles.GetTransparency();
    // The direction, rotation, start zone and velocity values are narrowed to float here, so a
    // comparison after loading has to be made at float precision.
    record.particleDirX = float(particles.GetDirectionX());
    record.particleDirY = float(particles.GetDirectionY());
    record.particleRotX = float(particles.GetRotationRangeFirst());
    record.particleRotY = float(particles.GetRotationRangeSecond());
    record.particleX1 = float(particles.GetStartZoneX1());
    record.particleY1 = float(particles.GetStartZoneY1());
    record.particleX2 = float(particles.GetStartZoneX2());
    record.particleY2 = float(particles.GetStartZoneY2());
    record.particleVelX = float(particles.GetVelocityMinimum());
    record.particleVelY = float(particles.GetVelocityMaximum());
    // The brace lists below fill the key structs by position, so their order must follow the
    // struct's members: time, red, green, blue, alpha. The same holds for the scale keys and the
    // forces.
    std::vector<Scenewright::ParticleColourKey> colours;
    for (unsigned i = 0; i < particles.GetColourKeyCount(); ++i)
        colours.push_back({particles.GetColourKeyTime(i), particles.GetColourKeyRed(i), particles.GetColourKeyGreen(i),
                           particles.GetColourKeyBlue(i), particles.GetColourKeyAlpha(i)});
    record.particleColours = Scenewright::FormatParticleColours(colours);
    std::vector<Scenewright::ParticleScaleKey> scales;
    for (unsigned i = 0; i < particles.GetScaleKeyCount(); ++i)
        scales.push_back({particles.GetScaleKeyTime(i), particles.GetScaleKeyScale(i)});
    record.particleScales = Scenewright::FormatParticleScales(scales);
    std::vector<Scenewright::ParticleForce> forces;
    for (unsigned i = 0; i < particles.GetForceCount(); ++i)
        forces.push_back({particles.GetForceStartTime(i), particles.GetForceEndTime(i), particles.GetForceX(i),
                          particles.GetForceY(i)});
    record.particleForces = Scenewright::FormatParticleForces(forces);
}

}  // namespace

// The first cast that succeeds decides the kind, so a class derived from one of these has to be
// tested before its base. An entity that matches none keeps the common fields, and its type stays
// as the new record had it.
ProjectEntityRecord RecordOf(const cEntity& entity, unsigned scene)
{
    ProjectEntityRecord record;
    record.scene = static_cast<int32_t>(scene);
    Common(entity, record);
    if (auto* sprite = dynamic_cast<const cEntitySprite*>(&entity))
        Sprite(*sprite, record);
    else if (auto* text = dynamic_cast<const cEntityText*>(&entity))
        Text(*text, record);
    else if (auto* box = dynamic_cast<const cEntityEditBox*>(&entity))
        EditBox(*box, record);
    else if (auto* button = dynamic_cast<const cEntityVirtualButton*>(&entity))
        Button(*button, record);
    else if (auto* particles = dynamic_cast<const cEntityParticles*>(&entity))
        Particles(*particles, record);
    return record;
}

}  // namespace zntest
