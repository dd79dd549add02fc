// The scene manager's clipboard: copy, cut, paste and cloning by drop.

#include <memory>

#include "editor/EditorState.h"
#include "editor/scene/EntityEditBox.h"
#include "editor/scene/EntityParticles.h"
#include "editor/scene/EntitySprite.h"
#include "editor/scene/EntityText.h"
#include "editor/scene/EntityVirtualButton.h"
#include "editor/scene/SceneManager.h"
#include "editor/scene/SceneTreeView.h"

// Only a pointer to the live entity is kept. Cloning waits until Paste, so edits made after the
// copy show up in what is pasted.
void cSceneManager::CopySelection()
{
    cEntity* selected = GetSelectedEntity();
    if (!selected)
        return;
    copySource = selected;
    // A cut entity the copy replaces is never pasted again.
    DestroyEntity(std::move(cutEntity));
    clipboardFilled = true;
}

void cSceneManager::CutSelection()
{
    cEntity* selected = GetSelectedEntity();
    if (!selected)
        return;
    std::unique_ptr<cEntity> taken;
    if (SceneInfo* scene = GetCurrentScene()) {
        for (auto it = scene->entities.begin(); it != scene->entities.end(); ++it)
            if (it->get() == selected) {
                taken = std::move(*it);
                scene->entities.erase(it);
                break;
            }
    }
    // Nothing has changed up to here if the entity was not in the current scene; the previously
    // cut entity is destroyed only once a new one is in hand.
    if (!taken)
        return;
    DestroyEntity(std::move(cutEntity));
    clipboardFilled = true;
    taken->SetVisible(false, false);
    if (sceneTree)
        sceneTree->RemoveEntityItem(taken.get());
    // Paste must find this entity through cutEntity, so that it lands at the mouse instead of
    // following the rule for copies from another scene.
    if (copySource == taken.get())
        copySource = nullptr;
    cutEntity = std::move(taken);
    ClearSelection();
}

// The source is cloned and not handed over, so a cut entity stays in the clipboard and can be
// pasted again.
void cSceneManager::Paste()
{
    cEntity* source = copySource ? copySource : cutEntity.get();
    if (!source)
        return;
    std::unique_ptr<cEntity> clone(source->Clone(currentScene, static_cast<float>(mouseX), static_cast<float>(mouseY)));
    if (!clone)
        return;
    // A copy pasted into another scene keeps its place.
    if (source == copySource && source->GetSceneIndex() != clone->GetSceneIndex())
        clone->SetPosition(source->GetX(), source->GetY());
    cEntity* added = AddEntityToCurrentScene(std::move(clone));
    // A cut source was hidden when it was taken, so the new entity is shown explicitly.
    added->SetVisible(true, true);
    selection.assign(1, added);
    kindName = added->GetKindName();
    selectionShown = true;
    // This selection did not come from a pick, so no grab point belongs to the new entity and a
    // running move must not carry it along.
    drag.move = false;
    if (sceneTree)
        sceneTree->AddEntityItem(added, mediaList);
}

// Both the engine ID and the phrase for the entity's kind must match; otherwise the drop does
// nothing.
void cSceneManager::CloneDroppedEntity(std::uint32_t engineId, const std::string& payload, float x, float y)
{
    SceneInfo* scene = GetCurrentScene();
    if (!scene)
        return;
    auto asks = [&payload](const char* phrase) { return payload.find(phrase) != std::string::npos; };
    for (const auto& held : scene->entities) {
        cEntity* entity = held.get();
        if (entity->GetEngineId() != engineId)
            continue;
        const bool matches = (dynamic_cast<cEntityText*>(entity) && asks("clone text")) ||
                             (dynamic_cast<cEntitySprite*>(entity) && asks("clone sprite")) ||
                             (dynamic_cast<cEntityEditBox*>(entity) && asks("clone edit box")) ||
                             (dynamic_cast<cEntityParticles*>(entity) && asks("clone particles")) ||
                             (dynamic_cast<cEntityVirtualButton*>(entity) && asks("clone virtual button"));
        if (!matches)
            continue;
        // Paste is reused by lending it this entity as copy source and the drop point as mouse
        // position; the user's own copy source is put back afterwards.
        cEntity* const before = copySource;
        copySource = entity;
        keysToEngine = true;
        mouseX = static_cast<int>(x);
        mouseY = static_cast<int>(y);
        Paste();
        copySource = before;
        // Leaving at once is required: Paste appended to the list this loop walks, which may have
        // moved its storage.
        return;
    }
}
