/*
 * Keeps the shown grid page and the selected entity in step in both directions. EnableCurrentPage
 * loads values through the page's refresh handler, and OnPropertyChanged passes a committed edit
 * to the same page's change handler; both find the record by matching the shown page's label with
 * the record's name. During a refresh, RefreshBatch gathers enable requests and rows to repaint
 * and settles them when it goes out of scope. Handlers should therefore change the grid through
 * ShowValue, EnableProperty and ShowProperty, which skip what the grid already has.
 */
#include "editor/properties/PropertyPage.h"

#include <algorithm>

#include "editor/EditorState.h"
#include "editor/Frame.h"
#include "editor/properties/DynamicResChange.h"
#include "editor/properties/PropertyWrappers.h"
#include "editor/properties/SceneSelection.h"
#include "editor/properties/SelectedEntity.h"
#include "editor/scene/EngineStop.h"
#include "editor/scene/SceneManager.h"
#include "editor/scene/SceneTreeView.h"

cPropertyPage::cPropertyPage(MyFrame* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                             const wxString& name)
    : cPropertyManager(parent, id, position, size, style, name),
      frame(parent),
      sceneSelection(std::make_unique<cSceneSelection>(::GetSceneManager()))
{
    // The order matters beyond the display: FindPropertyIndex takes the first match, so a name
    // used on two pages is found on the one added earlier.
    AddSpritesPage();
    AddTextPage();
    AddEditBoxPage();
    AddVirtualButtonPage();
    AddParticlesPage();
    // This hands out a bare pointer to an object the inspector owns, which is why the destructor
    // has to withdraw it.
    SetEntitySelection(sceneSelection.get());
}

cPropertyPage::~cPropertyPage()
{
    // Another model may have been installed since; that one is left in place.
    if (GetEntitySelection() == sceneSelection.get())
        SetEntitySelection(nullptr);
}

void cPropertyPage::RemoveAllPages()
{
    // The selection is dropped while its property still exists, because Clear deletes the
    // properties.
    GetGrid()->ClearSelection(false);
    Clear();
    // The records and the kept pointers below refer to properties that are now gone, so they have
    // to go too.
    pages.clear();
    fontProperty = nullptr;
    animationProperty = nullptr;
    onTapProperty = nullptr;
    shownEntity = nullptr;
    shownEntityChanged = false;
}

wxPGProperty* cPropertyPage::AddDynamicResProperty(wxPropertyGridPage* grid)
{
    return AddBoolProperty(grid, "Dynamic Res.",
                           "Automatic position and scaling on non base scenes. Set to false for manual control of "
                           "position and size. Note you cannot set this property on the base scene.",
                           true);
}

cSceneManager* cPropertyPage::GetSceneModel() const
{
    if (GetEntitySelection() != sceneSelection.get())
        return nullptr;
    return &sceneSelection->GetManager();
}

cEntity* cPropertyPage::GetSelectedSceneEntity() const
{
    if (GetEntitySelection() != sceneSelection.get())
        return nullptr;
    return sceneSelection->GetFirstEntity();
}

void cPropertyPage::OnDynamicResChanged(cEntity& entity, bool automatic)
{
    if (cSceneManager* model = GetSceneModel())
        ApplyDynamicResChange(*model, entity, automatic);
}

bool cPropertyPage::IsBaseResolutionShown() const
{
    // Asks the inspector's own selection directly, so there is an answer even while another model
    // is installed.
    return sceneSelection->GetManager().IsBaseResolution();
}

void cPropertyPage::ShowDynamicResFor(wxPGProperty* property)
{
    ShowProperty(property, !IsBaseResolutionShown());
}

void cPropertyPage::EntityRenamed(cEntity& entity)
{
    if (cSceneManager* model = GetSceneModel())
        if (cSceneTreeView* tree = model->GetSceneList())
            tree->UpdateEntityName(&entity);
}

PropertyPageInfo* cPropertyPage::AddPropertyPage(const PropertyPageBuilder& builder, PropertyPageRefresh onRefresh,
                                                 PropertyPageChange onChange)
{
    auto page = std::make_unique<PropertyPageInfo>();
    page->onRefresh = std::move(onRefresh);
    page->onChange = std::move(onChange);
    // The handlers are set before the builder runs, but the record joins the list only afterwards,
    // so searches do not meet a half-filled page.
    builder(page.get());
    pages.push_back(std::move(page));
    // The record lives on the heap, so this pointer stays valid when the vector grows.
    return pages.back().get();
}

wxString cPropertyPage::GetCurrentPageName() const
{
    const int shown = GetSelectedPage();
    if (shown < 0 || size_t(shown) >= GetPageCount())
        return wxString();
    return GetPageName(shown);
}

void cPropertyPage::SelectPageByName(const wxString& name)
{
    if (name.empty() || name == GetCurrentPageName())
        return;
    const int page = GetPageByName(name);
    if (page != wxNOT_FOUND)
        SelectPage(page);
}

PropertyPageInfo* cPropertyPage::FindPage(const wxString& name) const
{
    // Case counts here, unlike in FindPropertyIndex.
    for (const auto& page : pages)
        if (page->name == name)
            return page.get();
    return nullptr;
}

// Scope guard for one refresh. Its destructor settles the gathered work on every way out of the
// scope, an exception included.
class cPropertyPage::RefreshBatch {
public:
    explicit RefreshBatch(cPropertyPage& inspector) : owner(inspector) { owner.inRefresh = true; }
    ~RefreshBatch()
    {
        // Runs while inRefresh is still true, so that the first real switch freezes the grid and
        // the others stay undrawn until the thaw.
        owner.ApplyPendingEnables();
        owner.inRefresh = false;
        if (owner.gridFrozen) {
            // Thawing paints the whole grid again.
            owner.gridFrozen = false;
            owner.rowsToPaint.clear();
            owner.GetGrid()->Thaw();
        } else {
            owner.MarkRowsForPaint();
        }
    }
    RefreshBatch(const RefreshBatch&) = delete;
    RefreshBatch& operator=(const RefreshBatch&) = delete;

private:
    cPropertyPage& owner;
};

void cPropertyPage::BeforeEnableChange()
{
    ++gridUpdates;
    // Freezes once per refresh, however many switches follow, to match the single Thaw in
    // RefreshBatch.
    if (inRefresh && !gridFrozen) {
        GetGrid()->Freeze();
        gridFrozen = true;
    }
}

void cPropertyPage::MarkRowsForPaint()
{
    wxPropertyGrid* grid = GetGrid();
    for (wxPGProperty* property : rowsToPaint) {
        if (property->GetParentState() != grid->GetState())
            continue;  // on a page not shown
        // The rectangle reaches down to the last visible child, so the rows of an expanded
        // property are marked with it.
        wxRect rows = grid->GetPropertyRect(property, property->GetLastVisibleSubItem());
        if (rows.IsEmpty())
            continue;
        // The rectangle is in unscrolled coordinates, but RefreshRect takes window ones: with the
        // grid scrolled down 100 pixels, a row at 300 is marked at 200.
        rows.SetPosition(grid->CalcScrolledPosition(rows.GetPosition()));
        grid->RefreshRect(rows, false);
    }
    rowsToPaint.clear();
}

void cPropertyPage::EnableProperty(wxPGProperty* property, bool enable)
{
    if (!property)
        return;
    if (inRefresh) {
        // One entry per property is kept. If EnableCurrentPage asks for true and the handler then
        // for false, a single false remains.
        for (auto& pending : pendingEnables)
            if (pending.first == property) {
                pending.second = enable;
                return;
            }
        pendingEnables.emplace_back(property, enable);
        return;
    }
    if (property->IsEnabled() != enable) {
        BeforeEnableChange();
        property->Enable(enable);
    }
}

void cPropertyPage::ApplyPendingEnables()
{
    // Taken first: switching a property may run a refresh of its own.
    const std::vector<std::pair<wxPGProperty*, bool>> pending = std::move(pendingEnables);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    pendingEnables.clear();
    // The comparison is with the state the grid has now, not the one it had when the request was
    // made.
    for (const auto& [property, enable] : pending)
        if (property->IsEnabled() != enable) {
            BeforeEnableChange();
            property->Enable(enable);
        }
}

void cPropertyPage::ShowProperty(wxPGProperty* property, bool show)
{
    // Its own flag: a property in a collapsed category is not hidden.
    if (!property)
        return;
    const bool hidden = property->HasFlag(wxPG_PROP_HIDDEN) != 0;
    // The two flags are opposites, so unequal means nothing to do: hidden true with show false is
    // already right, while hidden true with show true goes on. Unlike enabling, this takes effect
    // at once even within a refresh.
    if (hidden != show)
        return;
    BeforeEnableChange();
    property->Hide(!show, wxPG_RECURSE);
}

void cPropertyPage::EnableCurrentPage(bool enable)
{
    PropertyPageInfo* page = FindPage(GetCurrentPageName());
    if (!page)
        return;
    // Declared before the handler runs, so the handler's requests are gathered together with those
    // of the loop and applied after it.
    RefreshBatch batch(*this);
    const bool useReadOnly = page->readOnly.size() == page->enableList.size();
    for (size_t i = 0; i < page->enableList.size(); ++i) {
        wxPGProperty* property = page->enableList[i];
        EnableProperty(property, (useReadOnly && page->readOnly[i]) ? false : enable);
    }
    currentRefresh = page->onRefresh;
    // An engine command the refresh reads that fails ends the refresh there.
    if (currentRefresh)
        ContainEngineStop([&] { currentRefresh(page, enable); });
}

// Searches the enable lists but returns a position in `properties`. With properties A, B, C and
// only C in the enable list, "c" gives 2, not 0. A property that is in no enable list is not
// found.
int cPropertyPage::FindPropertyIndex(const wxString& name) const
{
    const wxString wanted = name.Lower();
    for (const auto& page : pages)
        for (wxPGProperty* property : page->enableList) {
            if (property->GetName().Lower() != wanted)
                continue;
            const auto found = std::find(page->properties.begin(), page->properties.end(), property);
            if (found != page->properties.end())
                return int(found - page->properties.begin());
        }
    return -1;
}

wxPGProperty* cPropertyPage::PropertyAt(const PropertyPageInfo* page, int index)
{
    if (!page || index < 0 || size_t(index) >= page->properties.size())
        return nullptr;
    return page->properties[size_t(index)];
}

bool cPropertyPage::ShowValue(wxPGProperty* property, const wxVariant& value)
{
    if (!property)
        return false;
    // An unspecified property is written whatever its stored value.
    if (!property->IsValueUnspecified() && property->GetValue() == value)
        return false;
    ++gridUpdates;
    if (!inRefresh) {
        property->SetValue(value);
        return true;
    }
    // Zero flags leave out the editor refresh that SetValue does by default, so it is done below
    // where needed.
    property->SetValue(value, nullptr, 0);
    // An open editor of the property (or of a part of it) shows the value too.
    wxPGProperty* selected = GetGrid()->GetSelection();
    if (selected && (selected == property || selected->IsSomeParent(property) || property->IsSomeParent(selected)))
        property->RefreshEditor();
    // A frozen grid is repainted whole when it thaws, so single rows matter only without a freeze.
    if (!gridFrozen)
        rowsToPaint.push_back(property);
    return true;
}

void cPropertyPage::OnPropertyChanging(wxPropertyGridEvent& event)
{
    // Skip lets the event travel on to other handlers; the handlers below do the same.
    event.Skip();
    changing = true;
}

void cPropertyPage::OnPropertySelected(wxPropertyGridEvent& event)
{
    event.Skip();
    // A property was selected: its editor holds the keyboard. (Clearing the
    // selection selects nothing that could.)
    if (event.GetProperty())
        uiHasKeyboard = true;
}

void cPropertyPage::OnPropertyHighlighted(wxPropertyGridEvent& event)
{
    event.Skip();
}

void cPropertyPage::OnPropertyChanged(wxPropertyGridEvent& event)
{
    event.Skip();
    cEntitySelection* selection = GetEntitySelection();
    if (!selection || !selection->HasEntitiesToEdit())
        return;
    // Cleared first, so that only a request made during this change counts.
    refreshAfterChange = false;
    if (PropertyPageInfo* page = FindPage(GetCurrentPageName())) {
        currentChange = page->onChange;
        // An engine command that fails ends the change there; the editor
        // goes on.
        if (currentChange)
            ContainEngineStop([&] { currentChange(page, event); });
    }
    changing = false;
    // Closes the property's editor control; no selection event follows.
    ClearSelection(false);
    keysToEngine = true;
    uiHasKeyboard = false;
    // The refresh comes last, when `changing` is false again and the editor is closed, so refresh
    // handlers that leave text alone during a change can load it.
    if (refreshAfterChange) {
        refreshAfterChange = false;
        // Asked again because the check at the top was made before the change handler ran.
        if (selection->GetFirstSelected())
            EnableCurrentPage(true);
    }
}
