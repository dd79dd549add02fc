/*
 * Puts the focus hand-over and stricter value checks on top of the toolkit's stock property
 * classes. Each OnEvent first passes its event to TakeKeyboardOnEditorFocus, which may set the
 * shared flag uiHasKeyboard; colour and long-string properties then go on to the base handler,
 * which runs their dialogs. A committed value passes through the ValidateValue overrides, and
 * typed colour text through StringToValue, before the base class sees it. The flag is only ever
 * cleared here by cDialogKeyboardHold, and then only if it was clear before the dialog.
 */
#include "editor/properties/PropertyWrappers.h"

#include <cmath>

#include <wx/propgrid/propgrid.h>

#include "editor/EditorState.h"

void TakeKeyboardOnEditorFocus(const wxEvent& event)
{
    // The child-focus event comes when the editor control (or a part of a
    // composite one) has just received the focus; the plain focus event when
    // the focus comes back to it from elsewhere.
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_CHILD_FOCUS || type == wxEVT_SET_FOCUS)
        uiHasKeyboard = true;
}

// The old flag is copied in the initializer, before the body overwrites it. Holds must end in the
// reverse order of their start, as scoped objects do, or an outer state would be restored too
// early.
cDialogKeyboardHold::cDialogKeyboardHold() : heldBefore(uiHasKeyboard)
{
    uiHasKeyboard = true;
}

cDialogKeyboardHold::~cDialogKeyboardHold()
{
    uiHasKeyboard = heldBefore;
}

bool wxStringPropertyEx::OnEvent(wxPropertyGrid*, wxWindow*, wxEvent& event)
{
    TakeKeyboardOnEditorFocus(event);
    // False reports no value change of the property's own, so the grid goes on with its normal
    // handling.
    return false;
}

wxEnumPropertyEx::wxEnumPropertyEx(const wxString& label, const wxString& name, const wxArrayString& labels,
                                   const wxArrayInt& values, int value)
    : wxEnumProperty(label, name, labels, values, value)
{
}

bool wxEnumPropertyEx::OnEvent(wxPropertyGrid*, wxWindow*, wxEvent& event)
{
    TakeKeyboardOnEditorFocus(event);
    return false;
}

bool wxEnumPropertyEx::ValidateValue(wxVariant& value, wxPGValidationInfo& validationInfo) const
{
    const wxString type = value.GetType();
    // The lookup is by the choices' values, not their positions or labels. A value of another
    // type, a null one included, is left to the base check.
    if (type == "long" && GetChoices().Index(static_cast<int>(value.GetLong())) == wxNOT_FOUND) {
        validationInfo.SetFailureMessage(kNotAChoiceMessage);
        return false;
    }
    return wxEnumProperty::ValidateValue(value, validationInfo);
}

bool wxBoolPropertyEx::ValidateValue(wxVariant& value, wxPGValidationInfo& validationInfo) const
{
    // The type test is strict: a long 1 or a null value is refused, not converted.
    if (value.GetType() != "bool") {
        validationInfo.SetFailureMessage(kNotAChoiceMessage);
        return false;
    }
    return wxBoolProperty::ValidateValue(value, validationInfo);
}

bool wxBoolPropertyEx::OnEvent(wxPropertyGrid*, wxWindow*, wxEvent& event)
{
    TakeKeyboardOnEditorFocus(event);
    return false;
}

bool wxFloatPropertyEx::OnEvent(wxPropertyGrid*, wxWindow*, wxEvent& event)
{
    TakeKeyboardOnEditorFocus(event);
    return false;
}

bool wxFloatPropertyEx::ValidateValue(wxVariant& value, wxPGValidationInfo& validationInfo) const
{
    // This runs before the base check because comparisons with NaN are false, so a range test
    // alone could let it through.
    if (value.GetType() == "double" && !std::isfinite(value.GetDouble())) {
        validationInfo.SetFailureMessage(kNotFiniteMessage);
        return false;
    }
    return wxFloatProperty::ValidateValue(value, validationInfo);
}

bool wxIntPropertyEx::OnEvent(wxPropertyGrid*, wxWindow*, wxEvent& event)
{
    TakeKeyboardOnEditorFocus(event);
    return false;
}

bool wxSizePropertyEx::OnEvent(wxPropertyGrid*, wxWindow*, wxEvent& event)
{
    TakeKeyboardOnEditorFocus(event);
    return false;
}

wxColourPropertyEx::wxColourPropertyEx(const wxString& label, const wxString& name, const wxColour& colour)
    : wxColourProperty(label, name, colour)
{
}

bool wxColourPropertyEx::OnEvent(wxPropertyGrid* grid, wxWindow* primary, wxEvent& event)
{
    TakeKeyboardOnEditorFocus(event);
    return wxColourProperty::OnEvent(grid, primary, event);
}

bool IsColourText(const wxString& text, const wxPGChoices& names)
{
    // Trim works in place, hence the copy: the caller's text stays as typed.
    const wxString trimmed = wxString(text).Trim(true).Trim(false);
    if (trimmed.empty())
        return false;
    if (names.Index(trimmed) != wxNOT_FOUND)
        return true;
    if (trimmed.StartsWith("(")) {
        if (!trimmed.EndsWith(")"))
            return false;
        // Cuts off both brackets and splits without an escape character: "(255, 0, 10)" gives
        // "255", " 0" and " 10". "()" gives no parts and is refused by the count below; a fourth
        // part is accepted too.
        const wxArrayString parts = wxSplit(trimmed.Mid(1, trimmed.length() - 2), ',', '\0');
        if (parts.size() != 3 && parts.size() != 4)
            return false;
        // Each part is a copy, since Trim changes it. An empty part or trailing letters make
        // ToLong fail, so "(1,,3)" is refused, as is "(256,0,0)" by the range.
        for (wxString part : parts) {
            long channel = -1;
            if (!part.Trim(true).Trim(false).ToLong(&channel) || channel < 0 || channel > 255)
                return false;
        }
        return true;
    }
    wxColour colour;
    return colour.Set(trimmed) && colour.IsOk();
}

bool wxColourPropertyEx::StringToValue(wxVariant& variant, const wxString& text, int argFlags) const
{
    if (!IsColourText(text, GetChoices()))
        return false;
    return wxColourProperty::StringToValue(variant, text, argFlags);
}

bool wxLongStringPropertyEx::OnEvent(wxPropertyGrid* grid, wxWindow* primary, wxEvent& event)
{
    TakeKeyboardOnEditorFocus(event);
    return wxLongStringProperty::OnEvent(grid, primary, event);
}

bool wxLongStringPropertyEx::DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value)
{
    // Lives until the return, so the keyboard is given back on every way out, after the base
    // dialog has closed.
    cDialogKeyboardHold hold;
    return wxLongStringProperty::DisplayEditorDialog(grid, value);
}
