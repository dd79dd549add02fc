#pragma once
// The hub of the editing model: the project's scenes and, through them,
// every entity; the current scene, the selection and the editor's
// clipboard; the resolution shown and how the base resolution is fitted
// into it; the handles of the selection gizmo. Commands, the canvas, the
// scene list, the inspector and the media library reach scenes and
// entities only through it.
//
// Ownership: each scene owns its entities, the clipboard owns a cut
// entity, each entity owns its engine objects. An entity is destroyed on
// one road only (DestroyEntity), which also takes it out of the selection,
// the clipboard and the undo history, so nothing keeps pointing at it.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/scene/SceneInfo.h"
#include "editor/scene/UndoHistory.h"
#include "editor/scene/ViewFit.h"

class cEntity;
class cEntitySprite;
class cEntityText;
class cEntityEditBox;
class cEntityVirtualButton;
class cEntityParticles;
class cMediaList;
class cSceneTreeView;
struct ProjectEntityRecord;

/// One resolution of the project's list (presets and the project's own).
struct LayoutResolution {
    float width = 0;
    float height = 0;
};

class cSceneManager {
public:
    static constexpr int kDefaultDepth = 5000;
    static constexpr float kDefaultTextSize = 48;
    /// Scene numbers a project file may use; others go to scene 0.
    static constexpr int kMaxScenes = 1000;
    /// The engine's background sprite and its image.
    static constexpr std::uint32_t kBackground = 1;

    explicit cSceneManager(cUndoHistory& history = GetUndoHistory());
    /// Destroys every entity, the clipboard's and the scene's own engine
    /// objects (the process-wide manager is never destroyed).
    ~cSceneManager();
    cSceneManager(const cSceneManager&) = delete;
    cSceneManager& operator=(const cSceneManager&) = delete;

    // ---- scenes ----
    unsigned GetSceneCount() const { return static_cast<unsigned>(scenes.size()); }
    /// The scene at the position of the current scene index, or null.
    SceneInfo* GetCurrentScene() const;
    int GetCurrentSceneIndex() const { return currentScene; }
    /// The scene at that position, or null.
    SceneInfo* GetScene(unsigned position) const;
    /// Appends a scene with the next index, the background's colour, auto
    /// size and the shown size.
    void AddScene();
    /// Switches the scene being edited: shows its entities and hides the
    /// rest, fills the scene tree, empties selection and undo history.
    void SetCurrentScene(int index);
    /// Removes the scene at that position and destroys its entities; the
    /// scenes after it are renumbered. The current index is left alone.
    void DeleteScene(int index);
    void SetSceneList(cSceneTreeView* tree) { sceneTree = tree; }
    cSceneTreeView* GetSceneList() const { return sceneTree; }
    void SetMediaList(cMediaList* list) { mediaList = list; }
    cMediaList* GetMediaList() const { return mediaList; }
    /// Entities of the current scene of a kind: 0 sprites, 1 texts, 2 edit boxes.
    int CountEntitiesOfKind(int kind) const;

    // ---- entities and selection ----
    /// Takes the entity over into the scene with the current index (made
    /// first when there is none). Scene index and selection are the
    /// caller's.
    cEntity* AddEntityToCurrentScene(std::unique_ptr<cEntity> entity);
    /// Takes the entity out of every scene (or the clipboard) that holds it
    /// and destroys it; the undo history and the selection are emptied.
    /// removeFromScenes is kept for callers: the entity always leaves every
    /// scene, so no list keeps a pointer to it.
    void RemoveEntity(cEntity* entity, bool removeFromScenes);
    void Clear() { ClearAll(); }
    /// Destroys every entity, every scene and what the clipboard holds.
    void ClearAll();
    /// Selects the entity under the mouse, or the given one when it is in
    /// the current scene: front-most depth, then the smallest, then the
    /// larger engine ID. True when something was selected.
    bool PickEntityAt(cEntity* given = nullptr);
    int GetBackDepth() const;
    int GetFrontDepth() const;
    void FitSelectionToScreen();
    const std::vector<cEntity*>& GetSelection() const { return selection; }
    cEntity* GetSelectedEntity() const { return selection.empty() ? nullptr : selection.front(); }
    bool IsSelectionShown() const { return selectionShown; }
    /// Deselects (the canvas's empty click, the creation of an entity).
    void ClearSelection();
    const std::string& GetSelectedKindName() const { return kindName; }
    /// The scene holding the entity (by position), or -1 when none does.
    int FindSceneOf(const cEntity* entity) const;

    // ---- transforms for undo ----
    void RememberTransform(const cEntity& entity);
    /// One undo step when the entity's transform differs from the one
    /// remembered.
    void RecordTransformChange(cEntity& entity);
    void Undo() { history.Undo(); }
    void Redo() { history.Redo(); }
    cUndoHistory& GetHistory() { return history; }

    // ---- clipboard ----
    void CopySelection();
    /// Takes the selected entity out of its scene into the clipboard; an
    /// entity cut before and not pasted is destroyed.
    void CutSelection();
    /// A new entity like the copy source (or the cut entity) at the mouse in
    /// the current scene; it becomes the selection.
    void Paste();
    void CloneDroppedEntity(std::uint32_t engineId, const std::string& payload, float x, float y);
    cEntity* GetCopySource() const { return copySource; }
    cEntity* GetCutEntity() const { return cutEntity.get(); }
    bool IsClipboardFilled() const { return clipboardFilled; }
    int GetLastClipboardKey() const { return lastClipboardKey; }

    // ---- media cascades ----
    /// Removes every sprite that shows or animates with the media file, or
    /// with anything under the media folder, of that path.
    void RemoveEntitiesUsingMedia(const std::string& path);
    /// Points every sprite that uses the renamed file, or anything under
    /// the renamed folder, at its new path.
    void RenameMediaImage(const std::string& oldPath, const std::string& newPath);

    // ---- entities from the project ----
    /// Reads the project (see cProjectFile::Load); false when its data file
    /// could not be read.
    bool OpenProjectFile(const std::string& path);
    /// One entity per record of the project object, then the scene list
    /// completed and coloured and sized from the project settings. A record
    /// the engine fails on is reported and the rest still opens.
    void CreateEntitiesFromProject();
    /// Makes the entity of one record in the current scene; null for a
    /// type that is no entity kind.
    cEntity* CreateEntityFromRecord(const ProjectEntityRecord& record);
    cEntitySprite* CreateSpriteEntity(float x, float y, const std::string& mediaName);
    cEntityText* CreateTextEntity(float x, float y, const std::string& text);
    cEntityEditBox* CreateEditBoxEntity(float x, float y, const std::string& text);
    cEntityVirtualButton* CreateVirtualButtonEntity(float x, float y, const std::string& text);
    cEntityParticles* CreateParticlesEntity(float x, float y, const std::string& text);
    static void SplitBySpaces(const std::string& text, std::vector<std::string>& items);
    /// The stand-in shown for an image file that does not exist; loaded once.
    std::uint32_t GetMissingImage();

    // ---- resolutions and layouts ----
    /// Background, handles and the engine's settings for editing; leaves
    /// the engine in its strictest error mode.
    void SetupEngineScene();
    void FitBaseToView();
    void ApplyAutomaticLayouts();
    void RecomputeLayouts();
    void ApplyProjectResolutions();
    void ResetDynamicResolution();
    void RebaseLayouts();
    void InitBaseResolution();
    const ViewFit& GetFit() const { return fit; }
    /// The project's resolutions, asked for whenever layouts are computed.
    void SetResolutionSource(std::function<std::vector<LayoutResolution>()> source);
    unsigned GetShownWidth() const { return shownWidth; }
    unsigned GetShownHeight() const { return shownHeight; }
    void SetShownResolution(unsigned width, unsigned height);
    bool IsBaseResolution() const { return baseResolution; }
    void SetBaseResolutionFlag(bool base) { baseResolution = base; }
    const std::vector<std::uint32_t>& GetEdgeHandles() const { return edgeHandles; }
    const std::vector<std::uint32_t>& GetCornerHandles() const { return cornerHandles; }

    // ---- mouse ----
    void SetMousePosition(int x, int y);
    int GetMouseX() const { return mouseX; }
    int GetMouseY() const { return mouseY; }

    /// What a pick keeps for the drags that follow, and the state the
    /// frame's mouse editing and shortcuts carry from frame to frame.
    struct DragState {
        bool move = false;
        bool resize = false;
        bool rotate = false;
        bool emptyClick = false;
        int grabPointX = 0, grabPointY = 0;
        EntityGrab grab;
        int snapOffsetX = 0, snapOffsetY = 0;
        EntityTransform remembered;
        int undoKeyState = 0;
        int gridKeyState = 0;
        int duplicateKeyState = 0;
        /// The handle under the mouse (see GizmoHandle), 99 for none.
        int hoveredHandle = 99;
        /// The handle a running resize started on; 4 while none runs.
        int handleAtStart = 4;
        int grabbedCorner = 0;      // 0-3: top-left, top-right, bottom-left, bottom-right
        int handleDirection = 0;    // a ScreenDirection: the grabbed handle's outward way
        int cursorDirection = 0;    // 0-3, the canvas's cursor over a corner handle
        /// Mouse distances beyond the grabbed handle(s) at a resize's first
        /// frame; kUnmeasured until then.
        int resizeReference[2] = {100000, 100000};
        bool moveEnded = false;     // the next release or press does not deselect
        bool dragEnded = false;     // a resize or rotate ran: the next release does not deselect
        bool rightClick = false;    // moves do not snap until the canvas shows its menu
        bool rotationMeasured = false;
        float rotationReference = 0;
        float lastSnappedAngle = 0;
        int rotationSteps = 0;      // 30-degree steps of a Shift rotation
        bool textSizeRunning = false;
        float textAngleAtStart = 0;
        bool particleSizeRunning = false;
        int sizeDragMouseX = 0, sizeDragMouseY = 0;
    };
    const DragState& GetDragState() const { return drag; }

    // ---- one editor frame: shortcuts, mouse editing, gizmo, grid, border ----
    static constexpr int kUnmeasured = 100000;
    /// One frame of editing and drawing; the engine frame only when step
    /// is true. Always 0.
    int DrawFrame(bool step);
    void HandleMouseAndKeys();
    void HandleClipboardKeys();
    /// Which handle lies under the mouse: 0-3 an edge, 5 or 6 a corner, 4
    /// none (or one the entity does not offer).
    int HitTestHandles();
    void DrawGrid();
    void DrawEntityOutline(cEntity& entity);
    /// Rounds a position down to the grid.
    void SnapToGrid(float& x, float& y);
    /// The mouse left the canvas: a running move ends as on a release.
    void EndDrag();
    void ComputeSelectionCorners();
    void UpdateGizmo();
    void SizeHandles();
    void ResizeDrag();
    void ResizeEdge(int edge, float delta, float ratio, bool keepRatio);
    void RotateDrag();
    int GetHoveredHandle() const { return drag.hoveredHandle; }
    int GetCursorDirection() const { return drag.cursorDirection; }
    bool GetRightClickFlag() const { return drag.rightClick; }
    void SetRightClickFlag(bool value) { drag.rightClick = value; }
    int GetLeftButton() const { return leftButton; }
    /// The gizmo's corners, the rotate ring's and the scene border's of the
    /// last frame (screen pixels): top-left, top-right, bottom-left,
    /// bottom-right.
    const std::array<Vec2f, 4>& GetSelectionCorners() const { return selectionCorners; }
    const std::array<Vec2f, 4>& GetOuterCorners() const { return outerCorners; }
    const std::array<Vec2f, 4>& GetBorderCorners() const { return borderCorners; }
    std::uint32_t GetRotateHandle() const { return cornerHandles.size() > 4 ? cornerHandles[4] : 0; }

private:
    /// The one road by which an entity goes: out of the scene tree, the
    /// selection, the clipboard and the undo history, then destroyed.
    void DestroyEntity(std::unique_ptr<cEntity> entity);
    /// Takes the entity out of whichever scene or clipboard slot owns it.
    std::unique_ptr<cEntity> TakeOwnership(cEntity* entity);
    void ClearDragFlags();
    /// A new scene as AddScene makes it, with that index.
    std::unique_ptr<SceneInfo> MakeScene(int index, bool autoSize) const;
    void BackgroundColour(int& red, int& green, int& blue) const;
    void SetBackgroundColour(int red, int green, int blue);
    void CompleteSceneList();
    void ApplySceneSettings();
    void ApplyRecordCommon(cEntity& entity, const ProjectEntityRecord& record);
    void ApplyRecordKind(cEntity& entity, const ProjectEntityRecord& record);
    void LoadRecordAnimations(cEntitySprite& sprite, const ProjectEntityRecord& record);
    /// The engine sprite for a sprite entity showing that image (owned), or
    /// the missing-image stand-in (lent) for 0; then into the current scene.
    cEntitySprite* FinishSpriteEntity(std::unique_ptr<cEntitySprite> entity, std::uint32_t image, float x, float y);
    /// "raw:" + the media folder + name, or nothing (reported) when the name
    /// would leave the media folder.
    bool SafeMediaPath(const std::string& name, const std::string& entityName, std::string& path) const;
    std::vector<LayoutResolution> Resolutions() const;
    void ForEachEntity(const std::function<void(cEntity&)>& visit) const;
    // One frame's parts.
    void AutosaveTick();
    void DuplicateKey();
    void GridKey();
    void UndoRedoKeys();
    void DrawEntitiesPass();
    void DrawSceneBorder();
    void UpdateHover();
    void HandleLeftPress();
    void ShowHandles();
    void HandleKeyboardEditing();
    void HandleRelease();
    void MoveDrag();
    void TextSizeDrag(cEntity& entity);
    void ParticleSizeDrag(cEntity& entity);
    /// The mouse's distance beyond an edge handle along a way (positive
    /// outward).
    float DistanceBeyond(int edgeHandle, int direction) const;
    /// Ends the text and particle size drags, giving a text its angle back.
    void EndSizeDrags();

    cUndoHistory& history;
    std::vector<std::unique_ptr<SceneInfo>> scenes;
    int currentScene = 0;
    cSceneTreeView* sceneTree = nullptr;
    cMediaList* mediaList = nullptr;
    std::vector<cEntity*> selection;
    bool selectionShown = false;
    std::string kindName;
    cEntity* copySource = nullptr;
    std::unique_ptr<cEntity> cutEntity;
    bool clipboardFilled = false;
    int lastClipboardKey = 0;
    unsigned shownWidth;
    unsigned shownHeight;
    bool baseResolution = false;
    int mouseX = 0, mouseY = 0;
    int previousMouseX = 0, previousMouseY = 0;
    int movementX = 0, movementY = 0;
    int leftButton = 0;
    DragState drag;
    std::array<Vec2f, 4> selectionCorners{};
    std::array<Vec2f, 4> outerCorners{};
    std::array<Vec2f, 4> borderCorners{};
    std::vector<std::uint32_t> edgeHandles;
    std::vector<std::uint32_t> cornerHandles;
    std::vector<std::uint32_t> handleImages;
    bool engineSceneMade = false;
    std::uint32_t missingImage = 0;
    float autosaveClock = 0;
    ViewFit fit;
    std::function<std::vector<LayoutResolution>()> resolutionSource;
};

/// The editor's one scene manager, for the whole run.
cSceneManager& GetSceneManager();
