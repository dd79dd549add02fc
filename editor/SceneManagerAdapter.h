/*
 * Declares the adapter through which the scene view works on a real cSceneManager. It holds a
 * reference to the manager and no other state, so the scenes, selection and clipboard have one
 * home and two adapters on the same manager see the same data. Entities and scene records pass
 * through as plain pointers that the adapter does not own. EntityKindOf stands outside the class
 * so that other code can classify an entity without an adapter.
 */
#pragma once
// The scene manager seam (editor/SceneManagerSeam.h) answered by the
// editor's own scene manager (cSceneManager, GetSceneManager()): each call
// goes to the manager or to the entity or scene it names, with the text
// turned between the toolkit's strings and the model's UTF-8.

#include "editor/SceneManagerSeam.h"

// A forward declaration is enough because the header only names references to the manager; code
// that calls into it through Model() has to include its full header.
class cSceneManager;

class cSceneManagerAdapter : public cSceneManagerSeam {
public:
    // Works on the manager that GetSceneManager() returns.
    cSceneManagerAdapter();
    // For tests: a manager of their own instead of the editor's.
    explicit cSceneManagerAdapter(cSceneManager& manager);

    // Gives the same manager the overrides use, so a change made through it shows in the next call
    // on the adapter.
    cSceneManager& Model() { return m_manager; }

    void SetSceneList(cSceneList* list) override;
    void SetMediaList(cMediaList* list) override;
    void SetupEngineScene() override;
    void DrawFrame(bool step) override;
    void EndDrag() override;
    void Clear() override;

    unsigned GetSceneCount() override;
    SceneInfo* GetCurrentScene() override;
    void AddScene() override;
    void SetCurrentScene(int index) override;
    // Returns a copy: editing it changes nothing until it is handed to SetSceneValues.
    SceneValues GetSceneValues(const SceneInfo* scene) override;
    void SetSceneValues(SceneInfo* scene, const SceneValues& values) override;

    int GetMouseX() override;
    int GetMouseY() override;
    void SetMousePosition(int x, int y) override;

    unsigned GetShownWidth() override;
    unsigned GetShownHeight() override;
    void SetShownResolution(unsigned width, unsigned height) override;
    bool IsBaseResolution() override;
    void SetBaseResolution(bool base) override;
    void FitBaseToView() override;
    void ApplyAutomaticLayouts() override;
    void RebaseLayouts() override;

    bool IsSelectionShown() override;
    cEntity* GetSelectedEntity() override;
    wxString GetSelectedKindName() override;
    int GetHoveredHandle() override;
    int GetCursorDirection() override;
    void ClearRightClick() override;
    bool PickEntityAt(cEntity* entity) override;
    // Null is ignored by this call and the next one.
    void RememberTransform(cEntity* entity) override;
    void RecordTransformChange(cEntity* entity) override;
    int GetBackDepth() override;
    int GetFrontDepth() override;
    void FitSelectionToScreen() override;
    void RemoveEntity(cEntity* entity, bool fromScenes) override;
    bool CanUndo() override;
    bool CanRedo() override;

    bool IsClipboardFilled() override;
    void CopySelection() override;
    void Paste() override;
    void CloneDroppedEntity(std::uint32_t engineId, const wxString& payload, float x, float y) override;

    cEntity* CreateSpriteEntity(float x, float y, const wxString& mediaName) override;
    cEntity* CreateTextEntity(float x, float y, const wxString& text) override;
    cEntity* CreateEditBoxEntity(float x, float y, const wxString& text) override;
    cEntity* CreateVirtualButtonEntity(float x, float y, const wxString& text) override;
    cEntity* CreateParticlesEntity(float x, float y, const wxString& text) override;

    // Gives the same numbers as EntityKindOf, with -1 for a null entity.
    int GetKind(const cEntity* entity) override;
    wxString GetKindName(const cEntity* entity) override;
    wxString GetName(const cEntity* entity) override;
    std::uint32_t GetEngineId(const cEntity* entity) override;
    bool IsLocked(const cEntity* entity) override;
    // The setters in this group do nothing for a null entity, and the getters return a neutral
    // value.
    void SetLocked(cEntity* entity, bool locked) override;
    void ResetSize(cEntity* entity) override;
    void SetAngle(cEntity* entity, float angle) override;
    int GetDepth(const cEntity* entity) override;
    void SetDepth(cEntity* entity, int depth) override;
    float GetX(const cEntity* entity) override;
    float GetY(const cEntity* entity) override;
    float GetWidth(const cEntity* entity) override;
    float GetHeight(const cEntity* entity) override;
    bool GetAutoLayout(const cEntity* entity, float width, float height) override;
    // 0 both for a null entity and for kinds other than sprites.
    int GetAnimationCount(const cEntity* entity) override;
    wxString GetImageName(const cEntity* entity) override;
    wxString GetAtlasImageName(const cEntity* entity) override;

private:
    // Not owned: the manager has to outlive the adapter, which matters when a test passes its own.
    cSceneManager& m_manager;
};

// The kind number of an entity (see EntityKind); -1 for none.
int EntityKindOf(const cEntity* entity);
