/*
 * Keeps the scene list, picks and selects entities, and carries an entity from being added to
 * being destroyed. The current scene is held as a number and looked up on each use, so it may name
 * no scene and callers must expect null. Selection and copy source are plain pointers into
 * entities the scenes own, which is why removal passes through one function that drops those
 * pointers before the object goes. Picking stores the mouse grab and the entity's transform, and a
 * later comparison with that transform decides whether an undo step is pushed.
 */
#include "editor/scene/SceneManager.h"

#include <algorithm>
#include <utility>

#include "editor/EditorState.h"
#include "editor/ProgressBar.h"
#include "editor/project/ProjectSettings.h"
#include "editor/scene/EngineStop.h"
#include "editor/scene/EntityEditBox.h"
#include "editor/scene/EntitySprite.h"
#include "editor/scene/EntityText.h"
#include "editor/scene/GizmoHandles.h"
#include "editor/scene/SceneTreeView.h"
#include "engine/core/EngineCommands.h"

using E = EngineCommands;

// Takes only the shown size from the project settings; no engine object is made here, so the
// manager can exist before the engine scene is set up.
cSceneManager::cSceneManager(cUndoHistory& undoHistory)
    : history(undoHistory),
      shownWidth(static_cast<unsigned>(ProjectSettings::width)),
      shownHeight(static_cast<unsigned>(ProjectSettings::height))
{
}

cSceneManager::~cSceneManager()
{
    ClearAll();
    for (std::uint32_t sprite : edgeHandles)
        E::DeleteSprite(sprite);
    for (std::uint32_t sprite : cornerHandles)
        E::DeleteSprite(sprite);
    for (std::uint32_t& image : handleImages)
        DeleteEngineImage(image);
    // The background has a fixed ID rather than one handed out, so this flag tells whether it is
    // there for this manager to delete.
    if (engineSceneMade) {
        E::DeleteSprite(kBackground);
        E::DeleteImage(kBackground);
    }
    DeleteEngineImage(missingImage);
}

cSceneManager& GetSceneManager()
{
    // Made on first use and never destroyed: at exit the engine may already
    // be gone, and its objects go with the process.
    static cSceneManager* manager = new cSceneManager();
    return *manager;
}

// ---- scenes ----

SceneInfo* cSceneManager::GetCurrentScene() const
{
    // The sign is tested before the cast: -1 would otherwise turn into a huge unsigned position.
    return currentScene >= 0 ? GetScene(static_cast<unsigned>(currentScene)) : nullptr;
}

SceneInfo* cSceneManager::GetScene(unsigned position) const
{
    return position < scenes.size() ? scenes[position].get() : nullptr;
}

// Reports white while the background sprite does not exist yet, so a scene made before engine
// setup still gets a defined colour.
void cSceneManager::BackgroundColour(int& red, int& green, int& blue) const
{
    red = green = blue = 255;
    if (!E::GetSpriteExists(kBackground))
        return;
    red = E::GetSpriteColorRed(kBackground);
    green = E::GetSpriteColorGreen(kBackground);
    blue = E::GetSpriteColorBlue(kBackground);
}

void cSceneManager::SetBackgroundColour(int red, int green, int blue)
{
    if (E::GetSpriteExists(kBackground))
        E::SetSpriteColor(kBackground, red, green, blue, 255);
}

std::unique_ptr<SceneInfo> cSceneManager::MakeScene(int index, bool autoSize) const
{
    auto scene = std::make_unique<SceneInfo>();
    scene->index = index;
    BackgroundColour(scene->red, scene->green, scene->blue);
    scene->autoSize = autoSize;
    scene->width = shownWidth;
    scene->height = shownHeight;
    return scene;
}

void cSceneManager::AddScene()
{
    // The size is read before the scene is appended, so index and position agree: with three
    // scenes, the new one gets index 3 at position 3.
    scenes.push_back(MakeScene(static_cast<int>(scenes.size()), true));
}

void cSceneManager::SetCurrentScene(int index)
{
    lastClipboardKey = 0;
    EditorState::clipboardKeysArmed = true;
    keysToEngine = true;
    uiHasKeyboard = false;
    // The old scene's tree items must be removed before currentScene changes, since
    // GetCurrentScene would then return the new scene and the old items would stay listed.
    if (SceneInfo* previous = GetCurrentScene(); previous && sceneTree)
        for (const auto& entity : previous->entities)
            sceneTree->RemoveEntityItem(entity.get());
    currentScene = index;
    // Passes each entity's own visibility back unchanged and varies only the second argument, so
    // an entity the user has hidden remains hidden when its scene is shown again.
    for (const auto& scene : scenes)
        for (const auto& entity : scene->entities)
            entity->SetVisible(entity->IsVisible(), entity->GetSceneIndex() == index);
    if (SceneInfo* scene = GetCurrentScene()) {
        for (const auto& entity : scene->entities) {
            if (EditorState::progressDialog)
                EditorState::progressDialog->Advance("Adding entity to scene list " + wxString::FromUTF8(entity->GetName()));
            if (sceneTree)
                sceneTree->AddEntityItem(entity.get(), mediaList);
        }
        SetBackgroundColour(scene->red, scene->green, scene->blue);
    }
    ClearSelection();
    history.Clear();
}

void cSceneManager::DeleteScene(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= scenes.size())
        return;
    // The scenes after it move down, so the tree would go on listing a
    // scene that is no longer the current one: it is emptied, and filled
    // again when the caller shows a scene.
    if (SceneInfo* shown = GetCurrentScene(); shown && sceneTree)
        for (const auto& entity : shown->entities)
            sceneTree->RemoveEntityItem(entity.get());
    // The scene is moved out before the erase, so its entities outlive their slot in the list and
    // can still be passed to DestroyEntity one at a time.
    std::unique_ptr<SceneInfo> removed = std::move(scenes[static_cast<size_t>(index)]);
    scenes.erase(scenes.begin() + index);
    // Nothing can show the entities of a scene that is gone: they go too.
    for (auto& entity : removed->entities)
        DestroyEntity(std::move(entity));
    // Deleting position 1 of four scenes turns 2 into 1 and 3 into 2. The entities need the same
    // new number, because SetCurrentScene compares it with the index being shown.
    for (size_t i = 0; i < scenes.size(); ++i) {
        scenes[i]->index = static_cast<int>(i);
        for (const auto& entity : scenes[i]->entities)
            entity->SetSceneIndex(static_cast<int>(i));
    }
}

// A kind other than 0, 1 or 2 matches nothing and gives 0, as does having no current scene.
int cSceneManager::CountEntitiesOfKind(int kind) const
{
    const SceneInfo* scene = GetCurrentScene();
    if (!scene)
        return 0;
    int count = 0;
    for (const auto& entity : scene->entities) {
        const bool matches = (kind == 0 && dynamic_cast<const cEntitySprite*>(entity.get())) ||
                             (kind == 1 && dynamic_cast<const cEntityText*>(entity.get())) ||
                             (kind == 2 && dynamic_cast<const cEntityEditBox*>(entity.get()));
        count += matches ? 1 : 0;
    }
    return count;
}

// Compares addresses without reading through the given pointer. An entity waiting in the clipboard
// is in no scene and gives -1.
int cSceneManager::FindSceneOf(const cEntity* entity) const
{
    for (size_t i = 0; i < scenes.size(); ++i)
        for (const auto& held : scenes[i]->entities)
            if (held.get() == entity)
                return static_cast<int>(i);
    return -1;
}

// ---- entities ----

cEntity* cSceneManager::AddEntityToCurrentScene(std::unique_ptr<cEntity> entity)
{
    if (!entity)
        return nullptr;
    SceneInfo* target = nullptr;
    // Searches by the stored index, not by position, and makes a scene with that index when none
    // has it.
    for (const auto& scene : scenes)
        if (scene->index == currentScene) {
            target = scene.get();
            break;
        }
    if (!target) {
        scenes.push_back(MakeScene(currentScene, true));
        target = scenes.back().get();
    }
    target->entities.push_back(std::move(entity));
    // The pointer stays valid when the vector grows, because only the owning pointers move and not
    // the entity itself.
    return target->entities.back().get();
}

// Returns null when neither a scene nor the clipboard holds the entity; RemoveEntity relies on
// that to leave a foreign entity alone.
std::unique_ptr<cEntity> cSceneManager::TakeOwnership(cEntity* entity)
{
    std::unique_ptr<cEntity> owned;
    for (const auto& scene : scenes) {
        auto found = std::find_if(scene->entities.begin(), scene->entities.end(),
                                  [entity](const std::unique_ptr<cEntity>& held) { return held.get() == entity; });
        if (found != scene->entities.end()) {
            owned = std::move(*found);
            scene->entities.erase(found);
        }
    }
    if (!owned && cutEntity.get() == entity)
        owned = std::move(cutEntity);
    return owned;
}

// Accepts null, so callers can pass an empty clipboard slot. The entity is still whole while tree,
// selection and history let go of it; ClearSelection in particular may have to give a text its
// angle back, which must happen before its engine objects are deleted.
void cSceneManager::DestroyEntity(std::unique_ptr<cEntity> entity)
{
    if (!entity)
        return;
    cEntity* raw = entity.get();
    if (sceneTree)
        sceneTree->RemoveEntityItem(raw);
    if (copySource == raw)
        copySource = nullptr;
    if (std::find(selection.begin(), selection.end(), raw) != selection.end())
        ClearSelection();
    history.Forget(raw);
    raw->DeleteEngineObjects();
    entity.reset();
}

void cSceneManager::RemoveEntity(cEntity* entity, bool /*removeFromScenes*/)
{
    if (!entity)
        return;
    std::unique_ptr<cEntity> owned = TakeOwnership(entity);
    history.Clear();
    // An entity the manager does not hold is its owner's to destroy.
    if (owned)
        DestroyEntity(std::move(owned));
    ClearSelection();
}

void cSceneManager::ClearAll()
{
    // DestroyEntity leaves null pointers behind in the entity lists, so the scenes are cleared
    // right after and nothing may walk them in between.
    for (auto& scene : scenes)
        for (auto& entity : scene->entities)
            DestroyEntity(std::move(entity));
    scenes.clear();
    // The clipboard belongs to the project it was filled in.
    DestroyEntity(std::move(cutEntity));
    copySource = nullptr;
    clipboardFilled = false;
    ClearSelection();
    drag.emptyClick = false;
}

void cSceneManager::ClearDragFlags()
{
    // A text being sized gets its angle back while it is still selected.
    EndSizeDrags();
    drag.move = false;
    drag.resize = false;
    drag.rotate = false;
    drag.handleAtStart = GizmoHandle::kDisabled;
    drag.rotationMeasured = false;
}

void cSceneManager::ClearSelection()
{
    // Must come before the selection is emptied, because ending a size drag works on the entity
    // that is still selected.
    ClearDragFlags();
    selection.clear();
    selectionShown = false;
}

bool cSceneManager::PickEntityAt(cEntity* given)
{
    SceneInfo* scene = GetCurrentScene();
    if (!scene)
        return false;
    std::vector<cEntity*> hits;
    for (const auto& entity : scene->entities) {
        // A given entity skips the hit test, so it can be selected wherever the mouse is.
        if (given ? entity.get() == given
                  : entity->HitTest(static_cast<float>(mouseX), static_cast<float>(mouseY)))
            hits.push_back(entity.get());
    }
    if (hits.empty())
        return false;

    // Front-most depth first (depths compared as unsigned), then the
    // smallest of those, then the larger engine ID.
    std::vector<std::pair<unsigned, cEntity*>> byDepth;
    // The cast puts negative depths at the back: -1 becomes 4294967295 and sorts behind 5000.
    for (cEntity* hit : hits)
        byDepth.emplace_back(static_cast<unsigned>(hit->GetDepth()), hit);
    std::sort(byDepth.begin(), byDepth.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<float, cEntity*>> front;
    // Size here is width plus height, so at equal depth a 50 by 20 entity (70) wins over a 200 by
    // 100 one (300) and small things on top of large ones stay reachable.
    for (const auto& [depth, hit] : byDepth)
        if (depth == byDepth.front().first)
            front.emplace_back(hit->GetWidth() + hit->GetHeight(), hit);
    std::sort(front.begin(), front.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first < b.first;
        return a.second->GetEngineId() > b.second->GetEngineId();
    });
    cEntity* picked = front.front().second;

    // A resize or rotate still running (a right-button pick during it)
    // ends as on a release, before the selection moves on.
    if ((drag.resize || drag.rotate) && GetSelectedEntity()) {
        // Has to run while the old entity is selected and its remembered transform is intact; both
        // are replaced further down.
        EndSizeDrags();
        RecordTransformChange(*GetSelectedEntity());
    }
    ClearDragFlags();
    selection.assign(1, picked);
    kindName = picked->GetKindName();
    drag.grabPointX = mouseX;
    drag.grabPointY = mouseY;
    drag.grab = picked->GetBounds(mouseX, mouseY);
    // Distance from the entity's position to the mouse, cut to whole pixels: mouse 130 and
    // position 100.5 give 29.
    drag.snapOffsetX = static_cast<int>(static_cast<float>(mouseX) - picked->GetX());
    drag.snapOffsetY = static_cast<int>(static_cast<float>(mouseY) - picked->GetY());
    selectionShown = true;
    keysToEngine = true;
    uiHasKeyboard = false;
    // A locked entity is selected but starts no move, and the remembered transform is left as it
    // was.
    if (!picked->IsLocked()) {
        drag.move = true;
        RememberTransform(*picked);
        // Automatic layouts are edited in the base resolution only.
        if (!baseResolution && picked->GetAutoLayout(ProjectSettings::width, ProjectSettings::height))
            drag.move = false;
    }
    return true;
}

// One more than the largest depth in the scene, capped at 10000: 5000 gives 5001, and a scene
// without entities gives 1.
int cSceneManager::GetBackDepth() const
{
    int deepest = 0;
    if (const SceneInfo* scene = GetCurrentScene())
        for (const auto& entity : scene->entities)
            deepest = std::max(deepest, entity->GetDepth());
    return std::min(deepest + 1, 10000);
}

int cSceneManager::GetFrontDepth() const
{
    const SceneInfo* scene = GetCurrentScene();
    if (!scene || scene->entities.empty())
        return 999999;
    int front = scene->entities.front()->GetDepth();
    for (const auto& entity : scene->entities)
        front = std::min(front, entity->GetDepth());
    // Stops at zero, since a depth of -1 would count as the furthest back in PickEntityAt.
    return front > 0 ? front - 1 : front;
}

void cSceneManager::FitSelectionToScreen()
{
    cEntity* entity = GetSelectedEntity();
    if (!entity)
        return;
    entity->SetPosition(0, 0);
    entity->SetAngle(0);
    entity->SetSize(static_cast<float>(shownWidth), static_cast<float>(shownHeight));
}

void cSceneManager::RememberTransform(const cEntity& entity)
{
    drag.remembered = EntityTransform::Of(entity);
}

// Needs a RememberTransform for the same entity beforehand. Values are compared exactly, so a
// click without a change pushes nothing; otherwise the command receives the old values.
void cSceneManager::RecordTransformChange(cEntity& entity)
{
    const EntityTransform now = EntityTransform::Of(entity);
    const EntityTransform& was = drag.remembered;
    if (now.width == was.width && now.height == was.height && now.x == was.x && now.y == was.y &&
        now.angle == was.angle && now.depth == was.depth)
        return;
    history.Push(std::make_shared<EditorCommand>(&entity, was.x, was.y, was.width, was.height, was.angle, was.depth));
}

void cSceneManager::SetMousePosition(int x, int y)
{
    previousMouseX = mouseX;
    previousMouseY = mouseY;
    mouseX = x;
    mouseY = y;
    // Movement is previous minus current, so going right from 100 to 110 gives -10.
    movementX = previousMouseX - mouseX;
    movementY = previousMouseY - mouseY;
}

void cSceneManager::SetShownResolution(unsigned width, unsigned height)
{
    shownWidth = width;
    shownHeight = height;
}

// The visitor must not add or remove entities, as the lists are being iterated. A cut entity is
// not visited.
void cSceneManager::ForEachEntity(const std::function<void(cEntity&)>& visit) const
{
    for (const auto& scene : scenes)
        for (const auto& entity : scene->entities)
            visit(*entity);
}
