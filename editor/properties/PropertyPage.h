#pragma once
// The inspector: the property grid of the "Properties" pane with one page
// per entity kind. Pages are data (PropertyPageInfo records); the shown
// page's refresh loads the selected entity's values, and every committed
// edit goes to the shown page's change handler, which reads the edited
// property's name. After an edit the keyboard goes back to the engine.

#include <memory>
#include <vector>

#include "editor/properties/PropertyManager.h"
#include "editor/properties/PropertyPageInfo.h"

class MyFrame;
class cSelectedEntity;

class cPropertyPage : public cPropertyManager {
public:
    cPropertyPage(MyFrame* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                  const wxString& name);
    ~cPropertyPage() override;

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
    // The entity whose values were loaded last; none at start.
    cSelectedEntity* shownEntity = nullptr;

private:
    PropertyPageInfo* FindPage(const wxString& name) const;
    // The grid draws each change at once, while the caller waits. Within a
    // refresh, values are written without drawing and their rows are only
    // marked for the next paint; switching properties on or off freezes the
    // grid until the refresh ends. An unchanged page is not drawn at all.
    void BeforeEnableChange();
    void MarkRowsForPaint();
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
};
