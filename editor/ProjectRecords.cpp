/*
 * Converts the editor's scenes and entities into the flat records and setting strings of the
 * project data file. FromScenes walks the scenes and calls FromEntity, which picks the entity's
 * base box, fills the fields common to all types and then lets one type-specific function add its
 * own, sometimes replacing a common value. StoreSceneSettings is a separate pass that writes to
 * the process-wide ProjectSettings. Both passes number scenes by their position in the manager, so
 * the scene list must not change between them.
 */
#include "editor/ProjectRecords.h"

#include <cmath>

#include "editor/ResolutionEntry.h"
#include "editor/media/MediaFont.h"
#include "editor/project/CompositeValues.h"
#include "editor/project/ProjectSettings.h"
#include "editor/scene/EntityEditBox.h"
#include "editor/scene/EntityParticles.h"
#include "editor/scene/EntitySprite.h"
#include "editor/scene/EntityText.h"
#include "editor/scene/EntityVirtualButton.h"
#include "editor/scene/MediaPaths.h"
#include "editor/scene/SceneManager.h"

namespace ProjectRecords {

namespace {

// Where the entity stands in the base resolution.
struct BaseBox {
    float x = 0, y = 0, width = 0, height = 0;
};

// The kept layout wins unless the engine object itself shows the base now, since it may then hold
// newer values. An entity without a kept layout falls back to its current values in either case.
BaseBox BaseOf(const cEntity& entity, bool live)
{
    const EntityBaseLayout& base = entity.GetBaseLayout();
    if (!live && base.present)
        return {base.x, base.y, base.width, base.height};
    return {entity.GetX(), entity.GetY(), entity.GetWidth(), entity.GetHeight()};
}

// "rw rh x y w h" for each layout the user set by hand, the base's aside.
std::string ManualLayouts(const cEntity& entity)
{
    std::vector<Scenewright::DynamicResLayout> manual;
    for (const EntityLayoutRecord& layout : entity.GetLayoutRecords()) {
        // Both sides must match exactly; an entry that shares only the width with the base is
        // still a layout of its own.
        const bool isBase = layout.resolutionWidth == ProjectSettings::baseWidth &&
                            layout.resolutionHeight == ProjectSettings::baseHeight;
        // The base box already goes into the record's position and size, and automatic layouts are
        // not the user's own work, so neither is listed here.
        if (layout.automatic || isBase)
            continue;
        manual.push_back({layout.resolutionWidth, layout.resolutionHeight, Tidy(layout.x), Tidy(layout.y),
                          Tidy(layout.width), Tidy(layout.height)});
    }
    return manual.empty() ? std::string() : Scenewright::FormatDynamicRes(manual);
}

void FromSprite(const cEntitySprite& sprite, ProjectEntityRecord& record, const BaseBox& box,
                const std::string& mediaFolder)
{
    record.type = "sprite";
    // With a subimage set, the image field names the atlas and the subimage is saved unchanged;
    // otherwise the image field names the sprite's own picture.
    if (!sprite.GetSubImageName().empty()) {
        record.image = MediaName(sprite.GetAtlasImageName(), mediaFolder);
        record.subimage = sprite.GetSubImageName();
    } else {
        record.image = MediaName(sprite.GetImageName(), mediaFolder);
    }
    // The engine scales from the size last set: the size saved is the one
    // that the saved scale brings to the width shown.
    const float scaleX = sprite.GetScaleX();
    const float scaleY = sprite.GetScaleY();
    record.scaleX = Tidy(scaleX);
    record.scaleY = Tidy(scaleY);
    // Dividing by the rounded scale, not the raw one, keeps size times scale equal to the shown
    // width after reading back. A width of 100 at scale 0.3333 saves scale 0.333 and size 300.3,
    // which gives 100 again; dividing by 0.3333 would save 300.03 and give 99.91. A scale of zero
    // or less saves the width undivided.
    record.sizeX = scaleX > 0 ? Tidy(box.width / record.scaleX) : Tidy(box.width);
    record.sizeY = scaleY > 0 ? Tidy(box.height / record.scaleY) : Tidy(box.height);
    record.flipH = sprite.GetFlipHorizontal() ? 1 : 0;
    record.flipV = sprite.GetFlipVertical() ? 1 : 0;
    record.physics = sprite.GetPhysicsEnabled() ? 1 : 0;
    record.collision = sprite.GetPhysicsType();
    record.angularDamping = sprite.GetPhysicsAngularDamping();
    record.centreOfMassX = float(sprite.GetCentreOfMassX());
    record.centreOfMassY = float(sprite.GetCentreOfMassY());
    record.canRotate = sprite.GetPhysicsCanRotate() ? 1 : 0;
    record.damping = sprite.GetPhysicsDamping();
    record.friction = sprite.GetPhysicsFriction();
    record.isBullet = sprite.GetPhysicsIsBullet() ? 1 : 0;
    record.isSensor = sprite.GetPhysicsIsSensor() ? 1 : 0;
    record.mass = sprite.GetPhysicsMass();
    record.restitution = sprite.GetPhysicsRestitution();
    for (const AnimationInfo& animation : sprite.animations) {
        ProjectAnimationRecord saved;
        saved.name = animation.name.utf8_string();
        saved.speed = animation.speed;
        saved.loop = animation.loop ? 1 : 0;
        for (const AnimationFrameInfo& frame : animation.frames) {
            // The atlas is stored once per animation, taken from the first atlas frame that yields
            // a name. Atlas frames then save just their own media name, while other frames go
            // through MediaName as file references.
            if (frame.isAtlas && saved.atlas.empty())
                saved.atlas = MediaName(frame.atlasImage.utf8_string(), mediaFolder);
            saved.frames.push_back(frame.isAtlas ? frame.mediaName.utf8_string()
                                                 : MediaName(frame.mediaName.utf8_string(), mediaFolder));
        }
        record.animations.push_back(std::move(saved));
    }
    // The conditional applies to the whole && expression: 1 needs both an animation in the list
    // and one playing.
    record.animPlay = !sprite.animations.empty() && sprite.IsAnimationPlaying() ? 1 : 0;
}

void FromText(const cEntityText& text, ProjectEntityRecord& record)
{
    record.type = "text";
    record.text = text.GetText();
    record.textSize = text.GetTextSize();
    record.alignment = text.GetAlignment();
    const int font = text.GetFont();
    // The font is saved by name, not by its index in MediaFontList. An index outside the list,
    // negative ones included, leaves the record's font at its default.
    if (font >= 0 && static_cast<size_t>(font) < MediaFontList.size())
        record.font = MediaFontList[static_cast<size_t>(font)].name.utf8_string();
    // The angle the text was given, not the one its letters report back.
    record.angle = Tidy(text.GetStoredAngle());
    // Scale is written as 1 whatever the entity reports, because the size of the letters is
    // carried by textSize.
    record.scaleX = 1;
    record.scaleY = 1;
}

void FromEditBox(const cEntityEditBox& box, ProjectEntityRecord& record)
{
    record.type = "editbox";
    record.text = box.GetText();
    // The size of the text has a field of its own; sizeX and sizeY keep the width and height of
    // the box that FromEntity stored.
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
    record.editMultiLine = box.GetMultiLine() ? 1 : 0;
    record.editPassword = box.GetPasswordMode() ? 1 : 0;
    record.editCursorRed = box.GetCursorRed();
    record.editCursorGreen = box.GetCursorGreen();
    record.editCursorBlue = box.GetCursorBlue();
    record.editCursorWidth = box.GetCursorWidth();
    record.editCursorWrap = box.GetCursorWrap() ? 1 : 0;
    record.scaleX = 1;
    record.scaleY = 1;
}

// Replaces the size FromEntity stored with an unscaled one, by the same rule as for sprites.
void FromButton(const cEntityVirtualButton& button, ProjectEntityRecord& record, const BaseBox& box,
                const std::string& mediaFolder)
{
    record.type = "button";
    record.buttonText = button.GetText();
    record.buttonGoto = button.GetGotoScene();
    record.buttonUp = MediaName(button.GetImageUp(), mediaFolder);
    record.buttonDown = MediaName(button.GetImageDown(), mediaFolder);
    const float scaleX = button.GetScaleX();
    const float scaleY = button.GetScaleY();
    record.scaleX = Tidy(scaleX);
    record.scaleY = Tidy(scaleY);
    // A button shown 200 wide at scale 2 saves a size of 100.
    record.sizeX = scaleX > 0 ? Tidy(box.width / record.scaleX) : Tidy(box.width);
    record.sizeY = scaleY > 0 ? Tidy(box.height / record.scaleY) : Tidy(box.height);
}

void FromParticles(const cEntityParticles& particles, ProjectEntityRecord& record, const std::string& mediaFolder)
{
    record.type = "particles";
    record.particleImage = MediaName(particles.GetParticleImage(), mediaFolder);
    record.particleSize = particles.GetParticleSize();
    record.particleLife = particles.GetLife();
    record.particleMax = particles.GetMax();
    record.particleFrequency = static_cast<int32_t>(particles.GetFrequency());
    record.particleEmitAngle = particles.GetEmitAngle();
    record.particleFaceDir = particles.GetFaceDirection();
    record.particleTransparency = particles.GetTransparency();
    record.particleDirX = float(particles.GetDirectionX());
    record.particleDirY = float(particles.GetDirectionY());
    // Here the X and Y fields hold the two ends of a rotation range, not components along the
    // axes.
    record.particleRotX = float(particles.GetRotationRangeFirst());
    record.particleRotY = float(particles.GetRotationRangeSecond());
    record.particleX1 = float(particles.GetStartZoneX1());
    record.particleY1 = float(particles.GetStartZoneY1());
    record.particleX2 = float(particles.GetStartZoneX2());
    record.particleY2 = float(particles.GetStartZoneY2());
    // As with the rotation, X and Y are the ends of a range: the minimum velocity and the maximum.
    record.particleVelX = float(particles.GetVelocityMinimum());
    record.particleVelY = float(particles.GetVelocityMaximum());
    // Keys are gathered in the entity's own index order, without sorting, and each list becomes a
    // single string in the record.
    std::vector<Scenewright::ParticleColourKey> colours;
    for (unsigned i = 0; i < particles.GetColourKeyCount(); ++i)
        colours.push_back({particles.GetColourKeyTime(i), particles.GetColourKeyRed(i),
                           particles.GetColourKeyGreen(i), particles.GetColourKeyBlue(i),
                           particles.GetColourKeyAlpha(i)});
    std::vector<Scenewright::ParticleScaleKey> scales;
    for (unsigned i = 0; i < particles.GetScaleKeyCount(); ++i)
        scales.push_back({particles.GetScaleKeyTime(i), particles.GetScaleKeyScale(i)});
    std::vector<Scenewright::ParticleForce> forces;
    for (unsigned i = 0; i < particles.GetForceCount(); ++i)
        forces.push_back({particles.GetForceStartTime(i), particles.GetForceEndTime(i), particles.GetForceX(i),
                          particles.GetForceY(i)});
    // An empty list is saved as an empty string without calling its formatter.
    record.particleColours = colours.empty() ? std::string() : Scenewright::FormatParticleColours(colours);
    record.particleScales = scales.empty() ? std::string() : Scenewright::FormatParticleScales(scales);
    record.particleForces = forces.empty() ? std::string() : Scenewright::FormatParticleForces(forces);
    record.scaleX = 1;
    record.scaleY = 1;
}

}  // namespace

float Tidy(float value)
{
    // NaN and infinity become 0, so neither reaches the data file through a rounded field.
    if (!std::isfinite(value))
        return 0;
    // Halves round away from zero: 0.0625 becomes 0.063 and -0.0625 becomes -0.063. The product is
    // taken in double because a float holds whole numbers exactly only up to 16,777,216, which a
    // value above about 16,777 would pass once multiplied by 1000.
    return static_cast<float>(std::round(static_cast<double>(value) * 1000.0) / 1000.0);
}

std::string MediaName(const std::string& reference, const std::string& mediaFolder)
{
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // References without "raw:" are returned untouched.
    if (reference.rfind("raw:", 0) != 0)
        return reference;
    const std::string path = MediaPaths::Normalise(reference);
    const std::string folder = MediaPaths::Normalise(mediaFolder);
    // The size test excludes a reference to the folder itself, for which substr would start past
    // the end and throw. The + 1 skips the separator, which relies on the normalised folder having
    // no final '/'. With the folder "/p/media/", "raw:/p/media/ui/a.png" becomes "ui/a.png".
    if (path.size() > folder.size() && MediaPaths::IsSameOrUnder(path, folder))
        return path.substr(folder.size() + 1);
    // Outside the folder the reference goes back as it was given, "raw:" included, not in its
    // normalised form.
    return reference;
}

ProjectEntityRecord FromEntity(const cEntity& entity, int scenePosition, bool live, const std::string& mediaFolder)
{
    ProjectEntityRecord record;
    const BaseBox box = BaseOf(entity, live);
    record.name = entity.GetName();
    record.scene = scenePosition;
    record.x = Tidy(box.x);
    record.y = Tidy(box.y);
    // For sprites and buttons this size is provisional: their functions below divide it by the
    // scale. The other types keep it.
    record.sizeX = Tidy(box.width);
    record.sizeY = Tidy(box.height);
    // FromText later replaces this angle with the stored one, so the type-specific step has to run
    // after the common fields.
    record.angle = Tidy(entity.GetAngle());
    record.depth = entity.GetDepth();
    record.red = entity.GetRed();
    record.green = entity.GetGreen();
    record.blue = entity.GetBlue();
    record.alpha = entity.GetAlpha();
    record.visible = entity.IsVisible() ? 1 : 0;
    record.locked = entity.IsLocked() ? 1 : 0;
    record.fixed = entity.GetFixToScreen() ? 1 : 0;
    record.dynamicRes = ManualLayouts(entity);
    // Custom strings keep their places up to the last one that is set.
    unsigned customCount = 0;
    // Finds one past the last string that is set. With "a", "", "b", "" the count is 3: the gap is
    // kept so that "b" stays third, and the trailing empty string is dropped.
    for (unsigned i = 0; i < entity.GetCustomStringCount(); ++i)
        if (!entity.GetCustomString(i).empty())
            customCount = i + 1;
    for (unsigned i = 0; i < customCount; ++i)
        record.customValues.push_back(entity.GetCustomString(i));

    // The first cast that succeeds decides the type, so a class derived from one of these must be
    // tested before its base. An entity that matches none keeps the common fields and the record's
    // default type.
    if (const auto* sprite = dynamic_cast<const cEntitySprite*>(&entity))
        FromSprite(*sprite, record, box, mediaFolder);
    else if (const auto* text = dynamic_cast<const cEntityText*>(&entity))
        FromText(*text, record);
    else if (const auto* editBox = dynamic_cast<const cEntityEditBox*>(&entity))
        FromEditBox(*editBox, record);
    else if (const auto* button = dynamic_cast<const cEntityVirtualButton*>(&entity))
        FromButton(*button, record, box, mediaFolder);
    else if (const auto* particles = dynamic_cast<const cEntityParticles*>(&entity))
        FromParticles(*particles, record, mediaFolder);
    return record;
}

std::vector<ProjectEntityRecord> FromScenes(const cSceneManager& manager, const std::string& mediaFolder)
{
    std::vector<ProjectEntityRecord> records;
    // Width and height must both equal the base; the shown size is converted to float to match the
    // type of the settings.
    const bool baseShown = static_cast<float>(manager.GetShownWidth()) == ProjectSettings::baseWidth &&
                           static_cast<float>(manager.GetShownHeight()) == ProjectSettings::baseHeight;
    for (unsigned position = 0; position < manager.GetSceneCount(); ++position) {
        const SceneInfo* scene = manager.GetScene(position);
        // The shown scene's engine objects are the base layout while the
        // base is shown; every other entity keeps the one it was given.
        const bool live = baseShown && scene == manager.GetCurrentScene();
        for (const auto& entity : scene->entities)
            records.push_back(FromEntity(*entity, static_cast<int>(position), live, mediaFolder));
    }
    return records;
}

void StoreSceneSettings(const cSceneManager& manager)
{
    // A colour carries no scene number, so its place in the list is what ties it to a scene. Every
    // scene must add one, in order.
    std::vector<Scenewright::SceneColour> colours;
    std::vector<Scenewright::SceneSize> sizes;
    for (unsigned position = 0; position < manager.GetSceneCount(); ++position) {
        const SceneInfo* scene = manager.GetScene(position);
        colours.push_back({scene->red, scene->green, scene->blue});
        // The size entry names its scene by the same position that FromScenes stores in each
        // entity's record.
        sizes.push_back({static_cast<int32_t>(position), scene->autoSize, static_cast<int32_t>(scene->width),
                         static_cast<int32_t>(scene->height)});
    }
    // The old setting is overwritten even when there are no scenes, so colours of removed scenes
    // do not linger.
    ProjectSettings::sceneColours = colours.empty() ? std::string() : Scenewright::FormatSceneColours(colours);
    ProjectSettings::sceneSizes = sizes.empty() ? std::string() : Scenewright::FormatSceneSizes(sizes);
    std::vector<Scenewright::ResolutionSize> custom;
    // Presets are skipped because ResolutionPresets supplies them; only the project's own sizes
    // need saving.
    for (const ResolutionEntry& entry : ProjectResolutions)
        if (entry.custom)
            custom.push_back({entry.width, entry.height});
    ProjectSettings::customResolutions = custom.empty() ? std::string() : Scenewright::FormatCustomResolutions(custom);
}

}  // namespace ProjectRecords
