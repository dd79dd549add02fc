#pragma once
// Pairs of integers edited through two children "X" and "Y": a size (width
// and height) and a point (x and y). Both are registered with the toolkit's
// class registry, so they can be made by class name.

#include <wx/propgrid/property.h>

class wxSizeProperty : public wxPGProperty {
    WX_PG_DECLARE_PROPERTY_CLASS(wxSizeProperty)
public:
    wxSizeProperty(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                   const wxSize& value = wxSize());
    ~wxSizeProperty() override;

    wxVariant ChildChanged(wxVariant& thisValue, int childIndex, wxVariant& childValue) const override;
    void RefreshChildren() override;
};

class wxPointProperty : public wxPGProperty {
    WX_PG_DECLARE_PROPERTY_CLASS(wxPointProperty)
public:
    wxPointProperty(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                    const wxPoint& value = wxPoint());
    ~wxPointProperty() override;

    wxVariant ChildChanged(wxVariant& thisValue, int childIndex, wxVariant& childValue) const override;
    void RefreshChildren() override;
};

// A child's integer value, whatever integer type the variant holds; 0 for
// what is no number. Values beyond an int are held at its limits.
int IntFromChildValue(const wxVariant& value);
