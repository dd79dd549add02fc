#pragma once
// The property grid manager of the inspector: the toolkit's manager with
// its grid events bound to four operations that the inspector overrides,
// and the adders every page builder makes its properties with.

#include <wx/propgrid/manager.h>

class wxDialogStringPropertyEx;
class wxFloatPropertyEx;
class wxBoolPropertyEx;
class wxIntPropertyEx;
class wxLongStringPropertyEx;
class wxSizePropertyEx;
class wxStringPropertyEx;

class cPropertyManager : public wxPropertyGridManager {
public:
    cPropertyManager(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                     const wxString& name);

    virtual void OnPropertyChanged(wxPropertyGridEvent& event) = 0;
    virtual void OnPropertyChanging(wxPropertyGridEvent& event) = 0;
    virtual void OnPropertySelected(wxPropertyGridEvent& event) = 0;
    virtual void OnPropertyHighlighted(wxPropertyGridEvent& event) = 0;

    // Each creates its property with the label as label and name, keeps the
    // help text for the description box and appends it to the grid page.
    // A category's label is the text followed by one space.
    void AddCategory(wxPropertyGridPage* page, const wxString& label);
    wxBoolPropertyEx* AddBoolProperty(wxPropertyGridPage* page, const wxString& label, const wxString& help,
                                      bool value);
    wxIntPropertyEx* AddIntProperty(wxPropertyGridPage* page, const wxString& label, const wxString& help,
                                    int value);
    wxFloatPropertyEx* AddFloatProperty(wxPropertyGridPage* page, const wxString& label, const wxString& help,
                                        float value);
    wxStringPropertyEx* AddStringProperty(wxPropertyGridPage* page, const wxString& label, const wxString& help,
                                          const wxString& value);
    wxLongStringPropertyEx* AddLongStringProperty(wxPropertyGridPage* page, const wxString& label,
                                                  const wxString& help, const wxString& value);
    wxDialogStringPropertyEx* AddDialogStringProperty(wxPropertyGridPage* page, const wxString& label,
                                                      const wxString& help, const wxString& value);
    wxSizePropertyEx* AddSizeProperty(wxPropertyGridPage* page, const wxString& label, const wxString& help,
                                      const wxSize& value);

    // The names under which the property classes that no page creates are
    // registered with the toolkit, so they can be made by class name.
    static wxArrayString GetRegisteredClassNames();

    // Appends a property made elsewhere (choices, colours) with its help text.
    template <class Property>
    Property* AppendWithHelp(wxPropertyGridPage* page, Property* property, const wxString& help)
    {
        AppendProperty(page, property, help);
        return property;
    }

private:
    void AppendProperty(wxPropertyGridPage* page, wxPGProperty* property, const wxString& help);
};
