/*
 * Edits a size or a point as one value with two integer children. An edit of a child goes through
 * ChildChanged, which builds a new pair from the old one; a new parent value flows back down
 * through RefreshChildren. Both directions address the children by index, 0 for X and 1 for Y, so
 * the constructors must add them in that order.
 */
#include "editor/properties/SizeProperty.h"

#include <limits>

#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

wxPG_IMPLEMENT_PROPERTY_CLASS(wxSizeProperty, wxPGProperty, TextCtrl)
wxPG_IMPLEMENT_PROPERTY_CLASS(wxPointProperty, wxPGProperty, TextCtrl)

int IntFromChildValue(const wxVariant& value)
{
    // Stays 0 when the value is null or cannot be converted. The wide type keeps a large value
    // intact until it is clamped: 3000000000 comes out as 2147483647 instead of wrapping to a
    // negative number.
    long long number = 0;
    if (value.GetType() == "longlong") {
        number = value.GetLongLong().GetValue();
    } else {
        long plain = 0;
        if (!value.IsNull() && value.Convert(&plain))
            number = plain;
    }
    if (number > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (number < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(number);
}

wxSizeProperty::wxSizeProperty(const wxString& label, const wxString& name, const wxSize& value)
    : wxPGProperty(label, name)
{
    SetValue(WXVARIANT(value));
    AddPrivateChild(new wxIntProperty("X", wxPG_LABEL, value.x));
    AddPrivateChild(new wxIntProperty("Y", wxPG_LABEL, value.y));
}

wxSizeProperty::~wxSizeProperty() = default;

// Starts from the whole current value so the other coordinate survives: (100, 50) with child 1 set
// to 70 gives (100, 70). Any other index returns the pair unchanged, and thisValue itself is not
// modified.
wxVariant wxSizeProperty::ChildChanged(wxVariant& thisValue, int childIndex, wxVariant& childValue) const
{
    wxSize size;
    size << thisValue;
    if (childIndex == 0)
        size.x = IntFromChildValue(childValue);
    else if (childIndex == 1)
        size.y = IntFromChildValue(childValue);
    return WXVARIANT(size);
}

void wxSizeProperty::RefreshChildren()
{
    // The value is set in the constructor before the children exist, so a refresh may find fewer
    // than two.
    if (GetChildCount() < 2)
        return;
    // The children are drawn with their parent: no drawing of their own.
    const wxSize& size = wxSizeRefFromVariant(m_value);
    // The cast matters: an integer property keeps its value as a long variant.
    Item(0)->SetValue(static_cast<long>(size.x), nullptr, wxPG_SETVAL_FROM_PARENT);
    Item(1)->SetValue(static_cast<long>(size.y), nullptr, wxPG_SETVAL_FROM_PARENT);
}

wxPointProperty::wxPointProperty(const wxString& label, const wxString& name, const wxPoint& value)
    : wxPGProperty(label, name)
{
    SetValue(WXVARIANT(value));
    AddPrivateChild(new wxIntProperty("X", wxPG_LABEL, value.x));
    AddPrivateChild(new wxIntProperty("Y", wxPG_LABEL, value.y));
}

wxPointProperty::~wxPointProperty() = default;

// Works as for the size: one coordinate is replaced, the other is carried over.
wxVariant wxPointProperty::ChildChanged(wxVariant& thisValue, int childIndex, wxVariant& childValue) const
{
    wxPoint point;
    point << thisValue;
    if (childIndex == 0)
        point.x = IntFromChildValue(childValue);
    else if (childIndex == 1)
        point.y = IntFromChildValue(childValue);
    return WXVARIANT(point);
}

void wxPointProperty::RefreshChildren()
{
    if (GetChildCount() < 2)
        return;
    const wxPoint& point = wxPointRefFromVariant(m_value);
    Item(0)->SetValue(static_cast<long>(point.x), nullptr, wxPG_SETVAL_FROM_PARENT);
    Item(1)->SetValue(static_cast<long>(point.y), nullptr, wxPG_SETVAL_FROM_PARENT);
}
