// Entities from the project's records, the five creation functions that
// also make the entities the user adds, and the scene list completed from
// the project settings.

#include <algorithm>
#include <memory>
#include <string>

#include "editor/EditorState.h"
#include "editor/ProgressBar.h"
#include "editor/media/MediaFont.h"
#include "editor/project/CompositeValues.h"
#include "editor/project/ProjectFile.h"
#include "editor/project/ProjectSettings.h"
#include "editor/scene/EditorPictures.h"
#include "editor/scene/EngineStop.h"
#include "editor/scene/EngineText.h"
#include "editor/scene/EntityEditBox.h"
#include "editor/scene/EntityParticles.h"
#include "editor/scene/EntitySprite.h"
#include "editor/scene/EntityText.h"
#include "editor/scene/EntityVirtualButton.h"
#include "editor/scene/MediaPaths.h"
#include "editor/scene/SceneManager.h"
#include "editor/scene/SceneProblems.h"
#include "engine/core/EngineCommands.h"

using E = EngineCommands;

namespace {

// As an image name in a record this stands for "no picture of its own": ApplyRecordKind then skips
// the call, and the picture given by the creation function stays.
constexpr const char* kDefault = "Default";

std::string LastEngineError()
{
    return TakeEngineText(E::GetLastErrorMessageCopy());
}

} // namespace

void cSceneManager::SplitBySpaces(const std::string& text, std::vector<std::string>& items)
{
    Scenewright::SplitBySpaces(text, items);
}

std::uint32_t cSceneManager::GetMissingImage()
{
    if (missingImage == 0 || !E::GetImageExists(missingImage))
        missingImage = LoadEngineImage(EditorPicturePath(kMissingPicture));
    return missingImage;
}

bool cSceneManager::OpenProjectFile(const std::string& path)
{
    GetMissingImage();
    lastClipboardKey = 0;
    const bool loaded = GetProjectFile().Load(path);
    // The clock restarts after the load, and also when the load fails, so AutosaveTick counts its
    // full interval from here and a slow load does not use up part of it.
    autosaveClock = E::GetElapsedSeconds();
    return loaded;
}

// ---- the five kinds ----

cEntitySprite* cSceneManager::CreateSpriteEntity(float x, float y, const std::string& mediaName)
{
    auto entity = std::make_unique<cEntitySprite>();
    std::uint32_t image = 0;
    if (mediaName.rfind("subimage\n", 0) == 0) {
        // "subimage", the atlas's path and the sub-image's name, a line each.
        const size_t first = mediaName.find('\n');
        // With "subimage\natlas.png\nhero" the line breaks are at 8 and 18, so the path is the 9
        // characters from position 9, "atlas.png", and the name starts at 19, "hero". With a
        // single line break both searches find the same one, and the path is left empty.
        const size_t last = mediaName.rfind('\n');
        const std::string atlasPath = last > first ? mediaName.substr(first + 1, last - first - 1) : std::string();
        const std::string subImage = mediaName.substr(last + 1);
        std::uint32_t atlasImage = 0;
        if (E::GetFileExists(atlasPath.c_str())) {
            atlasImage = LoadEngineImage(atlasPath);
            image = LoadEngineSubImage(atlasImage, subImage);
        }
        // The path and name are handed over even when the atlas was not found, so the entity still
        // knows which picture it was meant to show.
        entity->SetSubImage(atlasImage, atlasPath, subImage);
        entity->SetImageName(subImage);
    } else {
        // A name that already holds "raw:" is taken as a finished path; any other is resolved
        // through the project file first.
        const std::string path =
            mediaName.find("raw:") == std::string::npos ? GetProjectFile().MakeMediaPath(mediaName) : mediaName;
        if (E::GetFileExists(path.c_str()))
            image = LoadEngineImage(path);
        entity->SetImageName(mediaName);
    }
    return FinishSpriteEntity(std::move(entity), image, x, y);
}

// Shared last step for sprites: takes over the entity, gives it an engine sprite and places it in
// the current scene. Pass 0 as image for a sprite without a usable picture. Returns null if the
// engine makes no sprite; otherwise the pointer is only borrowed, since the scene owns the entity.
cEntitySprite* cSceneManager::FinishSpriteEntity(std::unique_ptr<cEntitySprite> entity, std::uint32_t image, float x,
                                                 float y)
{
    // An image that does not exist, or did not load, shows the stand-in.
    const bool owned = image != 0;
    if (!owned)
        image = GetMissingImage();
    std::uint32_t sprite = 0;
    // If the engine stops inside this call, the sprite number keeps its 0 and the check below
    // handles it like an ordinary failure.
    ContainEngineStop([&] { sprite = E::CreateSprite(image); });
    entity->AdoptImage(image, owned);
    if (sprite == 0)
        return nullptr;  // the images loaded for it go with the entity
    entity->SetEngineId(sprite);
    E::SetSpritePosition(sprite, x, y);
    // The name is drawn only after the sprite exists, so a failed creation does not use the
    // counter.
    entity->SetName(cEntity::NextName("sprite %i", EditorState::spriteCounter));
    entity->SetDepth(kDefaultDepth);
    entity->SetSceneIndex(currentScene);
    E::SetSpriteShape(sprite, 3);
    // The cast needs no check because the object handed in was made as a cEntitySprite. From here
    // on the unique_ptr is empty, so the code goes on with the returned pointer.
    auto* added = static_cast<cEntitySprite*>(AddEntityToCurrentScene(std::move(entity)));
    ClearSelection();
    RememberTransform(*added);
    return added;
}

// Makes a black text at the default size and depth in the current scene. ApplyRecordCommon and
// ApplyRecordKind later replace these defaults for a text that comes from a record.
cEntityText* cSceneManager::CreateTextEntity(float x, float y, const std::string& text)
{
    auto entity = std::make_unique<cEntityText>();
    const std::uint32_t id = E::CreateText(text.c_str());
    if (id == 0)
        return nullptr;
    entity->SetEngineId(id);
    E::SetTextColor(id, 0, 0, 0, 255);
    E::SetTextSize(id, kDefaultTextSize);
    E::SetTextDepth(id, kDefaultDepth);
    E::SetTextPosition(id, x, y);
    ClearSelection();
    entity->SetName(cEntity::NextName("text %i", EditorState::textCounter));
    entity->SetImageName(std::string());
    entity->SetSceneIndex(currentScene);
    // An empty text would show nothing to click on, so it displays the entity's own name. This has
    // to come after SetName.
    if (text.empty())
        E::SetTextString(id, entity->GetName().c_str());
    cEntity* added = AddEntityToCurrentScene(std::move(entity));
    RememberTransform(*added);
    return static_cast<cEntityText*>(added);
}

// Makes an edit box in the current scene with a fixed starting look. The box joins the scene
// before it is styled, so everything after that goes through the borrowed pointer and not through
// the emptied unique_ptr.
cEntityEditBox* cSceneManager::CreateEditBoxEntity(float x, float y, const std::string& text)
{
    auto owned = std::make_unique<cEntityEditBox>();
    const std::uint32_t id = E::CreateEditBox();
    if (id == 0)
        return nullptr;
    owned->SetEngineId(id);
    owned->SetName(cEntity::NextName("edit box %i", EditorState::editBoxCounter));
    owned->SetImageName(std::string());
    owned->SetSceneIndex(currentScene);
    auto* box = static_cast<cEntityEditBox*>(AddEntityToCurrentScene(std::move(owned)));
    box->SetTextColour(255, 0, 0);
    box->SetSize(300, 100);
    box->SetBackgroundColour(100, 100, 100, 255);
    box->SetBorderColour(0, 0, 0, 255);
    box->SetBorderSize(2);
    box->SetTextSize(100);
    box->SetCursorWidth(3);
    E::SetEditBoxText(id, text.c_str());
    box->SetDepth(kDefaultDepth);
    E::SetEditBoxPosition(id, x, y);
    // A box in the scene takes no keyboard input and shows no cursor; it
    // is still drawn (the engine's active flag, not its visible flag).
    E::SetEditBoxActive(id, 0);
    // As with texts, an empty box shows its generated name, which replaces the empty string set
    // above.
    if (text.empty())
        E::SetEditBoxText(id, box->GetName().c_str());
    ClearSelection();
    RememberTransform(*box);
    return box;
}

// The text argument is unused; a button's caption comes from the record's own field in
// ApplyRecordKind. The signature matches those of the other creation functions.
cEntityVirtualButton* cSceneManager::CreateVirtualButtonEntity(float x, float y, const std::string& /*text*/)
{
    auto entity = std::make_unique<cEntityVirtualButton>();
    const std::uint32_t picture = LoadEngineImage(EditorPicturePath(kButtonPicture));
    // The entity adopts the picture before the sprite is tried, so on the early return below the
    // picture is already in the entity's hands.
    entity->AdoptImage(picture);
    std::uint32_t sprite = 0;
    ContainEngineStop([&] { sprite = E::CreateSprite(picture); });
    if (sprite == 0)
        return nullptr;
    entity->SetEngineId(sprite);
    E::SetSpritePosition(sprite, x, y);
    E::SetSpriteOffset(sprite, 0, 0);
    E::SetSpriteDepth(sprite, 1);
    ClearSelection();
    entity->SetName(cEntity::NextName("virtual button %i", EditorState::virtualButtonCounter));
    entity->SetImageName(std::string());
    entity->SetPosition(x, y);
    entity->SetSceneIndex(currentScene);
    return static_cast<cEntityVirtualButton*>(AddEntityToCurrentScene(std::move(entity)));
}

// Makes an emitter with a complete set of starting values, so one added by the user works without
// further settings. For a record, ApplyRecordKind writes its own values over most of them. The
// text argument is unused.
cEntityParticles* cSceneManager::CreateParticlesEntity(float x, float y, const std::string& /*text*/)
{
    auto owned = std::make_unique<cEntityParticles>();
    const std::uint32_t emitter = E::CreateParticles(x, y);
    if (emitter == 0)
        return nullptr;
    owned->SetEngineId(emitter);
    owned->SetImage(kDefault);
    ClearSelection();
    owned->SetName(cEntity::NextName("particles %i", EditorState::particlesCounter));
    owned->SetImageName(std::string());
    owned->SetPosition(x, y);
    owned->SetSceneIndex(currentScene);
    // The reference is taken while the unique_ptr still owns the emitter. Moving the pointer into
    // the scene empties it but does not move the object, so the settings must be made before the
    // last line or through its result.
    cEntityParticles& particles = *owned;
    particles.SetParticleSize(30);
    particles.SetLife(10);
    particles.SetFrequency(50);
    particles.SetAngle(360);
    particles.SetDirection(0, -1);
    particles.SetMax(-1);
    particles.SetEmitAngle(360);
    particles.SetFaceDirection(0);
    particles.SetRotationRange(0, 0);
    particles.SetStartZoneFirst(0, 0);
    particles.SetStartZoneSecond(0, 0);
    particles.SetVelocityRange(1, 10);
    return static_cast<cEntityParticles*>(AddEntityToCurrentScene(std::move(owned)));
}

// ---- records ----

bool cSceneManager::SafeMediaPath(const std::string& name, const std::string& entityName, std::string& path) const
{
    // Turns a media name from a record into a loadable path. The output is written only on
    // success, so callers must test the result before using it; a refusal is reported to the user
    // here, and callers need not report it again.
    const std::string mediaFolder = GetProjectFile().GetMediaFolder();
    if (!MediaPaths::StaysInMediaFolder(name, mediaFolder)) {
        ReportSceneProblem("The media name \"" + name + "\" of entity \"" + entityName +
                           "\" lies outside the project's media folder; it was not loaded.");
        return false;
    }
    // Folder and name are joined without a separator, so the folder must end in one: "/p/media/"
    // and "hero.png" give "raw:/p/media/hero.png". A name that already starts with "raw:" and
    // passed the check is used as it is.
    path = name.rfind("raw:", 0) == 0 ? name : "raw:" + mediaFolder + name;
    return true;
}

// Builds one entity in three steps: the creation function for its kind, the values shared by all
// kinds, then those of its kind. The entity lands in currentScene, so the caller must set that
// first. Returns null for an unknown type or when the engine could not create the entity.
cEntity* cSceneManager::CreateEntityFromRecord(const ProjectEntityRecord& record)
{
    cEntity* entity = nullptr;
    if (record.type == "sprite") {
        std::string mediaPath;
        if (!record.image.empty() && SafeMediaPath(record.image, record.name, mediaPath)) {
            // Only the sub-image form carries the checked path; a plain image is passed by its
            // recorded name, and CreateSpriteEntity resolves it. For image "atlas.png" and
            // sub-image "hero" the argument is "subimage\nraw:/p/media/atlas.png\nhero".
            entity = CreateSpriteEntity(record.x, record.y,
                                        record.subimage.empty() ? record.image
                                                                : "subimage\n" + mediaPath + "\n" + record.subimage);
        } else {
            // A name refused (or none) is kept, to be saved as it came, but
            // nothing is loaded for it.
            auto sprite = std::make_unique<cEntitySprite>();
            sprite->SetImageName(record.image);
            entity = FinishSpriteEntity(std::move(sprite), 0, record.x, record.y);
        }
    } else if (record.type == "text") {
        entity = CreateTextEntity(record.x, record.y, record.text);
    } else if (record.type == "editbox") {
        entity = CreateEditBoxEntity(record.x, record.y, record.text);
    } else if (record.type == "button") {
        entity = CreateVirtualButtonEntity(record.x, record.y, record.text);
    } else if (record.type == "particles") {
        entity = CreateParticlesEntity(record.x, record.y, record.text);
    }
    if (!entity)
        return nullptr;
    // This must follow creation, because the creation functions have already set a generated name,
    // a depth and other defaults that the record's values replace.
    ApplyRecordCommon(*entity, record);
    ApplyRecordKind(*entity, record);
    return entity;
}

// Writes the values that every kind has. The record keeps its switches as numbers, and any value
// other than 0 counts as on.
void cSceneManager::ApplyRecordCommon(cEntity& entity, const ProjectEntityRecord& record)
{
    entity.SetName(record.name);
    entity.SetSize(record.sizeX, record.sizeY);
    entity.SetScale(record.scaleX, record.scaleY);
    entity.SetAngle(record.angle);
    entity.SetDepth(record.depth);
    entity.SetColour(record.red, record.green, record.blue, record.alpha);
    entity.SetLocked(record.locked != 0);
    entity.SetFixToScreen(record.fixed != 0);
    entity.SetVisible(record.visible != 0, false);
    entity.SetDynamicResText(record.dynamicRes);
    // The position in the record's list is the custom string's number, so the order of the list
    // must be kept when saving and loading.
    for (size_t i = 0; i < record.customValues.size(); ++i)
        entity.SetCustomString(static_cast<unsigned>(i), record.customValues[i]);
}

// Picks the branch by the entity's real class and not by the record's type text, so each setter is
// called only on a class that has it. Record fields of other kinds are ignored.
void cSceneManager::ApplyRecordKind(cEntity& entity, const ProjectEntityRecord& record)
{
    if (auto* sprite = dynamic_cast<cEntitySprite*>(&entity)) {
        sprite->SetFlip(record.flipH != 0, record.flipV != 0);
        // The physics type is applied only when physics is on. The values below are set either
        // way, so they are not lost for a sprite whose physics is switched off.
        if (record.physics != 0) {
            sprite->SetPhysicsEnabled(true);
            sprite->SetPhysicsType(record.collision);
        }
        sprite->SetPhysicsAngularDamping(record.angularDamping);
        sprite->SetCentreOfMass(record.centreOfMassX, record.centreOfMassY);
        sprite->SetPhysicsCanRotate(record.canRotate != 0);
        sprite->SetPhysicsDamping(record.damping);
        sprite->SetPhysicsFriction(record.friction);
        sprite->SetPhysicsIsBullet(record.isBullet != 0);
        sprite->SetPhysicsIsSensor(record.isSensor != 0);
        sprite->SetPhysicsMass(record.mass);
        sprite->SetPhysicsRestitution(record.restitution);
        LoadRecordAnimations(*sprite, record);
    } else if (auto* text = dynamic_cast<cEntityText*>(&entity)) {
        text->SetTextSize(record.textSize);
        text->SetAlignment(record.alignment);
        if (!record.font.empty())
            for (size_t i = 0; i < MediaFontList.size(); ++i)
                if (MediaFontList[i].name.utf8_string().find(record.font) != std::string::npos)
                    text->ApplyFont(static_cast<int>(i));
    } else if (auto* box = dynamic_cast<cEntityEditBox*>(&entity)) {
        box->SetTextSize(record.editSize);
        box->SetTextColour(record.editColourRed, record.editColourGreen, record.editColourBlue);
        box->SetBackgroundColour(record.editBackgroundRed, record.editBackgroundGreen, record.editBackgroundBlue,
                                 record.editBackgroundAlpha);
        box->SetBorderColour(record.editBorderRed, record.editBorderGreen, record.editBorderBlue,
                             record.editBorderAlpha);
        box->SetBorderSize(record.editBorderSize);
        box->SetMaxCharacters(record.editMaxCharacters);
        box->SetMaxLines(record.editMaxLines);
        box->SetMultiLine(record.editMultiLine != 0);
        box->SetPasswordMode(record.editPassword != 0);
        box->SetCursorColour(record.editCursorRed, record.editCursorGreen, record.editCursorBlue);
        box->SetCursorWidth(record.editCursorWidth);
        box->SetCursorWrap(record.editCursorWrap != 0);
    } else if (auto* button = dynamic_cast<cEntityVirtualButton*>(&entity)) {
        button->SetText(record.buttonText);
        button->SetGotoScene(record.buttonGoto);
        std::string path;
        // The path variable serves both images. The second test cannot pick up the first path by
        // mistake, because the setter runs only after SafeMediaPath has written a new one.
        if (record.buttonDown != kDefault && SafeMediaPath(record.buttonDown, record.name, path))
            button->SetImageDown(path);
        if (record.buttonUp != kDefault && SafeMediaPath(record.buttonUp, record.name, path))
            button->SetImageUp(path);
    } else if (auto* particles = dynamic_cast<cEntityParticles*>(&entity)) {
        std::string path;
        if (record.particleImage != kDefault && SafeMediaPath(record.particleImage, record.name, path))
            particles->SetImage(path);
        particles->SetPosition(record.x, record.y);
        particles->SetParticleSize(record.particleSize);
        particles->SetLife(record.particleLife);
        particles->SetMax(record.particleMax);
        particles->SetFrequency(static_cast<unsigned>(record.particleFrequency));
        particles->SetEmitAngle(record.particleEmitAngle);
        particles->SetFaceDirection(record.particleFaceDir);
        particles->SetTransparency(record.particleTransparency);
        particles->SetDirection(record.particleDirX, record.particleDirY);
        particles->SetRotationRange(record.particleRotX, record.particleRotY);
        particles->SetStartZoneFirst(record.particleX1, record.particleY1);
        particles->SetStartZoneSecond(record.particleX2, record.particleY2);
        particles->SetVelocityRange(record.particleVelX, record.particleVelY);
        for (const auto& key : Scenewright::ParseParticleColours(record.particleColours))
            particles->AddColourKey(key.time, key.red, key.green, key.blue, key.alpha);
        for (const auto& key : Scenewright::ParseParticleScales(record.particleScales))
            particles->AddScaleKey(key.time, key.scale);
        for (const auto& force : Scenewright::ParseParticleForces(record.particleForces))
            particles->AddForce(force.startTime, force.endTime, force.x, force.y);
    }
}

// Rebuilds the sprite's animations from the record and starts playing them. Without recorded
// animations the sprite is left untouched, so a still sprite is not switched to playing.
void cSceneManager::LoadRecordAnimations(cEntitySprite& sprite, const ProjectEntityRecord& record)
{
    if (record.animations.empty())
        return;
    const std::string mediaFolder = GetProjectFile().GetMediaFolder();
    std::vector<AnimationInfo> animations;
    for (const ProjectAnimationRecord& source : record.animations) {
        AnimationInfo animation;
        animation.name = wxString::FromUTF8(source.name);
        animation.loop = source.loop != 0;
        animation.speed = source.speed;
        std::string atlasPath;
        // The atlas is checked once per animation, so a refused atlas gives one report and not one
        // for each frame.
        const bool atlas = !source.atlas.empty() && SafeMediaPath(source.atlas, record.name, atlasPath);
        for (size_t v = 0; v < source.frames.size(); ++v) {
            const std::string& name = source.frames[v];
            AnimationFrameInfo frame;
            // The label counts places in the record, not frames kept. If the second of three
            // frames is refused, the remaining two are labelled "frame 1" and "frame 3".
            frame.label = wxString::Format("frame %i - ", static_cast<int>(v + 1)) + wxString::FromUTF8(name);
            frame.mediaName = wxString::FromUTF8(name);
            if (atlas) {
                frame.image = wxString::FromUTF8("subimage\n" + atlasPath + "\n" + name);
                // This keeps the atlas name as recorded, while the image field above holds the
                // resolved path that is used for loading.
                frame.atlasImage = wxString::FromUTF8(source.atlas);
                frame.isAtlas = true;
            } else if (!source.atlas.empty()) {
                continue;  // its atlas was refused
            } else {
                std::string path;
                if (!SafeMediaPath(name, record.name, path))
                    continue;
                frame.image = wxString::FromUTF8(path);
            }
            animation.frames.push_back(frame);
        }
        // An animation is kept even if all its frames were refused, so the later ones keep their
        // positions in the list.
        animations.push_back(animation);
    }
    // The new list must be in place before the next call, which takes no argument and works on the
    // sprite itself.
    sprite.animations = std::move(animations);
    sprite.LoadAnimationFrames();
    sprite.SetAnimationPlaying(true);
    sprite.PlayAnimation();
}

// Replaces everything in the editor with the entities of the loaded project. currentScene serves
// as a hidden argument here: it is set for each record, read by the creation functions, and put
// back to the first scene at the end.
void cSceneManager::CreateEntitiesFromProject()
{
    ClearAll();
    drag.undoKeyState = 0;
    // Undo steps recorded for the entities just cleared must not be run on the new ones.
    history.Clear();
    const cProjectFile& project = GetProjectFile();
    for (const ProjectEntityRecord& record : project.GetEntityRecords()) {
        int scene = record.scene;
        // Scene numbers count from 0 and must stay below kMaxScenes. This also limits how many
        // empty scenes CompleteSceneList may have to add.
        if (scene < 0 || scene >= kMaxScenes) {
            ReportSceneProblem("Entity \"" + record.name + "\" names scene " + std::to_string(record.scene) +
                               ", which a project cannot have; it was put in scene 1.");
            scene = 0;
        }
        currentScene = scene;
        if (EditorState::progressDialog)
            EditorState::progressDialog->Advance("Creating entity " + wxString::FromUTF8(record.name));
        // An engine stop ends this record's entity where it stands (kept,
        // with what it got); the project goes on opening.
        if (!ContainEngineStop([&] { CreateEntityFromRecord(record); }))
            ReportSceneProblem("Entity \"" + record.name + "\" could not be completed: " + LastEngineError());
    }
    currentScene = 0;
    // A project without entities still needs one scene to work in.
    if (scenes.empty())
        AddScene();
    // The order matters: the settings find scenes by their position in the list, which equals the
    // scene number only once the gaps are filled.
    CompleteSceneList();
    ApplySceneSettings();
}

// Sorts the scenes and fills the gaps with new ones. If only scenes 3 and 1 exist, they are sorted
// to 1, 3; scene 0 is made, 1 moved over, 2 made and 3 moved over, giving four. Each index may
// occur only once, or later scenes would sit one position too far on.
void cSceneManager::CompleteSceneList()
{
    // Records come in any scene order; the list holds scene i at position i.
    std::stable_sort(scenes.begin(), scenes.end(),
                     [](const auto& a, const auto& b) { return a->index < b->index; });
    std::vector<std::unique_ptr<SceneInfo>> complete;
    for (auto& scene : scenes) {
        while (static_cast<int>(complete.size()) < scene->index)
            complete.push_back(MakeScene(static_cast<int>(complete.size()), false));
        complete.push_back(std::move(scene));
    }
    scenes = std::move(complete);
}

// Applies the saved colours and sizes to the finished scene list. Colours are taken as a whole: if
// the text cannot be parsed for this number of scenes, every scene keeps the colour it has.
void cSceneManager::ApplySceneSettings()
{
    std::vector<Scenewright::SceneColour> colours;
    if (Scenewright::ParseSceneColours(ProjectSettings::sceneColours, scenes.size(), colours)) {
        for (size_t i = 0; i < scenes.size(); ++i) {
            scenes[i]->red = colours[i].red;
            scenes[i]->green = colours[i].green;
            scenes[i]->blue = colours[i].blue;
        }
        // The first scene is the current one after loading, so its colour becomes the background
        // at once.
        if (!scenes.empty())
            SetBackgroundColour(scenes[0]->red, scenes[0]->green, scenes[0]->blue);
    }
    for (const Scenewright::SceneSize& size : Scenewright::ParseSceneSizes(ProjectSettings::sceneSizes)) {
        // Sizes carry their own scene number and are applied one by one. With three scenes,
        // entries for 0 to 2 are used and others are skipped without affecting the rest.
        if (size.scene < 0 || static_cast<size_t>(size.scene) >= scenes.size())
            continue;
        SceneInfo& scene = *scenes[static_cast<size_t>(size.scene)];
        scene.autoSize = size.autoSize;
        scene.width = static_cast<unsigned>(size.width);
        scene.height = static_cast<unsigned>(size.height);
    }
}
