/*
 * Declares the scene model behind the manager's interface, with its scenes and entities kept
 * private. Callers see entities and scenes only as cEntity and SceneInfo handles, and methods that
 * take a handle look it up among the objects owned here. Selection, clipboard, mouse position and
 * resolution are shared state: the mouse setters feed picking and pasting, and the resolution
 * setter feeds drawing and the layout methods. Features the model lacks are answered inline with
 * constants or empty bodies.
 */
#pragma once
// A small scene model that answers for the scene manager until the manager
// itself is installed (editor/SceneManagerSeam.h). Its scenes hold plain
// engine sprites as entities, every kind included; they keep a base layout
// and are laid out automatically at every other resolution. It draws the
// frame's background, clear colour, grid and scene border and picks with
// the left and right buttons; it has no gizmo, no drags, no keyboard
// shortcuts and no undo history.

#include <memory>
#include <vector>

#include "editor/SceneManagerSeam.h"

class cSceneStandIn : public cSceneManagerSeam {
public:
    cSceneStandIn();
    ~cSceneStandIn() override;

    // Makes an engine sprite that already exists an entity of the current
    // scene (a new scene when there is none), named after its kind.
    cEntity* AddSpriteEntity(std::uint32_t spriteId, int kind);
    // The reference points to a list that the next call refills, so copy it before adding,
    // removing or switching scenes while walking it.
    const std::vector<cEntity*>& CurrentEntities();

    // Optional: the methods test this pointer before use. It is not owned and must outlive its use
    // here, or be set to null first.
    void SetSceneList(cSceneList* list) override { m_sceneList = list; }
    void SetMediaList(cMediaList* list) override { m_mediaList = list; }
    void SetupEngineScene() override;
    void DrawFrame(bool step) override;
    void EndDrag() override;
    void Clear() override;

    unsigned GetSceneCount() override { return unsigned(m_scenes.size()); }
    SceneInfo* GetCurrentScene() override;
    void AddScene() override;
    void SetCurrentScene(int index) override;
    SceneValues GetSceneValues(const SceneInfo* scene) override;
    void SetSceneValues(SceneInfo* scene, const SceneValues& values) override;

    int GetMouseX() override { return m_mouseX; }
    int GetMouseY() override { return m_mouseY; }
    void SetMousePosition(int x, int y) override;
    int GetPreviousMouseX() override { return m_previousX; }
    int GetPreviousMouseY() override { return m_previousY; }
    void SetPreviousMousePosition(int x, int y) override;
    void SetMouseMovement(int x, int y) override;
    int GetMouseMovementX() const { return m_movementX; }
    int GetMouseMovementY() const { return m_movementY; }

    unsigned GetShownWidth() override { return m_shownWidth; }
    unsigned GetShownHeight() override { return m_shownHeight; }
    void SetShownResolution(unsigned width, unsigned height) override;
    bool IsBaseResolution() override { return m_baseResolution; }
    // Lasts only until the next DrawFrame with a scene, which works the flag out again from the
    // shown and base resolutions.
    void SetBaseResolution(bool base) override { m_baseResolution = base; }
    void FitBaseToView() override;
    void ApplyAutomaticLayouts() override;
    void RebaseLayouts() override;

    bool IsSelectionShown() override { return m_selectionShown; }
    cEntity* GetSelectedEntity() override;
    // Written by PickEntityAt. ClearSelection leaves it as it is, so it does not turn empty with
    // the selection.
    wxString GetSelectedKindName() override { return m_kindName; }
    int GetHoveredHandle() override { return 99; }
    int GetCursorDirection() override { return 0; }
    void ClearRightClick() override { m_rightClick = false; }
    bool PickEntityAt(cEntity* entity) override;
    // Nothing is remembered or recorded, which agrees with CanUndo and CanRedo returning false.
    void RememberTransform(cEntity*) override {}
    void RecordTransformChange(cEntity*) override {}
    int GetBackDepth() override;
    int GetFrontDepth() override;
    void FitSelectionToScreen() override;
    void RemoveEntity(cEntity* entity, bool fromScenes) override;
    bool CanUndo() override { return false; }
    bool CanRedo() override { return false; }

    bool IsClipboardFilled() override { return m_clipboardFilled; }
    void CopySelection() override;
    void Paste() override;
    void CloneDroppedEntity(std::uint32_t engineId, const wxString& payload, float x, float y) override;

    cEntity* CreateSpriteEntity(float x, float y, const wxString& mediaName) override;
    cEntity* CreateTextEntity(float x, float y, const wxString& text) override;
    cEntity* CreateEditBoxEntity(float x, float y, const wxString& text) override;
    cEntity* CreateVirtualButtonEntity(float x, float y, const wxString& text) override;
    cEntity* CreateParticlesEntity(float x, float y, const wxString& text) override;

    int GetKind(const cEntity* entity) override;
    wxString GetKindName(const cEntity* entity) override;
    wxString GetName(const cEntity* entity) override;
    std::uint32_t GetEngineId(const cEntity* entity) override;
    bool IsLocked(const cEntity* entity) override;
    void SetLocked(cEntity* entity, bool locked) override;
    void ResetSize(cEntity* entity) override;
    void SetAngle(cEntity* entity, float angle) override;
    int GetDepth(const cEntity* entity) override;
    void SetDepth(cEntity* entity, int depth) override;
    float GetX(const cEntity* entity) override;
    float GetY(const cEntity* entity) override;
    float GetWidth(const cEntity* entity) override;
    float GetHeight(const cEntity* entity) override;
    // Every entity here takes part in the automatic layout, whatever the arguments.
    bool GetAutoLayout(const cEntity*, float, float) override { return true; }
    int GetAnimationCount(const cEntity*) override { return 0; }
    wxString GetImageName(const cEntity* entity) override;
    wxString GetAtlasImageName(const cEntity*) override { return wxString(); }

private:
    // Only declared here, so that callers cannot reach into them; the definitions are in the
    // source file.
    struct Entity;
    struct Scene;

    Scene* CurrentScene();
    Entity* FindEntity(const cEntity* handle);
    cEntity* Adopt(std::uint32_t spriteId, int kind, const wxString& imageName);
    cEntity* CreateKindEntity(int kind, float x, float y, int red, int green, int blue, float width, float height);
    void ClearSelection();
    void HandleMouse();
    void DrawGrid();
    void DrawBorder();

    // Owns the scenes, and through them the entities. The position in this list is the index
    // SetCurrentScene takes.
    std::vector<std::unique_ptr<Scene>> m_scenes;
    // Backs the reference returned by CurrentEntities and owns nothing.
    std::vector<cEntity*> m_currentHandles;
    // An index and not a pointer, so it may name no scene; CurrentScene checks it on each use.
    int m_currentScene = 0;
    cSceneList* m_sceneList = nullptr;
    cMediaList* m_mediaList = nullptr;
    // Points into an entity owned by a scene. Whatever frees entities must reset it first or
    // straight after, as RemoveEntity and Clear do.
    Entity* m_selected = nullptr;
    bool m_selectionShown = false;
    bool m_rightClick = false;
    wxString m_kindName;
    // Also a borrowed pointer, reset when its entity is removed. It is separate from m_selected,
    // so the selection can change between copying and pasting.
    Entity* m_copySource = nullptr;
    bool m_clipboardFilled = false;
    // Starts as the project's size and is then changed through SetShownResolution.
    unsigned m_shownWidth = 0;
    unsigned m_shownHeight = 0;
    bool m_baseResolution = false;
    int m_mouseX = 0, m_mouseY = 0;
    int m_previousX = 0, m_previousY = 0;
    int m_movementX = 0, m_movementY = 0;
    // The fit of the base resolution into the shown one.
    float m_fitBaseWidth = 0, m_fitBaseHeight = 0;
    // The base resolution after scaling, in the engine's virtual units.
    float m_fittedWidth = 0, m_fittedHeight = 0;
    // Half the space left over on each axis. ApplyAutomaticLayouts adds it to positions but not to
    // sizes.
    float m_marginX = 0, m_marginY = 0;
};
