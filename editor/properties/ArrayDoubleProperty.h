#pragma once
// A list of real numbers edited as one text ("1.5, 2, 3.25": the elements
// joined by the delimiter and one blank) or in a list editor dialog. The
// delimiter is ',' unless the locale writes decimal commas, then ';'.
// Registered with the toolkit's class registry; no inspector page uses it.

#include <wx/dynarray.h>
#include <wx/propgrid/props.h>

WX_PG_DECLARE_VARIANT_DATA(wxArrayDouble)

class wxArrayDoubleProperty : public wxPGProperty {
    WX_PG_DECLARE_PROPERTY_CLASS(wxArrayDoubleProperty)
public:
    static constexpr const char* kInvalidElementMessage =
        "At least one element is not a valid floating-point number.";

    wxArrayDoubleProperty(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                          const wxArrayDouble& value = wxArrayDouble());
    ~wxArrayDoubleProperty() override;

    void OnSetValue() override;
    bool ValidateValue(wxVariant& value, wxPGValidationInfo& validationInfo) const override;
    bool StringToValue(wxVariant& variant, const wxString& text, int argFlags = 0) const override;
    wxString ValueToString(wxVariant& value, int argFlags = 0) const override;
    // The editor's button opens the list editor on the value being edited.
    bool OnEvent(wxPropertyGrid* grid, wxWindow* primary, wxEvent& event) override;
    wxValidator* DoGetValidator() const override;
    // "Precision": digits after the decimal point, -1 for as many as needed.
    bool DoSetAttribute(const wxString& name, wxVariant& value) override;

    // The current value as text at that precision.
    virtual void BuildDisplayString(wxString& target, int precision, bool removeZeroes);

    wxUniChar GetDelimiter() const { return m_delimiter; }
    int GetPrecision() const { return m_precision; }

    // One element as text: the locale's decimal separator, `precision`
    // digits after it (trailing zeroes removed when asked), or with -1 the
    // shortest text that reads back as the same number.
    static wxString FormatElement(double value, int precision, bool removeZeroes);
    static wxString FormatArray(const wxArrayDouble& values, wxUniChar delimiter, int precision, bool removeZeroes);
    // Splits at the delimiter, trims each piece and skips empty ones. False
    // when a piece is no number.
    static bool ParseArray(const wxString& text, wxUniChar delimiter, wxArrayDouble& values);
    // Same length and every pair within 1e-10.
    static bool SameArray(const wxArrayDouble& a, const wxArrayDouble& b);

private:
    wxString m_display;
    int m_precision = -1;
    wxUniChar m_delimiter;
};

// The list editor of an array of doubles.
class wxArrayDoubleEditorDialog : public wxPGArrayEditorDialog {
public:
    wxArrayDoubleEditorDialog();
    ~wxArrayDoubleEditorDialog() override;

    void SetDialogValue(const wxVariant& value) override;
    wxVariant GetDialogValue() const override;
    void SetPrecision(int precision) { m_precision = precision; }
    const wxArrayDouble& GetArray() const { return m_array; }

    wxString ArrayGet(size_t index) override;
    size_t ArrayGetCount() override;
    bool ArrayInsert(const wxString& text, int index) override;
    bool ArraySet(size_t index, const wxString& text) override;
    void ArrayRemoveAt(int index) override;
    void ArraySwap(size_t first, size_t second) override;

private:
    wxArrayDouble m_array;
    int m_precision = -1;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(wxArrayDoubleEditorDialog);
};
