/*
 * Stores a font and a colour as one wxFontData in m_fontData, while the inherited m_value holds
 * just the font so that the base class can work on it. OnSetValue splits an incoming value into
 * the two, and DoGetValue hands out the font data. The dialog and ChildChanged each build new font
 * data from the current one, and RefreshChildren copies the stored colour to its child.
 */
#include "editor/properties/FontDataProperty.h"

#include <wx/fontdlg.h>
#include <wx/propgrid/propgrid.h>

#include "editor/properties/PropertyWrappers.h"

// This macro variant leaves out the comparison, which is why Eq is defined by hand below.
WX_PG_IMPLEMENT_VARIANT_DATA_EXPORTED_NO_EQ_NO_GETTER(wxFontData, wxEMPTY_PARAMETER_VALUE)
WX_PG_IMPLEMENT_VARIANT_DATA_GETTER(wxFontData, wxEMPTY_PARAMETER_VALUE)

// The toolkit's font data has no comparison of its own.
bool wxFontDataVariantData::Eq(wxVariantData& data) const
{
    // The cast needs `data` to hold font data too. Other settings of the dialog data, such as its
    // size range, do not count as a difference.
    const auto& other = static_cast<const wxFontDataVariantData&>(data).GetValue();
    return m_value.GetChosenFont() == other.GetChosenFont() && m_value.GetInitialFont() == other.GetInitialFont() &&
           m_value.GetColour() == other.GetColour();
}

wxPG_IMPLEMENT_PROPERTY_CLASS(wxFontDataProperty, wxFontProperty, TextCtrlAndButton)

namespace {

// Replaces an invalid font with a 10 point one, so m_value always receives a usable font.
wxFont UsableFont(const wxFont& font)
{
    if (font.IsOk())
        return font;
    return wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
}

}  // namespace

wxFontDataProperty::wxFontDataProperty(const wxString& label, const wxString& name, const wxFontData& value)
    : wxFontProperty(label, name, value.GetInitialFont())
{
    wxFontData data = value;
    wxFont chosen;
    chosen << m_value;
    data.SetChosenFont(chosen);
    if (!data.GetColour().IsOk())
        data.SetColour(*wxBLACK);
    // The base constructor cannot reach this class's OnSetValue, so the font data is stored
    // directly. Its chosen font is the one the base took from the initial font.
    m_fontData = WXVARIANT(data);
    // Must follow the six children of the base class, so that its index is kColourChild.
    AddPrivateChild(new wxColourProperty("Colour", wxPG_LABEL, data.GetColour()));
}

wxFontDataProperty::~wxFontDataProperty() = default;

void wxFontDataProperty::OnSetValue()
{
    if (m_value.IsType("wxFontData")) {
        wxFontData data;
        data << m_value;
        // The whole value is saved before the next line replaces m_value with the bare font.
        m_fontData = m_value;
        m_value = WXVARIANT(UsableFont(data.GetChosenFont()));
    } else if (m_value.IsType("wxFont")) {
        wxFontData data;
        wxColour colour = *wxBLACK;
        // Without earlier font data, or with an invalid colour in it, the colour stays black.
        if (m_fontData.IsType("wxFontData")) {
            const wxColour previous = wxFontDataRefFromVariant(m_fontData).GetColour();
            if (previous.IsOk())
                colour = previous;
        }
        wxFont font;
        font << m_value;
        data.SetChosenFont(font);
        data.SetColour(colour);
        m_fontData = WXVARIANT(data);
    } else {
        wxFAIL_MSG("Value to wxFontDataProperty must be either wxFontData or wxFont");
        // The value stays what it was: the chosen font of the kept font data.
        if (m_fontData.IsType("wxFontData"))
            m_value = WXVARIANT(UsableFont(wxFontDataRefFromVariant(m_fontData).GetChosenFont()));
        else
            m_value = WXVARIANT(UsableFont(wxFont()));
    }
}

wxVariant wxFontDataProperty::DoGetValue() const
{
    return m_fontData;
}

bool wxFontDataProperty::DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value)
{
    wxFontData data;
    if (value.IsType("wxFontData"))
        data << value;
    else
        data = wxFontDataRefFromVariant(m_fontData);
    // The dialog opens on the initial font, so the current choice is copied there first.
    data.SetInitialFont(data.GetChosenFont());
    cDialogKeyboardHold hold;
    wxFontDialog dialog(grid->GetPanel(), data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    value = WXVARIANT(dialog.GetFontData());
    return true;
}

wxVariant wxFontDataProperty::ChildChanged(wxVariant& thisValue, int childIndex, wxVariant& childValue) const
{
    wxFontData data;
    if (thisValue.IsType("wxFontData"))
        data << thisValue;
    else
        data = wxFontDataRefFromVariant(m_fontData);
    if (childIndex == int(kColourChild)) {
        wxColour colour;
        colour << childValue;
        data.SetColour(colour);
    } else {
        // The base class understands only a plain font, so the font is unwrapped, changed by the
        // base and put back. The colour in `data` is carried along.
        wxVariant font = WXVARIANT(UsableFont(data.GetChosenFont()));
        const wxVariant changed = wxFontProperty::ChildChanged(font, childIndex, childValue);
        wxFont chosen;
        chosen << changed;
        data.SetChosenFont(chosen);
    }
    return WXVARIANT(data);
}

void wxFontDataProperty::RefreshChildren()
{
    wxFontProperty::RefreshChildren();
    // With only the six font children present, 6 > 6 is false, so the colour child is not accessed
    // before it exists.
    if (GetChildCount() > kColourChild && m_fontData.IsType("wxFontData")) {
        wxVariant colour;
        colour << wxFontDataRefFromVariant(m_fontData).GetColour();
        Item(kColourChild)->SetValue(colour);
    }
}
