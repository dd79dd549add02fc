#pragma once
// A font property that also keeps a colour: its value is the toolkit's font
// data (chosen font, initial font, colour), shown as the font's children
// plus a seventh child "Colour". Registered with the toolkit's class
// registry; no inspector page uses it.

#include <wx/fontdata.h>
#include <wx/propgrid/advprops.h>

WX_PG_DECLARE_VARIANT_DATA(wxFontData)

class wxFontDataProperty : public wxFontProperty {
    WX_PG_DECLARE_PROPERTY_CLASS(wxFontDataProperty)
public:
    static constexpr unsigned kColourChild = 6;

    wxFontDataProperty(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                       const wxFontData& value = wxFontData());
    ~wxFontDataProperty() override;

    // A font data value is kept whole and its chosen font becomes the base
    // value; a font becomes the chosen font of new font data that keeps the
    // colour. Any other value type is refused and the value kept.
    void OnSetValue() override;
    wxVariant DoGetValue() const override;
    wxVariant ChildChanged(wxVariant& thisValue, int childIndex, wxVariant& childValue) const override;
    void RefreshChildren() override;

protected:
    // The toolkit's font dialog on the font data.
    bool DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value) override;

private:
    wxVariant m_fontData;
};
