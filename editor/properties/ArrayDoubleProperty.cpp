/*
 * Lets a property grid edit a list of doubles, either as delimited text or in a list dialog.
 * FormatArray and ParseArray convert between list and text with the delimiter chosen when the
 * property is made. Typed text goes through StringToValue and then ValidateValue; the button opens
 * a dialog that works on its own array and hands it back after OK if it was modified. The shown
 * text is cached in m_display, so a change of value or precision has to rebuild it.
 */
#include "editor/properties/ArrayDoubleProperty.h"

#include <charconv>
#include <cmath>

#include <wx/numformatter.h>
#include <wx/propgrid/propgrid.h>
#include <wx/tokenzr.h>

#include "editor/properties/PropertyWrappers.h"

WX_PG_IMPLEMENT_VARIANT_DATA_EXPORTED_NO_EQ_NO_GETTER(wxArrayDouble, wxEMPTY_PARAMETER_VALUE)
WX_PG_IMPLEMENT_VARIANT_DATA_GETTER(wxArrayDouble, wxEMPTY_PARAMETER_VALUE)

bool wxArrayDoubleVariantData::Eq(wxVariantData& data) const
{
    // The cast is unchecked, so data must hold a wxArrayDouble. The comparison is exact, unlike
    // SameArray.
    const wxArrayDouble& other = static_cast<const wxArrayDoubleVariantData&>(data).GetValue();
    if (other.size() != m_value.size())
        return false;
    for (size_t i = 0; i < m_value.size(); ++i)
        if (other[i] != m_value[i])
            return false;
    return true;
}

wxPG_IMPLEMENT_PROPERTY_CLASS(wxArrayDoubleProperty, wxPGProperty, TextCtrlAndButton)
wxIMPLEMENT_DYNAMIC_CLASS(wxArrayDoubleEditorDialog, wxPGArrayEditorDialog);

namespace {

// Tries the locale on 12.34: if it prints "12,34" the delimiter is ';', so "1,5; 2,5" still splits
// into two numbers.
wxUniChar LocaleDelimiter()
{
    // A locale that writes decimal commas needs another delimiter.
    return wxString::Format("%.2f", 12.34).Contains(",") ? wxUniChar(';') : wxUniChar(',');
}

bool ToNumber(const wxString& text, double& value)
{
    // Succeeds only if the whole text is a number, so "12x" is refused.
    return text.ToDouble(&value);
}

}  // namespace

wxString wxArrayDoubleProperty::FormatElement(double value, int precision, bool removeZeroes)
{
    // A negative precision asks for the shortest text that reads back as the same double, so 0.1
    // gives "0.1".
    if (precision >= 0) {
        const int style = removeZeroes ? wxNumberFormatter::Style_NoTrailingZeroes : wxNumberFormatter::Style_None;
        return wxNumberFormatter::ToString(value, precision, style);
    }
    // The shortest form of a double takes at most 24 characters, so the buffer cannot run out and
    // the error code needs no check.
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value);
    wxString shortest = wxString::FromAscii(text, size_t(written.ptr - text));
    // to_chars writes a point in every locale, while ToNumber expects the locale's own separator.
    shortest.Replace(".", wxString(wxNumberFormatter::GetDecimalSeparator()));
    return shortest;
}

wxString wxArrayDoubleProperty::FormatArray(const wxArrayDouble& values, wxUniChar delimiter, int precision,
                                            bool removeZeroes)
{
    wxString text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            text += delimiter;
            text += ' ';
        }
        text += FormatElement(values[i], precision, removeZeroes);
    }
    return text;
}

bool wxArrayDoubleProperty::ParseArray(const wxString& text, wxUniChar delimiter, wxArrayDouble& values)
{
    values.clear();
    // The '\0' turns off wxSplit's escape character, which is a backslash by default.
    const wxArrayString pieces = wxSplit(text, delimiter, '\0');
    for (wxString piece : pieces) {
        piece.Trim(true).Trim(false);
        // Blank pieces are skipped, so "1,, 2," gives two numbers and an empty text gives a valid
        // empty list.
        if (piece.empty())
            continue;
        double number = 0;
        // On failure values keeps the numbers before the bad piece, so the caller must discard it.
        if (!ToNumber(piece, number))
            return false;
        values.push_back(number);
    }
    return true;
}

bool wxArrayDoubleProperty::SameArray(const wxArrayDouble& a, const wxArrayDouble& b)
{
    if (a.size() != b.size())
        return false;
    // Negated so that NaN, for which the comparison is false, counts as different.
    for (size_t i = 0; i < a.size(); ++i)
        if (!(std::fabs(a[i] - b[i]) <= 1e-10))
            return false;
    return true;
}

wxArrayDoubleProperty::wxArrayDoubleProperty(const wxString& label, const wxString& name, const wxArrayDouble& value)
    : wxPGProperty(label, name), m_delimiter(LocaleDelimiter())
{
    // Leads to OnSetValue, which formats the display text, so m_delimiter has to be set by then.
    SetValue(WXVARIANT(value));
}

wxArrayDoubleProperty::~wxArrayDoubleProperty() = default;

void wxArrayDoubleProperty::BuildDisplayString(wxString& target, int precision, bool removeZeroes)
{
    target = FormatArray(wxArrayDoubleRefFromVariant(m_value), m_delimiter, precision, removeZeroes);
}

void wxArrayDoubleProperty::OnSetValue()
{
    BuildDisplayString(m_display, m_precision, true);
}

wxString wxArrayDoubleProperty::ValueToString(wxVariant& value, int argFlags) const
{
    // The cached text fits only when value shares its data with m_value; another list is formatted
    // afresh.
    if (!(argFlags & wxPG_FULL_VALUE) && value.GetData() == m_value.GetData())
        return m_display;
    if (!value.IsType("wxArrayDouble"))
        return wxString();
    const wxArrayDouble& values = wxArrayDoubleRefFromVariant(value);
    // Full text uses precision -1, so no digits are lost however few the grid shows.
    if (argFlags & wxPG_FULL_VALUE)
        return FormatArray(values, m_delimiter, -1, false);
    return FormatArray(values, m_delimiter, m_precision, true);
}

bool wxArrayDoubleProperty::StringToValue(wxVariant& variant, const wxString& text, int) const
{
    wxArrayDouble values;
    if (!ParseArray(text, m_delimiter, values)) {
        // A null value fails the validation that follows, with its message.
        variant.MakeNull();
        return true;
    }
    // False reports no change, so typing "1.00" over 1 leaves the stored list alone.
    if (m_value.IsType("wxArrayDouble") && SameArray(values, wxArrayDoubleRefFromVariant(m_value)))
        return false;
    variant = WXVARIANT(values);
    return true;
}

bool wxArrayDoubleProperty::ValidateValue(wxVariant& value, wxPGValidationInfo& validationInfo) const
{
    if (value.IsType("wxArrayDouble"))
        return true;
    validationInfo.SetFailureMessage(kInvalidElementMessage);
    return false;
}

bool wxArrayDoubleProperty::OnEvent(wxPropertyGrid* grid, wxWindow*, wxEvent& event)
{
    if (event.GetEventType() != wxEVT_BUTTON || !grid->IsMainButtonEvent(event))
        return false;
    // Text typed but not yet committed takes precedence; if it does not give a list, the stored
    // value is edited instead.
    wxVariant current = grid->GetUncommittedPropertyValue();
    if (!current.IsType("wxArrayDouble"))
        current = m_value;
    // Declared before the dialog, so it is destroyed after it and lasts as long as the dialog is
    // open.
    cDialogKeyboardHold hold;
    wxArrayDoubleEditorDialog dialog;
    // Precision and value must be set before Create, which fills the list box through ArrayGet.
    dialog.SetPrecision(m_precision);
    dialog.SetDialogValue(current);
    const wxSize size(300, 300);
    dialog.Create(grid->GetPanel(), wxString(), GetLabel(), wxAEDIALOG_STYLE,
                  grid->GetGoodEditorDialogPosition(this, size), size);
    if (dialog.ShowModal() == wxID_OK && dialog.IsModified()) {
        SetValueInEvent(dialog.GetDialogValue());
        return true;
    }
    return false;
}

wxValidator* wxArrayDoubleProperty::DoGetValidator() const
{
    // The two macros keep the first validator in a static and return it from then on, so the code
    // between them runs once.
    WX_PG_DOGETVALIDATOR_ENTRY()
    auto* validator = new wxNumericPropertyValidator(wxNumericPropertyValidator::Float);
    // The Float character set alone would block typing the separators of a list such as "1, 2".
    validator->AddCharIncludes(wxString(m_delimiter) + " ");
    WX_PG_DOGETVALIDATOR_EXIT(validator)
}

bool wxArrayDoubleProperty::DoSetAttribute(const wxString& name, wxVariant& value)
{
    if (name != "Precision")
        return false;
    m_precision = int(value.GetLong());
    // No new value is set here, so OnSetValue does not run and the cached text must be rebuilt
    // directly.
    BuildDisplayString(m_display, m_precision, true);
    return true;
}

wxArrayDoubleEditorDialog::wxArrayDoubleEditorDialog() = default;
wxArrayDoubleEditorDialog::~wxArrayDoubleEditorDialog() = default;

void wxArrayDoubleEditorDialog::SetDialogValue(const wxVariant& value)
{
    m_array = wxArrayDoubleRefFromVariant(value);
}

wxVariant wxArrayDoubleEditorDialog::GetDialogValue() const
{
    return WXVARIANT(m_array);
}

wxString wxArrayDoubleEditorDialog::ArrayGet(size_t index)
{
    // Rounds the shown text only; m_array keeps the full value. The index must be below
    // ArrayGetCount.
    return wxArrayDoubleProperty::FormatElement(m_array[index], m_precision, true);
}

size_t wxArrayDoubleEditorDialog::ArrayGetCount()
{
    return m_array.size();
}

bool wxArrayDoubleEditorDialog::ArrayInsert(const wxString& text, int index)
{
    double number = 0;
    if (!ToNumber(text, number))
        return false;
    // With three elements, index 1 inserts before the second, while -1 or 3 appends.
    if (index < 0 || size_t(index) >= m_array.size())
        m_array.push_back(number);
    else
        m_array.insert(m_array.begin() + index, number);
    return true;
}

bool wxArrayDoubleEditorDialog::ArraySet(size_t index, const wxString& text)
{
    double number = 0;
    // A bad index or text leaves the element as it was.
    if (index >= m_array.size() || !ToNumber(text, number))
        return false;
    m_array[index] = number;
    return true;
}

void wxArrayDoubleEditorDialog::ArrayRemoveAt(int index)
{
    if (index >= 0 && size_t(index) < m_array.size())
        m_array.erase(m_array.begin() + index);
}

void wxArrayDoubleEditorDialog::ArraySwap(size_t first, size_t second)
{
    if (first < m_array.size() && second < m_array.size())
        std::swap(m_array[first], m_array[second]);
}
