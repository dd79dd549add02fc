/*
 * Keeps scenes of engine sprites in memory and serves the editor's requests to create, pick, copy,
 * lay out and draw them. Creation and pasting end in Adopt, which names the entity and stores it
 * in the current scene; later calls find it again by its handle through FindEntity. Position,
 * size, angle and depth live in the engine sprite and are read back from there, while kind, name,
 * lock and base layout live in Entity. SetupEngineScene makes the background sprite that the other
 * methods recolour and resize. FitBaseToView has to run before ApplyAutomaticLayouts, which uses
 * the scale and margins it stores.
 */
#include "editor/SceneStandIn.h"

#include <algorithm>
#include <cmath>

#include <wx/filefn.h>

#include "editor/EditorState.h"
#include "editor/project/ProjectSettings.h"
#include "editor/scene/SceneList.h"
#include "engine/core/EngineCommands.h"

using E = EngineCommands;

namespace {

// One id serves both the background's image and its sprite. Other methods test that the sprite
// exists before touching it, so they also work before SetupEngineScene has run.
constexpr std::uint32_t kBackground = 1;

// Indexed by Entity::kind, so the order must follow the kind values. Adopt clamps the kind to
// 0..4, which keeps the index inside these five names.
const char* const kKindNames[] = {"Sprites", "Text", "Edit Box", "Virtual Button", "Particles"};

// Builds the default name from a counter per kind, raised before use: a counter at 0 gives "sprite
// 1". The counters live in EditorState and nothing here lowers them, so removing an entity does
// not free its number.
wxString NextName(int kind)
{
    switch (kind) {
    case kEntityText:
        return wxString::Format("text %i", ++EditorState::textCounter);
    case kEntityEditBox:
        return wxString::Format("edit box %i", ++EditorState::editBoxCounter);
    case kEntityVirtualButton:
        return wxString::Format("virtual button %i", ++EditorState::virtualButtonCounter);
    case kEntityParticles:
        return wxString::Format("particles %i", ++EditorState::particlesCounter);
    default:
        return wxString::Format("sprite %i", ++EditorState::spriteCounter);
    }
}

}  // namespace

// One entity of a scene. Its heap address doubles as the handle given to callers, so the object
// must stay where it is for as long as it exists.
struct cSceneStandIn::Entity {
    int kind = kEntitySprite;
    wxString name;
    // The engine sprite behind this entity. Clear and RemoveEntity delete it explicitly, as
    // destroying the Entity does not.
    std::uint32_t spriteId = 0;
    wxString imageName;
    bool locked = false;
    // The position and size last taken in the base resolution.
    bool hasBase = false;
    // Stored together with the resolution they were taken in, so that a position can later be
    // turned into a fraction of that resolution.
    float baseX = 0, baseY = 0, baseWidth = 0, baseHeight = 0;
    float baseResolutionWidth = 0, baseResolutionHeight = 0;
};

// Holds its entities through unique_ptr: when the vector grows, only the pointers move, and
// handles, m_selected and m_copySource stay valid.
struct cSceneStandIn::Scene {
    SceneValues values;
    std::vector<std::unique_ptr<Entity>> entities;
};

// The entities and scenes travel through the interface as the manager's
// handle types; only this model turns them back, after checking that the
// handle names one of its own.
namespace {

// Changes only the pointer's type. The result is a token to compare or pass back and must not be
// dereferenced as a Handle. A null pointer stays null, which lets GetCurrentScene report that
// there is no scene.
template <class Handle, class Own>
Handle* AsHandle(Own* own)
{
    return reinterpret_cast<Handle*>(own);
}

}  // namespace

cSceneStandIn::cSceneStandIn()
    : m_shownWidth(static_cast<unsigned>(ProjectSettings::width)),
      m_shownHeight(static_cast<unsigned>(ProjectSettings::height))
{
}

// Defaulted here and not in the header, because destroying the unique_ptr members needs the
// complete Scene and Entity types.
cSceneStandIn::~cSceneStandIn() = default;

// Returns null when the index lies outside the list, as it does before the first AddScene, after
// Clear, or when SetCurrentScene was given an index without a scene. Callers have to test for it.
cSceneStandIn::Scene* cSceneStandIn::CurrentScene()
{
    if (m_currentScene < 0 || size_t(m_currentScene) >= m_scenes.size())
        return nullptr;
    return m_scenes[size_t(m_currentScene)].get();
}

// Searches every scene, not just the current one, and compares addresses without reading through
// the handle. A foreign or already removed handle can therefore be passed in; when nothing matches
// the result is null.
cSceneStandIn::Entity* cSceneStandIn::FindEntity(const cEntity* handle)
{
    if (!handle)
        return nullptr;
    for (auto& scene : m_scenes)
        for (auto& entity : scene->entities)
            if (AsHandle<const cEntity>(entity.get()) == handle)
                return entity.get();
    return nullptr;
}

// Rebuilds one shared list on each call. The returned reference shows new contents after the next
// call, and the list is not updated when entities are added or removed in between.
const std::vector<cEntity*>& cSceneStandIn::CurrentEntities()
{
    m_currentHandles.clear();
    if (Scene* scene = CurrentScene())
        for (auto& entity : scene->entities)
            m_currentHandles.push_back(AsHandle<cEntity>(entity.get()));
    return m_currentHandles;
}

void cSceneStandIn::SetupEngineScene()
{
    E::SetVirtualResolution(int(m_shownWidth), int(m_shownHeight));
    E::SetClearColor(128, 128, 128);
    E::SetSyncRate(0, 0);
    E::SetScissor(0, 0, 0, 0);
    E::SetErrorReportMode(1);
    E::SetPrintColor(0, 0, 0);
    E::SetTrueTypeDefaultFonts(1);
    E::SetErrorReportMode(2);
    // The image must exist before the sprite that is created from it.
    E::CreateColorImage(kBackground, 255, 255, 255, 255);
    E::CreateSprite(kBackground, kBackground);
    E::SetSpriteSize(kBackground, float(m_shownWidth), float(m_shownHeight));
    // Smaller depths lie nearer the front. 10000 is also the upper limit in SetDepth and
    // GetBackDepth, so no entity is sent behind the background by them.
    E::SetSpriteDepth(kBackground, 10000);
    E::SetSpriteColor(kBackground, 255, 255, 255, 255);
}

// A left press picks what is under the mouse, and a press on empty space drops the selection. A
// right press on empty space keeps the selection, so the right click still counts for the entity
// selected before.
void cSceneStandIn::HandleMouse()
{
    if (E::GetRawMouseLeftPressed() && !PickEntityAt(nullptr))
        ClearSelection();
    if (E::GetRawMouseRightPressed()) {
        PickEntityAt(nullptr);
        if (m_selectionShown)
            m_rightClick = true;
    }
}

// Handles input first, then colours, base layouts, grid and border, and presents the frame only if
// step is true. With step false the caller has to step the engine itself.
void cSceneStandIn::DrawFrame(bool step)
{
    // Without scenes there is nothing to pick or lay out, so a plain grey screen is shown. This
    // path steps the frame even when step is false.
    if (m_scenes.empty()) {
        const std::uint32_t grey = E::MakeColor(128, 128, 128);
        E::ClearScreen();
        E::DrawBox(-2000, -2000, 2000, 2000, grey, grey, grey, grey, 1);
        E::StepFrame();
        return;
    }
    HandleMouse();
    Scene* scene = CurrentScene();
    if (scene && E::GetSpriteExists(kBackground))
        E::SetSpriteColor(kBackground, scene->values.red, scene->values.green, scene->values.blue, 255);
    // While the shown resolution equals the base, every frame stores the sprites' present geometry
    // as their base layout, so edits made there are kept without further calls. For the same
    // reason, sprites laid out for another resolution must be laid out again before the first
    // frame after a switch back, or their scaled geometry would be stored as the base.
    if (float(m_shownWidth) == ProjectSettings::baseWidth && float(m_shownHeight) == ProjectSettings::baseHeight) {
        m_baseResolution = true;
        E::SetClearColor(151, 170, 204);
        if (scene) {
            for (auto& entity : scene->entities) {
                entity->hasBase = true;
                entity->baseX = E::GetSpriteX(entity->spriteId);
                entity->baseY = E::GetSpriteY(entity->spriteId);
                entity->baseWidth = E::GetSpriteWidth(entity->spriteId);
                entity->baseHeight = E::GetSpriteHeight(entity->spriteId);
                entity->baseResolutionWidth = ProjectSettings::baseWidth;
                entity->baseResolutionHeight = ProjectSettings::baseHeight;
            }
        }
    } else {
        // At other resolutions the stored base layouts are left alone, so moving a sprite here
        // does not change its base.
        m_baseResolution = false;
        E::SetClearColor(128, 128, 128);
    }
    DrawGrid();
    DrawBorder();
    if (step)
        E::StepFrame();
}

// Draws in screen coordinates: the scene's origin is converted once, and sizes are multiplied by
// the view zoom. A scene with autoSize uses the project's size, others use their own.
void cSceneStandIn::DrawGrid()
{
    Scene* scene = CurrentScene();
    if (!ProjectSettings::gridVisible || !scene)
        return;
    const std::uint32_t colour =
        E::MakeColor(ProjectSettings::gridRed, ProjectSettings::gridGreen, ProjectSettings::gridBlue);
    const float width = scene->values.autoSize ? ProjectSettings::width : float(scene->values.width);
    const float height = scene->values.autoSize ? ProjectSettings::height : float(scene->values.height);
    const float zoom = E::GetViewZoom();
    const float x0 = E::WorldToScreenX(0);
    const float y0 = E::WorldToScreenY(0);
    const float x1 = x0 + float(static_cast<unsigned>(width * zoom));
    const float y1 = y0 + float(static_cast<unsigned>(height * zoom));
    const float stepX = ProjectSettings::gridWidth * zoom;
    const float stepY = ProjectSettings::gridHeight * zoom;
    // A step of zero would divide by zero below and leave no valid line count.
    if (stepX <= 0 || stepY <= 0)
        return;
    // Rounded up so that a partly filled last cell still gets its line. At zoom 1, a width of 1024
    // and a step of 100 give ceil(10.24) = 11 lines, at 0 to 1000 with no origin offset. A width
    // of 1000 gives 10, the last at 900.
    const auto columns = static_cast<unsigned>(std::ceil((x1 - x0) / stepX));
    const auto rows = static_cast<unsigned>(std::ceil((y1 - y0) / stepY));
    const float left = x0 + ProjectSettings::gridOriginX * zoom;
    const float top = y0 + ProjectSettings::gridOriginY * zoom;
    float x = left;
    for (unsigned i = 0; i < columns; ++i, x += stepX)
        E::DrawLine(x, top, x, y1, colour, colour);
    float y = top;
    for (unsigned i = 0; i < rows; ++i, y += stepY)
        E::DrawLine(left, y, x1, y, colour, colour);
}

// Outlines the project's size, whatever size the scene itself has. The lengths are cut to whole
// pixels as in DrawGrid, so both end on the same pixel when the scene uses autoSize.
void cSceneStandIn::DrawBorder()
{
    const std::uint32_t colour = E::MakeColor(255, 0, 255);
    const float zoom = E::GetViewZoom();
    const float x0 = E::WorldToScreenX(0);
    const float y0 = E::WorldToScreenY(0);
    const float x1 = x0 + float(static_cast<unsigned>(ProjectSettings::width * zoom));
    const float y1 = y0 + float(static_cast<unsigned>(ProjectSettings::height * zoom));
    E::DrawLine(x0, y0, x1, y0, colour, colour);
    E::DrawLine(x0, y1, x1, y1, colour, colour);
    E::DrawLine(x0, y0, x0, y1, colour, colour);
    E::DrawLine(x1, y0, x1, y1, colour, colour);
}

void cSceneStandIn::EndDrag()
{
    m_movementX = 0;
    m_movementY = 0;
    E::MouseLeftButton(0, 0);
}

// Takes the items out of the scene list while the entities still exist, then deletes the sprites,
// then frees the entities. The pointers into them are reset as well, since they would dangle. The
// current index is kept, and Adopt later adds scenes until that index is valid again.
void cSceneStandIn::Clear()
{
    for (auto& scene : m_scenes) {
        for (auto& entity : scene->entities) {
            if (m_sceneList)
                m_sceneList->RemoveEntityItem(AsHandle<cEntity>(entity.get()));
            if (E::GetSpriteExists(entity->spriteId))
                E::DeleteSprite(entity->spriteId);
        }
    }
    m_scenes.clear();
    m_currentHandles.clear();
    m_copySource = nullptr;
    m_clipboardFilled = false;
    ClearSelection();
}

SceneInfo* cSceneStandIn::GetCurrentScene()
{
    return AsHandle<SceneInfo>(CurrentScene());
}

// Appends a scene without making it current. It inherits the background colour on show; the stored
// width and height matter only once autoSize is switched off.
void cSceneStandIn::AddScene()
{
    auto scene = std::make_unique<Scene>();
    if (E::GetSpriteExists(kBackground)) {
        scene->values.red = E::GetSpriteColorRed(kBackground);
        scene->values.green = E::GetSpriteColorGreen(kBackground);
        scene->values.blue = E::GetSpriteColorBlue(kBackground);
    }
    scene->values.autoSize = true;
    scene->values.width = m_shownWidth;
    scene->values.height = m_shownHeight;
    m_scenes.push_back(std::move(scene));
}

// Moves the scene list from the old scene to the new one and shows only the new scene's sprites.
// An index without a scene hides them all and leaves the list without entries.
void cSceneStandIn::SetCurrentScene(int index)
{
    keysToEngine = true;
    uiHasKeyboard = false;
    // This has to come before the index changes, because CurrentScene reads m_currentScene to find
    // the old scene.
    if (Scene* old = CurrentScene(); old && m_sceneList)
        for (auto& entity : old->entities)
            m_sceneList->RemoveEntityItem(AsHandle<cEntity>(entity.get()));
    m_currentScene = index;
    for (size_t i = 0; i < m_scenes.size(); ++i)
        for (auto& entity : m_scenes[i]->entities)
            E::SetSpriteVisible(entity->spriteId, int(i) == index ? 1 : 0);
    if (Scene* scene = CurrentScene()) {
        if (m_sceneList)
            for (auto& entity : scene->entities)
                m_sceneList->AddEntityItem(AsHandle<cEntity>(entity.get()), m_mediaList);
        if (E::GetSpriteExists(kBackground))
            E::SetSpriteColor(kBackground, scene->values.red, scene->values.green, scene->values.blue, 255);
    }
    // The selected entity may belong to the scene just left, whose sprites are now hidden.
    ClearSelection();
}

// A handle that names none of the scenes, null included, gets default values.
SceneValues cSceneStandIn::GetSceneValues(const SceneInfo* scene)
{
    for (auto& own : m_scenes)
        if (AsHandle<const SceneInfo>(own.get()) == scene)
            return own->values;
    return SceneValues();
}

// Only stores the values. The colour reaches the background in the next DrawFrame, a fixed size in
// the next FitBaseToView.
void cSceneStandIn::SetSceneValues(SceneInfo* scene, const SceneValues& values)
{
    for (auto& own : m_scenes)
        if (AsHandle<SceneInfo>(own.get()) == scene)
            own->values = values;
}

void cSceneStandIn::SetMousePosition(int x, int y)
{
    m_mouseX = x;
    m_mouseY = y;
}

void cSceneStandIn::SetPreviousMousePosition(int x, int y)
{
    m_previousX = x;
    m_previousY = y;
}

void cSceneStandIn::SetMouseMovement(int x, int y)
{
    m_movementX = x;
    m_movementY = y;
}

// Records the size only. The sprites follow when FitBaseToView and then ApplyAutomaticLayouts are
// called.
void cSceneStandIn::SetShownResolution(unsigned width, unsigned height)
{
    m_shownWidth = width;
    m_shownHeight = height;
}

// Finds the largest scale at which the whole base resolution fits the virtual one, and centres it.
// A base of 1000x500 in a view of 800x600 gives scale 0.8, a fitted size of 800x400 and margins of
// 0 and 100.
void cSceneStandIn::FitBaseToView()
{
    const bool background = E::GetSpriteExists(kBackground) != 0;
    if (background) {
        E::SetSpritePosition(kBackground, 0, 0);
        E::SetSpriteSize(kBackground, float(m_shownWidth), float(m_shownHeight));
    }
    const float targetWidth = float(E::GetVirtualWidth());
    const float targetHeight = float(E::GetVirtualHeight());
    // Before a project names its base, the view itself is the base.
    const float baseWidth = ProjectSettings::baseWidth > 0 ? ProjectSettings::baseWidth : targetWidth;
    const float baseHeight = ProjectSettings::baseHeight > 0 ? ProjectSettings::baseHeight : targetHeight;
    m_fitBaseWidth = baseWidth;
    m_fitBaseHeight = baseHeight;
    // Fits the width first and falls back to the height if that overflows. For a base of 500x1000
    // in 800x600, 1.6 would need a height of 1600, so the scale becomes 0.6 and the side margins
    // 250.
    float scale = targetWidth / baseWidth;
    if (scale * baseHeight > targetHeight)
        scale = targetHeight / baseHeight;
    m_fittedWidth = scale * baseWidth;
    m_fittedHeight = scale * baseHeight;
    m_marginX = (targetWidth - m_fittedWidth) / 2;
    m_marginY = (targetHeight - m_fittedHeight) / 2;
    // A scene with a fixed size overrides the full-view background set above, scaled like the
    // entities.
    Scene* scene = CurrentScene();
    if (background && scene && !scene->values.autoSize)
        E::SetSpriteSize(kBackground, float(scene->values.width) * scale, float(scene->values.height) * scale);
}

// Computes each sprite's geometry from its base layout and not from where it stands now, so
// repeated calls do not add up rounding or scaling. Entities without a base layout stay as they
// are.
void cSceneStandIn::ApplyAutomaticLayouts()
{
    Scene* scene = CurrentScene();
    // The fit base stays 0 until FitBaseToView has run, and the division below needs it.
    if (!scene || m_fitBaseWidth <= 0)
        return;
    const float k = m_fittedWidth / m_fitBaseWidth;
    for (auto& entity : scene->entities) {
        if (!entity->hasBase || entity->baseResolutionWidth <= 0 || entity->baseResolutionHeight <= 0)
            continue;
        // Size takes the scale directly, while position goes through the fraction of the base
        // resolution plus the margin. With a base of 1000x500 shown in 800x600, a sprite at
        // 250,100 with width 100 gets width 80 and lands at 200,180.
        E::SetSpriteSize(entity->spriteId, entity->baseWidth * k, entity->baseHeight * k);
        E::SetSpritePosition(entity->spriteId,
                             entity->baseX / entity->baseResolutionWidth * m_fittedWidth + m_marginX,
                             entity->baseY / entity->baseResolutionHeight * m_fittedHeight + m_marginY);
    }
}

void cSceneStandIn::RebaseLayouts()
{
    // The entities keep where they stand now: that becomes their layout in
    // the new base, from which every other resolution is laid out.
    FitBaseToView();
    if (Scene* scene = CurrentScene()) {
        for (auto& entity : scene->entities) {
            entity->hasBase = true;
            entity->baseX = E::GetSpriteX(entity->spriteId);
            entity->baseY = E::GetSpriteY(entity->spriteId);
            entity->baseWidth = E::GetSpriteWidth(entity->spriteId);
            entity->baseHeight = E::GetSpriteHeight(entity->spriteId);
            entity->baseResolutionWidth = ProjectSettings::baseWidth;
            entity->baseResolutionHeight = ProjectSettings::baseHeight;
        }
    }
    // If the view has the size of the new base, the scale is 1 and the margins are 0, so this
    // leaves the sprites where they stood.
    ApplyAutomaticLayouts();
}

cEntity* cSceneStandIn::GetSelectedEntity()
{
    return m_selected ? AsHandle<cEntity>(m_selected) : nullptr;
}

void cSceneStandIn::ClearSelection()
{
    m_selected = nullptr;
    m_selectionShown = false;
}

// Selects the given entity, or with null the one under the mouse. Only the current scene is
// searched, and a miss returns false with the old selection untouched.
bool cSceneStandIn::PickEntityAt(cEntity* handle)
{
    Scene* scene = CurrentScene();
    if (!scene)
        return false;
    std::vector<Entity*> hits;
    for (auto& entity : scene->entities) {
        const bool hit = handle ? AsHandle<cEntity>(entity.get()) == handle
                                : E::GetSpriteHitTest(entity->spriteId, float(m_mouseX), float(m_mouseY)) != 0;
        if (hit)
            hits.push_back(entity.get());
    }
    if (hits.empty())
        return false;
    // The unsigned cast makes a negative depth rank last, not first.
    auto depth = [](const Entity* e) { return static_cast<unsigned>(E::GetSpriteDepth(e->spriteId)); };
    std::sort(hits.begin(), hits.end(), [&](const Entity* a, const Entity* b) { return depth(a) < depth(b); });
    const unsigned front = depth(hits.front());
    hits.erase(std::remove_if(hits.begin(), hits.end(), [&](const Entity* e) { return depth(e) != front; }),
               hits.end());
    // Among sprites at the same front depth the smallest wins, so a small one on top of a large
    // one can still be picked. Of a 200x100 and a 20x30 sprite at one depth, the sums 300 and 50
    // select the second. Equal sums go to the higher sprite id.
    auto size = [](const Entity* e) { return E::GetSpriteWidth(e->spriteId) + E::GetSpriteHeight(e->spriteId); };
    std::sort(hits.begin(), hits.end(), [&](const Entity* a, const Entity* b) {
        if (size(a) != size(b))
            return size(a) < size(b);
        return a->spriteId > b->spriteId;
    });
    m_selected = hits.front();
    m_kindName = kKindNames[m_selected->kind];
    m_selectionShown = true;
    keysToEngine = true;
    uiHasKeyboard = false;
    return true;
}

// One step behind the deepest entity: a largest depth of 5000 gives 5001. An empty scene gives 1,
// and the result stops at 10000.
int cSceneStandIn::GetBackDepth()
{
    int largest = 0;
    if (Scene* scene = CurrentScene())
        for (auto& entity : scene->entities)
            largest = std::max(largest, E::GetSpriteDepth(entity->spriteId));
    return std::min(largest + 1, 10000);
}

// One step before the nearest entity: 5000 gives 4999, and 0 stays 0. Without entities it returns
// 999999, which SetDepth would cut to 10000.
int cSceneStandIn::GetFrontDepth()
{
    Scene* scene = CurrentScene();
    if (!scene || scene->entities.empty())
        return 999999;
    int smallest = E::GetSpriteDepth(scene->entities.front()->spriteId);
    for (auto& entity : scene->entities)
        smallest = std::min(smallest, E::GetSpriteDepth(entity->spriteId));
    return smallest > 0 ? smallest - 1 : smallest;
}

void cSceneStandIn::FitSelectionToScreen()
{
    if (!m_selected)
        return;
    E::SetSpritePosition(m_selected->spriteId, 0, 0);
    E::SetSpriteAngle(m_selected->spriteId, 0);
    E::SetSpriteSize(m_selected->spriteId, float(m_shownWidth), float(m_shownHeight));
}

// Removes the entity with its sprite, and its image if no other entity uses it. Everything that
// points to the entity is reset before it is freed at the end; an unknown handle changes nothing.
void cSceneStandIn::RemoveEntity(cEntity* handle, bool fromScenes)
{
    Entity* entity = FindEntity(handle);
    if (!entity)
        return;
    if (m_sceneList)
        m_sceneList->RemoveEntityItem(handle);
    // A later Paste finds no source and does nothing.
    if (m_copySource == entity)
        m_copySource = nullptr;
    // Copied out because the image id can only be asked for while the sprite still exists.
    const std::uint32_t sprite = entity->spriteId;
    if (E::GetSpriteExists(sprite)) {
        const std::uint32_t image = E::GetSpriteImageID(sprite);
        E::DeleteSprite(sprite);
        // The image goes with the last sprite that shows it (clones share it).
        bool shared = false;
        for (auto& scene : m_scenes)
            for (auto& other : scene->entities)
                if (other.get() != entity && E::GetSpriteExists(other->spriteId) &&
                    E::GetSpriteImageID(other->spriteId) == image)
                    shared = true;
        if (image != 0 && !shared && E::GetImageExists(image))
            E::DeleteImage(image);
    }
    ClearSelection();
    // Entities live only in their scene here, so they leave it either way.
    (void)fromScenes;
    for (auto& scene : m_scenes) {
        auto& list = scene->entities;
        list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& e) { return e.get() == entity; }),
                   list.end());
    }
}

// Remembers the entity itself, not a snapshot: Paste clones the sprite as it is at that moment.
// The source survives a scene change, so it can be pasted into another scene.
void cSceneStandIn::CopySelection()
{
    if (!m_selected)
        return;
    m_copySource = m_selected;
    m_clipboardFilled = true;
}

// Clones the source's sprite at the mouse position into the current scene, selects the clone and
// lists it. The clone starts without a base layout until a frame is drawn in the base resolution
// or RebaseLayouts runs.
void cSceneStandIn::Paste()
{
    if (!m_copySource || !CurrentScene())
        return;
    const std::uint32_t clone = E::CloneSprite(m_copySource->spriteId);
    E::SetSpritePosition(clone, float(m_mouseX), float(m_mouseY));
    // The source may belong to a scene whose sprites are hidden.
    E::SetSpriteVisible(clone, 1);
    cEntity* handle = Adopt(clone, m_copySource->kind, m_copySource->imageName);
    m_selected = FindEntity(handle);
    m_selectionShown = true;
    if (m_sceneList)
        m_sceneList->AddEntityItem(handle, m_mediaList);
}

// Reuses Paste for a drag and drop: both the sprite id and the phrase for the entity's kind must
// match, otherwise nothing is cloned.
void cSceneStandIn::CloneDroppedEntity(std::uint32_t engineId, const wxString& payload, float x, float y)
{
    // Same order as kKindNames, since it too is indexed by kind.
    static const char* const phrases[] = {"clone sprite", "clone text", "clone edit box", "clone virtual button",
                                          "clone particles"};
    Scene* scene = CurrentScene();
    if (!scene)
        return;
    for (auto& entity : scene->entities) {
        if (entity->spriteId != engineId || !payload.Contains(phrases[entity->kind]))
            continue;
        // The user's own clipboard source is put back after the paste, so a drop does not replace
        // it.
        Entity* before = m_copySource;
        m_copySource = entity.get();
        keysToEngine = true;
        // Paste places the clone at the stored mouse position, so the drop point goes there first.
        m_mouseX = int(x);
        m_mouseY = int(y);
        Paste();
        m_copySource = before;
        // Paste has appended to the very list this loop walks, so the loop must not go on.
        return;
    }
}

// The common end of creation and pasting: wraps a finished sprite in an Entity and stores it in
// the current scene.
cEntity* cSceneStandIn::Adopt(std::uint32_t spriteId, int kind, const wxString& imageName)
{
    // Adds scenes until the current index exists. With index 2 and an empty list, three are added.
    while (m_scenes.size() <= size_t(std::max(m_currentScene, 0)))
        AddScene();
    auto entity = std::make_unique<Entity>();
    entity->kind = std::clamp(kind, 0, 4);
    entity->name = NextName(entity->kind);
    entity->spriteId = spriteId;
    entity->imageName = imageName;
    // Taken before the move below empties the local pointer; the entity's address stays the same.
    cEntity* handle = AsHandle<cEntity>(entity.get());
    CurrentScene()->entities.push_back(std::move(entity));
    return handle;
}

cEntity* cSceneStandIn::AddSpriteEntity(std::uint32_t spriteId, int kind)
{
    return Adopt(spriteId, kind, wxString());
}

// Shows the kind as a plain coloured rectangle. Virtual buttons start at depth 1, before the
// others at 5000. The new entity is neither selected nor added to the scene list here.
cEntity* cSceneStandIn::CreateKindEntity(int kind, float x, float y, int red, int green, int blue, float width,
                                         float height)
{
    const std::uint32_t image = E::CreateColorImage(red, green, blue, 255);
    const std::uint32_t sprite = E::CreateSprite(image);
    E::SetSpriteSize(sprite, width, height);
    E::SetSpritePosition(sprite, x, y);
    E::SetSpriteDepth(sprite, kind == kEntityVirtualButton ? 1 : 5000);
    ClearSelection();
    return Adopt(sprite, kind, wxString());
}

cEntity* cSceneStandIn::CreateSpriteEntity(float x, float y, const wxString& mediaName)
{
    wxString file = mediaName;
    // Cuts the prefix only if it is there; otherwise file keeps the whole name. The shortened path
    // serves the existence test, while LoadImage gets the full name with its prefix.
    file.StartsWith("raw:", &file);
    std::uint32_t image = 0;
    if (!file.empty() && wxFileExists(file))
        image = E::LoadImage(mediaName.utf8_str().data());
    // An empty name, a missing file or a failed load still yields a visible entity, as a grey
    // sprite that keeps the requested media name.
    if (image == 0)
        image = E::CreateColorImage(200, 200, 200, 255);
    const std::uint32_t sprite = E::CreateSprite(image);
    E::SetSpritePosition(sprite, x, y);
    E::SetSpriteDepth(sprite, 5000);
    ClearSelection();
    return Adopt(sprite, kEntitySprite, mediaName);
}

// The text argument is not used; the entity is a black block of 160x48.
cEntity* cSceneStandIn::CreateTextEntity(float x, float y, const wxString&)
{
    return CreateKindEntity(kEntityText, x, y, 0, 0, 0, 160, 48);
}

cEntity* cSceneStandIn::CreateEditBoxEntity(float x, float y, const wxString&)
{
    return CreateKindEntity(kEntityEditBox, x, y, 100, 100, 100, 300, 100);
}

cEntity* cSceneStandIn::CreateVirtualButtonEntity(float x, float y, const wxString&)
{
    return CreateKindEntity(kEntityVirtualButton, x, y, 255, 255, 255, 100, 100);
}

cEntity* cSceneStandIn::CreateParticlesEntity(float x, float y, const wxString&)
{
    return CreateKindEntity(kEntityParticles, x, y, 255, 200, 0, 30, 30);
}

// Returns -1 for an unknown handle, since 0 is a valid kind.
int cSceneStandIn::GetKind(const cEntity* handle)
{
    const Entity* entity = FindEntity(handle);
    return entity ? entity->kind : -1;
}

wxString cSceneStandIn::GetKindName(const cEntity* handle)
{
    const Entity* entity = FindEntity(handle);
    return entity ? wxString(kKindNames[entity->kind]) : wxString();
}

wxString cSceneStandIn::GetName(const cEntity* handle)
{
    const Entity* entity = FindEntity(handle);
    return entity ? entity->name : wxString();
}

std::uint32_t cSceneStandIn::GetEngineId(const cEntity* handle)
{
    const Entity* entity = FindEntity(handle);
    return entity ? entity->spriteId : 0;
}

bool cSceneStandIn::IsLocked(const cEntity* handle)
{
    const Entity* entity = FindEntity(handle);
    return entity && entity->locked;
}

void cSceneStandIn::SetLocked(cEntity* handle, bool locked)
{
    if (Entity* entity = FindEntity(handle))
        entity->locked = locked;
}

// Goes back to the size of the sprite's image, undoing any scaling. A sprite without an image
// keeps its size.
void cSceneStandIn::ResetSize(cEntity* handle)
{
    if (Entity* entity = FindEntity(handle)) {
        const std::uint32_t image = E::GetSpriteImageID(entity->spriteId);
        if (image != 0)
            E::SetSpriteSize(entity->spriteId, E::GetImageWidth(image), E::GetImageHeight(image));
    }
}

void cSceneStandIn::SetAngle(cEntity* handle, float angle)
{
    if (Entity* entity = FindEntity(handle))
        E::SetSpriteAngle(entity->spriteId, angle);
}

int cSceneStandIn::GetDepth(const cEntity* handle)
{
    const Entity* entity = FindEntity(handle);
    return entity ? E::GetSpriteDepth(entity->spriteId) : 0;
}

void cSceneStandIn::SetDepth(cEntity* handle, int depth)
{
    // Depth 0 is kept as 1, like every entity does.
    if (Entity* entity = FindEntity(handle))
        E::SetSpriteDepth(entity->spriteId, std::clamp(depth, 1, 10000));
}

float cSceneStandIn::GetX(const cEntity* handle)
{
    const Entity* entity = FindEntity(handle);
    return entity ? E::GetSpriteX(entity->spriteId) : 0;
}

float cSceneStandIn::GetY(const cEntity* handle)
{
    const Entity* entity = FindEntity(handle);
    return entity ? E::GetSpriteY(entity->spriteId) : 0;
}

float cSceneStandIn::GetWidth(const cEntity* handle)
{
    const Entity* entity = FindEntity(handle);
    return entity ? E::GetSpriteWidth(entity->spriteId) : 0;
}

float cSceneStandIn::GetHeight(const cEntity* handle)
{
    const Entity* entity = FindEntity(handle);
    return entity ? E::GetSpriteHeight(entity->spriteId) : 0;
}

wxString cSceneStandIn::GetImageName(const cEntity* handle)
{
    const Entity* entity = FindEntity(handle);
    return entity ? entity->imageName : wxString();
}
