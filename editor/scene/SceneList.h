#pragma once
// The "Scene" page's tree: the entities of the scene shown, grouped by kind
// under "Sprites", "Text", "Edit Boxes", "Virtual Buttons" and "Particles",
// with one create item per kind but sprites (sprites come from the media
// tree). Dragging a create item onto the canvas, or double-clicking it,
// makes a new entity; dragging an entity's item clones the entity;
// selecting an entity's item selects the entity in the scene. Items point at
// entities the scene manager owns.

#include <wx/treectrl.h>

class cEntity;
class cMediaList;
class MyFrame;
class wxImageList;

// The data of a create item or an entity item.
class cSceneFileInfo : public wxTreeItemData {
public:
    cSceneFileInfo(int itemKind, cEntity* itemEntity) : kind(itemKind), entity(itemEntity) {}

    // 0 for an entity item; 1 "Create Text", 2 "Create Edit Box",
    // 3 "Create Virtual Button", 4 "Create Particles".
    int kind;
    cEntity* entity;  // not owned; null for a create item
};

class cSceneList : public wxTreeCtrl {
public:
    static constexpr int kGroupCount = 5;

    cSceneList(MyFrame* frame, int iconSize);
    ~cSceneList() override;

    void AddEntityItem(cEntity* entity, cMediaList* mediaList);
    void RemoveEntityItem(cEntity* entity);
    void UpdateEntityName(cEntity* entity);
    // Colour icons while the base resolution is shown, grey ones otherwise.
    void SetBaseResolutionMode(bool base);

    // The groups in order: sprites, texts, edit boxes, virtual buttons, particles.
    wxTreeItemId GetGroup(int index) const { return m_groups[index]; }
    bool ShowsNormalIcons() const { return GetImageList() == m_normalImages; }
    int GetNormalIconCount() const;
    int GetGreyIconCount() const;
    // The drag text of an item: "create text" and its siblings for a create
    // item, "clone sprite <engine ID>" and its siblings for an entity item,
    // empty for an item without data.
    wxString DragTextFor(const wxTreeItemId& item) const;

    void OnBeginDrag(wxTreeEvent& event);
    void OnItemActivated(wxTreeEvent& event);
    void OnSelectionChanged(wxTreeEvent& event);

protected:
    // Runs the drag of the file data object holding the drag text.
    virtual void RunDrag(const wxString& dragText);

private:
    void OnRightDown(wxMouseEvent&) {}
    bool RefusedOutsideBase() const;
    void ExpandAndRefresh();

    MyFrame* m_frame;
    wxTreeItemId m_groups[kGroupCount];
    wxImageList* m_normalImages = nullptr;
    wxImageList* m_greyImages = nullptr;
    int m_iconSize;
};
