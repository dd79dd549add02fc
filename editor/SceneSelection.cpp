/*
 * Shows the scene manager's selected entity to the inspector's dialogs. GetFirstSelected attaches
 * the entity to one reused cSceneSelectedEntity, which in turn attaches its key lists when the
 * entity is an emitter. From there the dialogs read and write through these wrappers, which hold
 * plain pointers and copy no entity data. Requests that do not fit the entity's kind do nothing or
 * return null, and key reads outside the lists return 0.
 */
#include "editor/SceneSelection.h"

#include "editor/SceneManagerAdapter.h"
#include "editor/scene/EngineStop.h"
#include "editor/scene/EntityParticles.h"
#include "editor/scene/EntityVirtualButton.h"
#include "editor/scene/SceneManager.h"

namespace {

// Indices from the dialog are below the counts it read; one that is not
// reads as nothing.
bool Within(int index, unsigned count)
{
    // The sign is tested before the cast, since -1 as unsigned would become a huge number. With a
    // count of 3, index 2 passes while 3 and -1 fail.
    return index >= 0 && static_cast<unsigned>(index) < count;
}

}  // namespace

// ---- an emitter's keys ----

int cEntityParticleKeys::GetColourKeyCount() const
{
    // A count of 0 without an emitter is what protects the indexed getters: Within then fails for
    // every index, so they never reach the null pointer. The scale and force counts do the same.
    return m_particles ? static_cast<int>(m_particles->GetColourKeyCount()) : 0;
}

float cEntityParticleKeys::GetColourKeyTime(int i) const
{
    // The count is read anew for each access, so an index kept from before a key list was cleared
    // reads as 0.
    return Within(i, GetColourKeyCount()) ? m_particles->GetColourKeyTime(unsigned(i)) : 0;
}

int cEntityParticleKeys::GetColourKeyRed(int i) const
{
    return Within(i, GetColourKeyCount()) ? m_particles->GetColourKeyRed(unsigned(i)) : 0;
}

int cEntityParticleKeys::GetColourKeyGreen(int i) const
{
    return Within(i, GetColourKeyCount()) ? m_particles->GetColourKeyGreen(unsigned(i)) : 0;
}

int cEntityParticleKeys::GetColourKeyBlue(int i) const
{
    return Within(i, GetColourKeyCount()) ? m_particles->GetColourKeyBlue(unsigned(i)) : 0;
}

int cEntityParticleKeys::GetColourKeyAlpha(int i) const
{
    return Within(i, GetColourKeyCount()) ? m_particles->GetColourKeyAlpha(unsigned(i)) : 0;
}

void cEntityParticleKeys::ClearColourKeys()
{
    // Changes to the key lists run inside ContainEngineStop, while the reads call the entity
    // directly. Without an emitter the change is dropped.
    if (m_particles)
        ContainEngineStop([&] { m_particles->ClearColourKeys(); });
}

void cEntityParticleKeys::AddColourKey(float time, int red, int green, int blue, int alpha)
{
    // Nothing is checked or put in order here; time and colour reach the entity as the dialog gave
    // them.
    if (m_particles)
        ContainEngineStop([&] { m_particles->AddColourKey(time, red, green, blue, alpha); });
}

int cEntityParticleKeys::GetScaleKeyCount() const
{
    return m_particles ? static_cast<int>(m_particles->GetScaleKeyCount()) : 0;
}

float cEntityParticleKeys::GetScaleKeyTime(int i) const
{
    return Within(i, GetScaleKeyCount()) ? m_particles->GetScaleKeyTime(unsigned(i)) : 0;
}

float cEntityParticleKeys::GetScaleKeyScale(int i) const
{
    return Within(i, GetScaleKeyCount()) ? m_particles->GetScaleKeyScale(unsigned(i)) : 0;
}

void cEntityParticleKeys::ClearScaleKeys()
{
    if (m_particles)
        ContainEngineStop([&] { m_particles->ClearScaleKeys(); });
}

void cEntityParticleKeys::AddScaleKey(float time, float scale)
{
    if (m_particles)
        ContainEngineStop([&] { m_particles->AddScaleKey(time, scale); });
}

int cEntityParticleKeys::GetForceCount() const
{
    // Forces are counted apart from colour and scale keys, so an index is good only for the list
    // whose count it was checked against.
    return m_particles ? static_cast<int>(m_particles->GetForceCount()) : 0;
}

float cEntityParticleKeys::GetForceStartTime(int i) const
{
    return Within(i, GetForceCount()) ? m_particles->GetForceStartTime(unsigned(i)) : 0;
}

float cEntityParticleKeys::GetForceEndTime(int i) const
{
    return Within(i, GetForceCount()) ? m_particles->GetForceEndTime(unsigned(i)) : 0;
}

float cEntityParticleKeys::GetForceX(int i) const
{
    return Within(i, GetForceCount()) ? m_particles->GetForceX(unsigned(i)) : 0;
}

float cEntityParticleKeys::GetForceY(int i) const
{
    return Within(i, GetForceCount()) ? m_particles->GetForceY(unsigned(i)) : 0;
}

void cEntityParticleKeys::ClearForces()
{
    if (m_particles)
        ContainEngineStop([&] { m_particles->ClearForces(); });
}

void cEntityParticleKeys::AddForce(float startTime, float endTime, float x, float y)
{
    if (m_particles)
        ContainEngineStop([&] { m_particles->AddForce(startTime, endTime, x, y); });
}

// ---- the first selected entity ----

void cSceneSelectedEntity::Attach(cEntity* entity)
{
    m_entity = entity;
    // The cast gives null for other kinds, so going from an emitter to a sprite also clears the
    // emitter from the key lists instead of leaving them on the old one.
    m_keys.Attach(dynamic_cast<cEntityParticles*>(entity));
}

cSelectedEntity::Kind cSceneSelectedEntity::GetKind() const
{
    // The kind numbers become the inspector's own enum. The default takes in sprites and also -1,
    // so a wrapper with nothing attached reports a sprite.
    switch (EntityKindOf(m_entity)) {
    case kEntityText:
        return Kind::kText;
    case kEntityEditBox:
        return Kind::kEditBox;
    case kEntityVirtualButton:
        return Kind::kVirtualButton;
    case kEntityParticles:
        return Kind::kParticles;
    default:
        return Kind::kSprite;
    }
}

cParticleKeyLists* cSceneSelectedEntity::GetParticleKeys()
{
    // Uses the same cast as Attach, so the lists are handed out only when they have an emitter
    // behind them; null tells the caller there are no keys to edit.
    return dynamic_cast<cEntityParticles*>(m_entity) ? &m_keys : nullptr;
}

void cSceneSelectedEntity::SetImage(const wxString& image)
{
    // Takes effect on emitters only; for other kinds the call is ignored.
    if (auto* particles = dynamic_cast<cEntityParticles*>(m_entity))
        ContainEngineStop([&] { particles->SetImage(image.utf8_string()); });
}

void cSceneSelectedEntity::SetImageUp(const wxString& image)
{
    // Only virtual buttons have separate up and down images, so the cast filters out the other
    // kinds here and in SetImageDown.
    if (auto* button = dynamic_cast<cEntityVirtualButton*>(m_entity))
        ContainEngineStop([&] { button->SetImageUp(image.utf8_string()); });
}

void cSceneSelectedEntity::SetImageDown(const wxString& image)
{
    if (auto* button = dynamic_cast<cEntityVirtualButton*>(m_entity))
        button->SetImageDown(image.utf8_string());
}

// ---- the selection ----

cSceneSelection::cSceneSelection() : m_manager(GetSceneManager()) {}

// The manager is held by reference and has to outlive the selection.
cSceneSelection::cSceneSelection(cSceneManager& manager) : m_manager(manager) {}

bool cSceneSelection::HasEntitiesToEdit() const
{
    const SceneInfo* scene = m_manager.GetCurrentScene();
    // The scene is tested first because the current index may name none. It asks whether the scene
    // has entities at all, not whether one is selected.
    return scene && !scene->entities.empty();
}

cSelectedEntity* cSceneSelection::GetFirstSelected()
{
    cEntity* first = m_manager.GetSelectedEntity();
    if (!first)
        return nullptr;
    // The same member is attached again on each call, so a pointer returned earlier now shows the
    // new entity. Callers should not keep it to compare two selections.
    m_first.Attach(first);
    return &m_first;
}

cMediaList* cSceneSelection::GetMediaTree()
{
    return m_manager.GetMediaList();
}
