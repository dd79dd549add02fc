/*
 * Creates the rows of the property grid and routes the grid's events to the class that derives
 * from this one. The constructor binds four grid events to virtual handlers. The typed adders
 * construct a property and send it through AppendWithHelp to AppendProperty, which stores the help
 * text and hands the row to the page. The grid owns a property once it is appended, so the
 * pointers the adders return are for access and must not be deleted by the caller.
 */
#include "editor/properties/PropertyManager.h"

#include "editor/properties/ArrayDoubleProperty.h"
#include "editor/properties/DialogStringPropertyEx.h"
#include "editor/properties/DirsProperty.h"
#include "editor/properties/FontDataProperty.h"
#include "editor/properties/PropertyWrappers.h"
#include "editor/properties/SizeProperty.h"

cPropertyManager::cPropertyManager(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                                   long style, const wxString& name)
    : wxPropertyGridManager(parent, id, position, size, style, name)
{
    // The spin control and date picker editors.
    wxPropertyGridInterface::RegisterAdditionalEditors();
    // Painting is held back while the colour changes; every Freeze needs its Thaw, or the grid
    // stays blank to updates.
    Freeze();
    GetGrid()->SetCellTextColour(wxColour(0, 0, 0));
    Thaw();
    // Bound through the operations, so the inspector's overrides run.
    Bind(wxEVT_PG_SELECTED, &cPropertyManager::OnPropertySelected, this);
    // A pointer to a virtual member is resolved when it is called, so pure virtual handlers can be
    // bound here as long as no event arrives while this constructor is still running.
    Bind(wxEVT_PG_CHANGING, &cPropertyManager::OnPropertyChanging, this);
    Bind(wxEVT_PG_CHANGED, &cPropertyManager::OnPropertyChanged, this);
    Bind(wxEVT_PG_HIGHLIGHTED, &cPropertyManager::OnPropertyHighlighted, this);
}

wxArrayString cPropertyManager::GetRegisteredClassNames()
{
    // Naming their class information here also keeps these classes, and so
    // their registration, in every program that has an inspector.
    const wxClassInfo* const classes[] = {wxCLASSINFO(wxFontDataProperty),    wxCLASSINFO(wxPointProperty),
                                          wxCLASSINFO(wxSizeProperty),        wxCLASSINFO(wxDirsProperty),
                                          wxCLASSINFO(wxArrayDoubleProperty), wxCLASSINFO(wxArrayDoubleEditorDialog)};
    // The names are read from the class information, not typed as strings, so they follow a
    // renamed class.
    wxArrayString names;
    for (const wxClassInfo* info : classes)
        names.Add(info->GetClassName());
    return names;
}

void cPropertyManager::AppendProperty(wxPropertyGridPage* page, wxPGProperty* property, const wxString& help)
{
    property->SetHelpString(help);
    page->Append(property);
}

void cPropertyManager::AddCategory(wxPropertyGridPage* page, const wxString& label)
{
    // wxPG_LABEL makes the name equal to the label, trailing space included: a category "Text" is
    // named "Text " and so does not share its name with a property "Text".
    page->Append(new wxPropertyCategory(label + " ", wxPG_LABEL));
}

wxBoolPropertyEx* cPropertyManager::AddBoolProperty(wxPropertyGridPage* page, const wxString& label,
                                                    const wxString& help, bool value)
{
    // The label doubles as the property's name here and in the adders below. FindPropertyIndex
    // searches by that name, so rewording a label also changes the key.
    return AppendWithHelp(page, new wxBoolPropertyEx(label, wxPG_LABEL, value), help);
}

wxIntPropertyEx* cPropertyManager::AddIntProperty(wxPropertyGridPage* page, const wxString& label,
                                                  const wxString& help, int value)
{
    return AppendWithHelp(page, new wxIntPropertyEx(label, wxPG_LABEL, long(value)), help);
}

wxFloatPropertyEx* cPropertyManager::AddFloatProperty(wxPropertyGridPage* page, const wxString& label,
                                                      const wxString& help, float value)
{
    // Widening keeps the float's exact value: 0.1f arrives as about 0.1000000015, which does not
    // compare equal to the double 0.1.
    return AppendWithHelp(page, new wxFloatPropertyEx(label, wxPG_LABEL, double(value)), help);
}

wxStringPropertyEx* cPropertyManager::AddStringProperty(wxPropertyGridPage* page, const wxString& label,
                                                        const wxString& help, const wxString& value)
{
    return AppendWithHelp(page, new wxStringPropertyEx(label, wxPG_LABEL, value), help);
}

wxLongStringPropertyEx* cPropertyManager::AddLongStringProperty(wxPropertyGridPage* page, const wxString& label,
                                                                const wxString& help, const wxString& value)
{
    return AppendWithHelp(page, new wxLongStringPropertyEx(label, wxPG_LABEL, value), help);
}

wxDialogStringPropertyEx* cPropertyManager::AddDialogStringProperty(wxPropertyGridPage* page, const wxString& label,
                                                                    const wxString& help, const wxString& value)
{
    return AppendWithHelp(page, new wxDialogStringPropertyEx(label, wxPG_LABEL, value), help);
}

wxSizePropertyEx* cPropertyManager::AddSizeProperty(wxPropertyGridPage* page, const wxString& label,
                                                    const wxString& help, const wxSize& value)
{
    return AppendWithHelp(page, new wxSizePropertyEx(label, wxPG_LABEL, value), help);
}
