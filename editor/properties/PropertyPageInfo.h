#pragma once
// One inspector page as data: the grid page a builder made, its properties
// in the order the page's handlers address them, the properties that are
// switched on and off, and the page's refresh and change handlers.

#include <functional>
#include <vector>

#include <wx/string.h>

class wxPGProperty;
class wxPropertyGridEvent;
class wxPropertyGridPage;

struct PropertyPageInfo;

// Fills a new record: its name, its grid page and its properties.
using PropertyPageBuilder = std::function<void(PropertyPageInfo* page)>;
// With enable false blanks the page's values; with true loads the selected
// entity's values into them.
using PropertyPageRefresh = std::function<void(PropertyPageInfo* page, bool enable)>;
// Writes one committed edit into the selected entities.
using PropertyPageChange = std::function<void(PropertyPageInfo* page, wxPropertyGridEvent& event)>;

struct PropertyPageInfo {
    // Equal to the grid page's label and to the kind name of the entities
    // the page shows.
    wxString name;
    wxPropertyGridPage* gridPage = nullptr;
    // The page's properties in the order its handlers address them by position.
    std::vector<wxPGProperty*> properties;
    // The properties switched on and off, in grid order; categories are never here.
    std::vector<wxPGProperty*> enableList;
    // One bit per enableList entry; a true bit keeps that property disabled.
    // Only used when it holds exactly one bit per entry.
    std::vector<bool> readOnly;
    PropertyPageChange onChange;
    PropertyPageRefresh onRefresh;
};
