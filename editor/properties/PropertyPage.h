#pragma once
// The inspector: the property grid of the "Properties" pane with one page
// per entity kind. Pages are data (PropertyPageInfo records); the shown
// page's refresh loads the selected entity's values, and every committed
// edit goes to the shown page's change handler, which reads the edited
// property's name. After an edit the keyboard goes back to the engine.

#include <memory>
#include <utility>
#include <vector>

#include "editor/properties/PropertyManager.h"
#include "editor/properties/PropertyPageInfo.h"

class MyFrame;
class cEntity;
class cSceneManager;
class cSceneSelection;
class cSelectedEntity;

class cPropertyPage : public cPropertyManager {
public:
    // Adds the pages in the order Sprites, Text, Edit Box, Virtual Button,
    // Particles, and makes the scene manager's selection what the inspector
    // edits.
    cPropertyPage(MyFrame* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                  const wxString& name);
    ~cPropertyPage() override;

    // Takes every page out, its grid page and its record with it: the
    // inspector is as it was before its pages were added.
    void RemoveAllPages();

    // Makes a record, gives it the handlers, lets the builder fill it (name,
    // grid page, properties) and keeps it after the pages added before.
    PropertyPageInfo* AddPropertyPage(const PropertyPageBuilder& builder, PropertyPageRefresh onRefresh,
                                      PropertyPageChange onChange);
    const std::vector<std::unique_ptr<PropertyPageInfo>>& GetPages() const { return pages; }

    // The label of the page the manager shows; empty when it has none.
    wxString GetCurrentPageName() const;
    // Shows the named page; an empty name or the shown page's own name
    // leaves the grid as it is.
    void SelectPageByName(const wxString& name);
    // Switches the shown page's properties on or off (a property whose
    // read-only bit is set stays off) and runs its refresh handler.
    void EnableCurrentPage(bool enable);
    // The position in its page's `properties` of the first property, in page
    // order, whose name equals `name` without regard to case; -1 when no
    // page has one. Callers check for -1 before they index.
    int FindPropertyIndex(const wxString& name) const;
    // The page's property at a position FindPropertyIndex gave, or null for
    // -1 and any other position the page does not have.
    static wxPGProperty* PropertyAt(const PropertyPageInfo* page, int index);

    // For refresh handlers: shows the value unless the property shows it
    // already, so refreshing an unchanged page on every tick leaves the grid
    // untouched. True when the value was written.
    bool ShowValue(wxPGProperty* property, const wxVariant& value);
    // For refresh handlers: switches the property on or off, or shows or
    // hides it with its children, unless it already is. Within a refresh the
    // last state asked for a property is the one the grid takes when the
    // refresh ends, so a page that switches off what EnableCurrentPage has
    // just switched on leaves the property as it was.
    void EnableProperty(wxPGProperty* property, bool enable);
    void ShowProperty(wxPGProperty* property, bool show);
    // For change handlers: the shown page is refreshed once the change has
    // been handled and the keyboard is back with the engine, when entities
    // are selected.
    void RefreshAfterChange() { refreshAfterChange = true; }
    // How often the inspector has written a value into the grid or switched
    // a property on or off since it was built.
    unsigned long GetGridUpdateCount() const { return gridUpdates; }
    // True from the grid's changing event until the change has been handled;
    // refresh handlers then leave text values alone.
    bool IsChanging() const { return changing; }
    // The main window, which change handlers call back into.
    MyFrame* GetFrame() const { return frame; }

    void OnPropertyChanged(wxPropertyGridEvent& event) override;
    void OnPropertyChanging(wxPropertyGridEvent& event) override;
    void OnPropertySelected(wxPropertyGridEvent& event) override;
    void OnPropertyHighlighted(wxPropertyGridEvent& event) override;

    // Set by a refresh that found another entity selected than the one it
    // loaded last; read and cleared by that refresh.
    bool shownEntityChanged = false;
    // The entity whose values the Sprites page loaded last; none at start.
    const cEntity* shownEntity = nullptr;

    // The Text page's font choice, the Sprites page's animation choice and
    // the Virtual Button page's scene action, kept by their builders.
    wxPGProperty* fontProperty = nullptr;
    wxPGProperty* animationProperty = nullptr;
    wxPGProperty* onTapProperty = nullptr;

    // The "Dynamic Res." switch every entity page shows, with its help text.
    wxPGProperty* AddDynamicResProperty(wxPropertyGridPage* grid);

    // ---- the entity pages: builder, refresh and change handler of each ----
    void AddSpritesPage();
    void BuildSpritesPage(PropertyPageInfo* page);
    void ClearSpritesPage(PropertyPageInfo* page);
    void RefreshSpritesPage(PropertyPageInfo* page, bool enable);
    void OnSpritesChanged(PropertyPageInfo* page, wxPropertyGridEvent& event);

    void AddTextPage();
    void BuildTextPage(PropertyPageInfo* page);
    void RefreshTextPage(PropertyPageInfo* page, bool enable);
    void OnTextChanged(PropertyPageInfo* page, wxPropertyGridEvent& event);
    // The font choices: "Default", then the media library's fonts in order.
    void RebuildFontChoices();

    void AddEditBoxPage();
    void BuildEditBoxPage(PropertyPageInfo* page);
    void RefreshEditBoxPage(PropertyPageInfo* page, bool enable);
    void OnEditBoxChanged(PropertyPageInfo* page, wxPropertyGridEvent& event);

    void AddVirtualButtonPage();
    void BuildVirtualButtonPage(PropertyPageInfo* page);
    void RefreshVirtualButtonPage(PropertyPageInfo* page, bool enable);
    void OnVirtualButtonChanged(PropertyPageInfo* page, wxPropertyGridEvent& event);

    void AddParticlesPage();
    void BuildParticlesPage(PropertyPageInfo* page);
    void RefreshParticlesPage(PropertyPageInfo* page, bool enable);
    void OnParticlesChanged(PropertyPageInfo* page, wxPropertyGridEvent& event);

    // The "Dynamic Res." switch of every page, for the entity edited.
    void OnDynamicResChanged(cEntity& entity, bool automatic);
    // The first selected entity of the scene, or null (also while another
    // model than the scene's is installed as the selection).
    cEntity* GetSelectedSceneEntity() const;
    // The scene manager whose selection is edited, or null (also while
    // another model is installed as the selection).
    cSceneManager* GetSceneModel() const;

private:
    PropertyPageInfo* FindPage(const wxString& name) const;
    // The grid draws each change at once, while the caller waits. Within a
    // refresh, values are written without drawing and their rows are only
    // marked for the next paint; switching properties on or off freezes the
    // grid until the refresh ends. An unchanged page is not drawn at all.
    void BeforeEnableChange();
    void MarkRowsForPaint();
    // The enable states a refresh asked for, applied when it ends.
    void ApplyPendingEnables();
    // The scene list relabels the entity's item after a rename.
    void EntityRenamed(cEntity& entity);
    // Whether the base resolution is the one shown (outside it pages show
    // their "Dynamic Res." switch).
    bool IsBaseResolutionShown() const;
    // The "Dynamic Res." row of a page, hidden at the base resolution.
    void ShowDynamicResFor(wxPGProperty* property);
    class RefreshBatch;

    PropertyPageChange currentChange;
    PropertyPageRefresh currentRefresh;
    MyFrame* frame = nullptr;
    bool changing = false;
    std::vector<std::unique_ptr<PropertyPageInfo>> pages;
    unsigned long gridUpdates = 0;
    bool inRefresh = false;
    bool gridFrozen = false;
    std::vector<wxPGProperty*> rowsToPaint;
    std::vector<std::pair<wxPGProperty*, bool>> pendingEnables;
    bool refreshAfterChange = false;
    std::unique_ptr<cSceneSelection> sceneSelection;
};
