/*
 * Carries the scene view's calls to one cSceneManager and brings the answers back in the view's
 * terms. Most methods forward straight on; text passes through FromModel and ToModel, and calls on
 * an entity or scene record answer for a null handle here, before anything is dereferenced. The
 * frame and mouse-editing calls go through small templates that ask at compile time whether the
 * manager has its own editing frame. When it has none, ShowSceneFrame draws the scene unedited and
 * the other helpers give neutral answers. Engine commands issued for drawing here run inside
 * ContainEngineStop.
 */
#include "editor/SceneManagerAdapter.h"

#include "editor/EditorState.h"
#include "editor/project/ProjectFile.h"
#include "editor/project/ProjectSettings.h"
#include "editor/scene/EngineStop.h"
#include "editor/scene/EntityEditBox.h"
#include "editor/scene/EntityParticles.h"
#include "editor/scene/EntitySprite.h"
#include "editor/scene/EntityText.h"
#include "editor/scene/EntityVirtualButton.h"
#include "editor/scene/SceneList.h"
#include "editor/scene/SceneManager.h"
#include "engine/core/EngineCommands.h"

using E = EngineCommands;

namespace {

// The manager's frame with the mouse and keyboard editing (shortcuts,
// picking, drags, the gizmo), when the manager has one.
template <class Manager>
concept EditsInItsFrame = requires(Manager& manager, bool flag) {
    // All five calls have to compile for the concept to hold. A manager with only four of them
    // counts as having no editing frame, so the helpers below switch together and never mix the
    // manager's drag state with the plain frame.
    manager.DrawFrame(flag);
    manager.EndDrag();
    manager.GetHoveredHandle();
    manager.GetCursorDirection();
    manager.SetRightClickFlag(flag);
};

// Without the editing frame, a frame shows the scene as it stands: the
// scene's background, the clear colour of the resolution mode, the base
// layouts kept while the base is shown, then the engine's frame.
template <class Manager>
void ShowSceneFrame(Manager& manager, bool step)
{
    // With no project loaded there is no scene to prepare, so a grey box is drawn, the engine
    // steps, and the return keeps the code below from reading a current scene or the project's
    // base size.
    if (!GetProjectFile().IsLoaded()) {
        ContainEngineStop([] {
            E::ClearScreen();
            const std::uint32_t grey = E::MakeColor(128, 128, 128);
            E::DrawBox(-2000, -2000, 2000, 2000, grey, grey, grey, grey, 1);
            E::StepFrame();
        });
        return;
    }
    ContainEngineStop([&] {
        SceneInfo* scene = manager.GetCurrentScene();
        // The existence check comes before the colour call because the background sprite may not
        // have been made yet, or may be gone. The colour is set again on each such frame, so
        // changes to the scene record show without a separate notice.
        if (scene && E::GetSpriteExists(cSceneManager::kBackground))
            E::SetSpriteColor(cSceneManager::kBackground, scene->red, scene->green, scene->blue, 255);
        const float baseWidth = ProjectSettings::baseWidth;
        const float baseHeight = ProjectSettings::baseHeight;
        // Both sides have to match exactly. With a base of 1024 by 768, a shown size of 1024 by
        // 768 gives true, while 1024 by 767 gives false. Whole numbers of this size convert to
        // float without rounding, so the equality test is dependable.
        const bool base = float(manager.GetShownWidth()) == baseWidth && float(manager.GetShownHeight()) == baseHeight;
        // The flag is worked out again on each frame that gets here, so on this path a value given
        // through SetBaseResolution lasts only until the next frame.
        manager.SetBaseResolutionFlag(base);
        if (base)
            E::SetClearColor(151, 170, 204);
        else
            E::SetClearColor(128, 128, 128);
        // Only at the base resolution are the current positions and sizes the base layout. Copying
        // them at another size would overwrite the base with adapted values: an entity at x 100 in
        // the base and shown at x 200 elsewhere would come back at 200.
        if (scene && base)
            for (const auto& entity : scene->entities)
                entity->SetBaseLayout(entity->GetX(), entity->GetY(), entity->GetWidth(), entity->GetHeight(),
                                      baseWidth, baseHeight);
    });
    // The step comes last, so the engine's frame is drawn with the background colour, clear colour
    // and layouts set above. With step false these are still brought up to date, and the caller
    // steps the engine itself.
    if (step)
        ContainEngineStop([] { E::StepFrame(); });
}

// This and the helpers below are templates for a reason: if constexpr drops the untaken branch
// only when its condition depends on a template parameter. In an ordinary function both branches
// would have to compile, and a manager without DrawFrame would break the build.
template <class Manager>
void RunFrame(Manager& manager, bool step)
{
    if constexpr (EditsInItsFrame<Manager>)
        manager.DrawFrame(step);
    else
        ShowSceneFrame(manager, step);
}

template <class Manager>
void EndMouseDrag(Manager& manager)
{
    // Without an editing frame there is no drag in the manager to end, so a left button command
    // with both arguments 0 goes to the engine instead.
    if constexpr (EditsInItsFrame<Manager>)
        manager.EndDrag();
    else
        E::MouseLeftButton(0, 0);
}

template <class Manager>
int HoveredHandle(Manager& manager)
{
    // 99 is the seam's number for no handle. Returning 0 here could be taken for a real handle.
    if constexpr (EditsInItsFrame<Manager>)
        return manager.GetHoveredHandle();
    else
        return 99;
}

template <class Manager>
int CursorDirection(Manager& manager)
{
    // HoveredHandle reports no handle in the same case, so this 0 goes together with a 99.
    if constexpr (EditsInItsFrame<Manager>)
        return manager.GetCursorDirection();
    else
        return 0;
}

template <class Manager>
void ClearRightClickFlag(Manager& manager)
{
    // There is no else branch: a manager without the editing frame keeps no such flag, and the
    // call does nothing.
    if constexpr (EditsInItsFrame<Manager>)
        manager.SetRightClickFlag(false);
}

wxString FromModel(const std::string& text)
{
    // FromUTF8 gives an empty string when the bytes are not valid UTF-8, so a damaged name shows
    // as blank instead of as wrong characters.
    return wxString::FromUTF8(text);
}

std::string ToModel(const wxString& text)
{
    // utf8_string encodes as UTF-8 whatever the system locale is, which keeps names with accents
    // or other scripts intact in both directions.
    return text.utf8_string();
}

}  // namespace

// Tries each concrete class in turn and returns on the first match, so a class derived from one of
// these would get its parent's number unless it is tested earlier. A new kind needs a test here as
// well as a number in EntityKind.
int EntityKindOf(const cEntity* entity)
{
    if (dynamic_cast<const cEntitySprite*>(entity))
        return kEntitySprite;
    if (dynamic_cast<const cEntityText*>(entity))
        return kEntityText;
    if (dynamic_cast<const cEntityEditBox*>(entity))
        return kEntityEditBox;
    if (dynamic_cast<const cEntityVirtualButton*>(entity))
        return kEntityVirtualButton;
    if (dynamic_cast<const cEntityParticles*>(entity))
        return kEntityParticles;
    // Reached by a null pointer too, since dynamic_cast on null gives null, so callers need no
    // check of their own.
    return -1;
}

// Binds to the editor's shared manager for good: a reference member cannot be pointed elsewhere
// later.
cSceneManagerAdapter::cSceneManagerAdapter() : m_manager(GetSceneManager()) {}

cSceneManagerAdapter::cSceneManagerAdapter(cSceneManager& manager) : m_manager(manager) {}

// ---- engine start and the frame ----

void cSceneManagerAdapter::SetSceneList(cSceneList* list)
{
    m_manager.SetSceneList(list);
}

void cSceneManagerAdapter::SetMediaList(cMediaList* list)
{
    m_manager.SetMediaList(list);
}

void cSceneManagerAdapter::SetupEngineScene()
{
    m_manager.SetupEngineScene();
}

void cSceneManagerAdapter::DrawFrame(bool step)
{
    // The manager's type picks the path when this is compiled, so there is no test at run time.
    RunFrame(m_manager, step);
}

void cSceneManagerAdapter::EndDrag()
{
    EndMouseDrag(m_manager);
}

void cSceneManagerAdapter::Clear()
{
    m_manager.Clear();
}

// ---- scenes ----

unsigned cSceneManagerAdapter::GetSceneCount()
{
    return m_manager.GetSceneCount();
}

SceneInfo* cSceneManagerAdapter::GetCurrentScene()
{
    return m_manager.GetCurrentScene();
}

void cSceneManagerAdapter::AddScene()
{
    m_manager.AddScene();
}

void cSceneManagerAdapter::SetCurrentScene(int index)
{
    m_manager.SetCurrentScene(index);
}

SceneValues cSceneManagerAdapter::GetSceneValues(const SceneInfo* scene)
{
    SceneValues values;
    // No scene reads as the SceneValues defaults: autoSize true, with size and colour 0.
    if (!scene)
        return values;
    values.autoSize = scene->autoSize;
    values.width = scene->width;
    values.height = scene->height;
    values.red = scene->red;
    values.green = scene->green;
    values.blue = scene->blue;
    return values;
}

void cSceneManagerAdapter::SetSceneValues(SceneInfo* scene, const SceneValues& values)
{
    // A null scene is ignored, so what GetCurrentScene returned can be passed on unchecked.
    if (!scene)
        return;
    // The record is written before the background is coloured, because the engine call below reads
    // the colour back from the record. A scene that is not shown only has its record changed. The
    // size values are stored and nothing is laid out again here.
    scene->autoSize = values.autoSize;
    scene->width = values.width;
    scene->height = values.height;
    scene->red = values.red;
    scene->green = values.green;
    scene->blue = values.blue;
    // The shown scene's background takes its colour at once.
    if (scene == m_manager.GetCurrentScene() && E::GetSpriteExists(cSceneManager::kBackground))
        ContainEngineStop(
            [&] { E::SetSpriteColor(cSceneManager::kBackground, scene->red, scene->green, scene->blue, 255); });
}

// ---- the mouse ----

int cSceneManagerAdapter::GetMouseX()
{
    return m_manager.GetMouseX();
}

int cSceneManagerAdapter::GetMouseY()
{
    return m_manager.GetMouseY();
}

void cSceneManagerAdapter::SetMousePosition(int x, int y)
{
    m_manager.SetMousePosition(x, y);
}

// ---- resolution ----

unsigned cSceneManagerAdapter::GetShownWidth()
{
    return m_manager.GetShownWidth();
}

unsigned cSceneManagerAdapter::GetShownHeight()
{
    return m_manager.GetShownHeight();
}

void cSceneManagerAdapter::SetShownResolution(unsigned width, unsigned height)
{
    m_manager.SetShownResolution(width, height);
}

bool cSceneManagerAdapter::IsBaseResolution()
{
    return m_manager.IsBaseResolution();
}

void cSceneManagerAdapter::SetBaseResolution(bool base)
{
    m_manager.SetBaseResolutionFlag(base);
}

void cSceneManagerAdapter::FitBaseToView()
{
    m_manager.FitBaseToView();
}

void cSceneManagerAdapter::ApplyAutomaticLayouts()
{
    m_manager.ApplyAutomaticLayouts();
}

void cSceneManagerAdapter::RebaseLayouts()
{
    m_manager.RebaseLayouts();
}

// ---- selection and editing ----

bool cSceneManagerAdapter::IsSelectionShown()
{
    return m_manager.IsSelectionShown();
}

cEntity* cSceneManagerAdapter::GetSelectedEntity()
{
    return m_manager.GetSelectedEntity();
}

wxString cSceneManagerAdapter::GetSelectedKindName()
{
    return FromModel(m_manager.GetSelectedKindName());
}

int cSceneManagerAdapter::GetHoveredHandle()
{
    return HoveredHandle(m_manager);
}

int cSceneManagerAdapter::GetCursorDirection()
{
    return CursorDirection(m_manager);
}

void cSceneManagerAdapter::ClearRightClick()
{
    ClearRightClickFlag(m_manager);
}

bool cSceneManagerAdapter::PickEntityAt(cEntity* entity)
{
    // The pointer goes on as it is, null included; the next two calls differ because the manager
    // takes a reference there.
    return m_manager.PickEntityAt(entity);
}

void cSceneManagerAdapter::RememberTransform(cEntity* entity)
{
    // The manager takes the entity by reference, so null has to be stopped here, before the
    // dereference.
    if (entity)
        m_manager.RememberTransform(*entity);
}

void cSceneManagerAdapter::RecordTransformChange(cEntity* entity)
{
    if (entity)
        m_manager.RecordTransformChange(*entity);
}

int cSceneManagerAdapter::GetBackDepth()
{
    return m_manager.GetBackDepth();
}

int cSceneManagerAdapter::GetFrontDepth()
{
    return m_manager.GetFrontDepth();
}

void cSceneManagerAdapter::FitSelectionToScreen()
{
    m_manager.FitSelectionToScreen();
}

void cSceneManagerAdapter::RemoveEntity(cEntity* entity, bool fromScenes)
{
    m_manager.RemoveEntity(entity, fromScenes);
}

bool cSceneManagerAdapter::CanUndo()
{
    // Undo and redo state belongs to the manager's history; nothing is cached here, so the answer
    // is current at each call.
    return m_manager.GetHistory().CanUndo();
}

bool cSceneManagerAdapter::CanRedo()
{
    return m_manager.GetHistory().CanRedo();
}

// ---- clipboard ----

bool cSceneManagerAdapter::IsClipboardFilled()
{
    return m_manager.IsClipboardFilled();
}

void cSceneManagerAdapter::CopySelection()
{
    m_manager.CopySelection();
}

void cSceneManagerAdapter::Paste()
{
    m_manager.Paste();
}

void cSceneManagerAdapter::CloneDroppedEntity(std::uint32_t engineId, const wxString& payload, float x, float y)
{
    // The payload is text and is converted like a name, while the engine id and the position pass
    // unchanged.
    m_manager.CloneDroppedEntity(engineId, ToModel(payload), x, y);
}

// ---- creating entities ----

cEntity* cSceneManagerAdapter::CreateSpriteEntity(float x, float y, const wxString& mediaName)
{
    // The creating calls differ only in the manager's method; each returns the manager's pointer
    // as it came, so any null it gives reaches the caller.
    return m_manager.CreateSpriteEntity(x, y, ToModel(mediaName));
}

cEntity* cSceneManagerAdapter::CreateTextEntity(float x, float y, const wxString& text)
{
    return m_manager.CreateTextEntity(x, y, ToModel(text));
}

cEntity* cSceneManagerAdapter::CreateEditBoxEntity(float x, float y, const wxString& text)
{
    return m_manager.CreateEditBoxEntity(x, y, ToModel(text));
}

cEntity* cSceneManagerAdapter::CreateVirtualButtonEntity(float x, float y, const wxString& text)
{
    return m_manager.CreateVirtualButtonEntity(x, y, ToModel(text));
}

cEntity* cSceneManagerAdapter::CreateParticlesEntity(float x, float y, const wxString& text)
{
    return m_manager.CreateParticlesEntity(x, y, ToModel(text));
}

// ---- the entities ----

int cSceneManagerAdapter::GetKind(const cEntity* entity)
{
    return EntityKindOf(entity);
}

wxString cSceneManagerAdapter::GetKindName(const cEntity* entity)
{
    // The null test guards the call on the entity; an empty string stands for no entity.
    return entity ? FromModel(entity->GetKindName()) : wxString();
}

wxString cSceneManagerAdapter::GetName(const cEntity* entity)
{
    return entity ? FromModel(entity->GetName()) : wxString();
}

std::uint32_t cSceneManagerAdapter::GetEngineId(const cEntity* entity)
{
    return entity ? entity->GetEngineId() : 0;
}

bool cSceneManagerAdapter::IsLocked(const cEntity* entity)
{
    return entity && entity->IsLocked();
}

void cSceneManagerAdapter::SetLocked(cEntity* entity, bool locked)
{
    if (entity)
        entity->SetLocked(locked);
}

void cSceneManagerAdapter::ResetSize(cEntity* entity)
{
    if (entity)
        entity->ResetSize();
}

void cSceneManagerAdapter::SetAngle(cEntity* entity, float angle)
{
    if (entity)
        entity->SetAngle(angle);
}

int cSceneManagerAdapter::GetDepth(const cEntity* entity)
{
    // A null entity answers 0, which is also a possible depth or coordinate. Callers who must tell
    // the two apart have to test the pointer themselves.
    return entity ? entity->GetDepth() : 0;
}

void cSceneManagerAdapter::SetDepth(cEntity* entity, int depth)
{
    if (entity)
        entity->SetDepth(depth);
}

float cSceneManagerAdapter::GetX(const cEntity* entity)
{
    return entity ? entity->GetX() : 0;
}

float cSceneManagerAdapter::GetY(const cEntity* entity)
{
    return entity ? entity->GetY() : 0;
}

float cSceneManagerAdapter::GetWidth(const cEntity* entity)
{
    return entity ? entity->GetWidth() : 0;
}

float cSceneManagerAdapter::GetHeight(const cEntity* entity)
{
    return entity ? entity->GetHeight() : 0;
}

bool cSceneManagerAdapter::GetAutoLayout(const cEntity* entity, float width, float height)
{
    // Null answers true, unlike the other getters: with no entity there is no manual layout for
    // the resolution either.
    return !entity || entity->GetAutoLayout(width, height);
}

int cSceneManagerAdapter::GetAnimationCount(const cEntity* entity)
{
    // The cast gives null both for a null entity and for the other kinds, so one test covers both
    // and the count is 0.
    const auto* sprite = dynamic_cast<const cEntitySprite*>(entity);
    return sprite ? static_cast<int>(sprite->GetAnimationCount()) : 0;
}

wxString cSceneManagerAdapter::GetImageName(const cEntity* entity)
{
    return entity ? FromModel(entity->GetImageName()) : wxString();
}

wxString cSceneManagerAdapter::GetAtlasImageName(const cEntity* entity)
{
    // Only the sprite class is asked for an atlas image, hence the cast, whereas GetImageName
    // above asks the entity itself.
    const auto* sprite = dynamic_cast<const cEntitySprite*>(entity);
    return sprite ? FromModel(sprite->GetAtlasImageName()) : wxString();
}
