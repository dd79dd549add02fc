#pragma once
// What the scene canvas, the scene list, the resolution toolbar and the
// scene dialogs ask of the scene manager, the editing model that owns the
// scenes, their entities, the selection, the clipboard, the resolution fit
// and the per-frame drawing. They reach it only through this interface, by
// the names of the manager's own operations; the manager's entities
// (`cEntity`) and scene records (`SceneInfo`) pass through it as handles,
// and what the view needs to know of them is asked of the interface too.
//
// Until the scene manager itself is installed, a small model of its own
// (editor/SceneStandIn.h) answers: plain engine sprites as entities.

#include <cstdint>
#include <memory>

#include <wx/string.h>

class cEntity;
struct SceneInfo;
class cMediaList;
class cSceneList;

// The entity kinds, numbered as the main window's AddEntity and the scene
// list number them.
enum EntityKind : int {
    kEntitySprite = 0,
    kEntityText = 1,
    kEntityEditBox = 2,
    kEntityVirtualButton = 3,
    kEntityParticles = 4,
};

// The editable values of a scene record.
struct SceneValues {
    bool autoSize = true;  // the background follows the working resolution
    unsigned width = 0;    // the scene's own size, used when autoSize is false
    unsigned height = 0;
    int red = 0;
    int green = 0;
    int blue = 0;
};

class cSceneManagerSeam {
public:
    virtual ~cSceneManagerSeam() = default;

    // ---- engine start and the frame ----
    virtual void SetSceneList(cSceneList* list) = 0;
    virtual void SetMediaList(cMediaList* list) = 0;
    // Once, right after the engine started: virtual resolution, clear
    // colour, background sprite 1 and the gizmo.
    virtual void SetupEngineScene() = 0;
    // One editor frame; with step true it ends with one engine frame.
    virtual void DrawFrame(bool step) = 0;
    // The mouse left the canvas: a running move ends.
    virtual void EndDrag() = 0;
    // Every entity and scene goes (their engine objects with them).
    virtual void Clear() = 0;

    // ---- scenes ----
    virtual unsigned GetSceneCount() = 0;
    // Null when the current index names no scene.
    virtual SceneInfo* GetCurrentScene() = 0;
    virtual void AddScene() = 0;
    virtual void SetCurrentScene(int index) = 0;
    virtual SceneValues GetSceneValues(const SceneInfo* scene) = 0;
    virtual void SetSceneValues(SceneInfo* scene, const SceneValues& values) = 0;

    // ---- the mouse in scene units, written by the canvas ----
    virtual int GetMouseX() = 0;
    virtual int GetMouseY() = 0;
    virtual void SetMousePosition(int x, int y) = 0;
    virtual int GetPreviousMouseX() = 0;
    virtual int GetPreviousMouseY() = 0;
    virtual void SetPreviousMousePosition(int x, int y) = 0;
    virtual void SetMouseMovement(int x, int y) = 0;

    // ---- resolution ----
    virtual unsigned GetShownWidth() = 0;
    virtual unsigned GetShownHeight() = 0;
    virtual void SetShownResolution(unsigned width, unsigned height) = 0;
    virtual bool IsBaseResolution() = 0;
    virtual void SetBaseResolution(bool base) = 0;
    virtual void FitBaseToView() = 0;
    virtual void ApplyAutomaticLayouts() = 0;
    virtual void RebaseLayouts() = 0;

    // ---- selection and editing ----
    // The gizmo and the selection outline are shown.
    virtual bool IsSelectionShown() = 0;
    // The first selected entity; null when the selection is empty.
    virtual cEntity* GetSelectedEntity() = 0;
    // The kind name of the entity picked last (its inspector page's name).
    virtual wxString GetSelectedKindName() = 0;
    // The handle under the mouse (99 none) and a corner's cursor direction.
    virtual int GetHoveredHandle() = 0;
    virtual int GetCursorDirection() = 0;
    virtual void ClearRightClick() = 0;
    virtual bool PickEntityAt(cEntity* entity) = 0;
    virtual void RememberTransform(cEntity* entity) = 0;
    virtual void RecordTransformChange(cEntity* entity) = 0;
    virtual int GetBackDepth() = 0;
    virtual int GetFrontDepth() = 0;
    virtual void FitSelectionToScreen() = 0;
    virtual void RemoveEntity(cEntity* entity, bool fromScenes) = 0;
    virtual bool CanUndo() = 0;
    virtual bool CanRedo() = 0;

    // ---- clipboard ----
    virtual bool IsClipboardFilled() = 0;
    virtual void CopySelection() = 0;
    virtual void Paste() = 0;
    virtual void CloneDroppedEntity(std::uint32_t engineId, const wxString& payload, float x, float y) = 0;

    // ---- creating entities (added to the current scene) ----
    virtual cEntity* CreateSpriteEntity(float x, float y, const wxString& mediaName) = 0;
    virtual cEntity* CreateTextEntity(float x, float y, const wxString& text) = 0;
    virtual cEntity* CreateEditBoxEntity(float x, float y, const wxString& text) = 0;
    virtual cEntity* CreateVirtualButtonEntity(float x, float y, const wxString& text) = 0;
    virtual cEntity* CreateParticlesEntity(float x, float y, const wxString& text) = 0;

    // ---- what the view reads of an entity, by the entity's own operations ----
    virtual int GetKind(const cEntity* entity) = 0;
    virtual wxString GetKindName(const cEntity* entity) = 0;
    virtual wxString GetName(const cEntity* entity) = 0;
    virtual std::uint32_t GetEngineId(const cEntity* entity) = 0;
    virtual bool IsLocked(const cEntity* entity) = 0;
    virtual void SetLocked(cEntity* entity, bool locked) = 0;
    virtual void ResetSize(cEntity* entity) = 0;
    virtual void SetAngle(cEntity* entity, float angle) = 0;
    virtual int GetDepth(const cEntity* entity) = 0;
    virtual void SetDepth(cEntity* entity, int depth) = 0;
    virtual float GetX(const cEntity* entity) = 0;
    virtual float GetY(const cEntity* entity) = 0;
    virtual float GetWidth(const cEntity* entity) = 0;
    virtual float GetHeight(const cEntity* entity) = 0;
    // True when the entity has no manual layout for that resolution.
    virtual bool GetAutoLayout(const cEntity* entity, float width, float height) = 0;
    // Sprites' animations; 0 for the other kinds.
    virtual int GetAnimationCount(const cEntity* entity) = 0;
    // A sprite's image name, and the atlas image's name when it shows a
    // sub-image of an atlas (empty otherwise).
    virtual wxString GetImageName(const cEntity* entity) = 0;
    virtual wxString GetAtlasImageName(const cEntity* entity) = 0;
};

// The scene manager in use; never null.
cSceneManagerSeam& SceneManager();
// Installs a scene manager; null puts a new stand-in model in place.
void SetSceneManager(std::unique_ptr<cSceneManagerSeam> manager);
