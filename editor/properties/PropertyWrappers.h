#pragma once
// The inspector's property classes over the toolkit's own. Each hands the
// keyboard from the engine to the user interface when its editor control
// takes the focus, so that what the user types into the inspector never
// reaches the engine's key state; the long-string one also holds the
// keyboard while its text dialog is open.

#include <wx/propgrid/advprops.h>
#include <wx/propgrid/props.h>

#include "editor/properties/SizeProperty.h"

// A property's editor control has taken the focus (or the event says so):
// the interface holds the keyboard from now on.
void TakeKeyboardOnEditorFocus(const wxEvent& event);

// Holds the keyboard for the interface while a property's dialog is open,
// and gives it back as it was: a dialog closed without a change leaves the
// property's editor open, and what is typed there must not reach the engine.
class cDialogKeyboardHold {
public:
    cDialogKeyboardHold();
    ~cDialogKeyboardHold();
    cDialogKeyboardHold(const cDialogKeyboardHold&) = delete;
    cDialogKeyboardHold& operator=(const cDialogKeyboardHold&) = delete;

private:
    bool heldBefore;
};

class wxStringPropertyEx : public wxStringProperty {
public:
    using wxStringProperty::wxStringProperty;
    bool OnEvent(wxPropertyGrid* grid, wxWindow* primary, wxEvent& event) override;
};

// What a value that is not one of a choice's or a flag's own is refused with.
inline constexpr const char* kNotAChoiceMessage = "Please choose one of the listed values.";

class wxEnumPropertyEx : public wxEnumProperty {
public:
    wxEnumPropertyEx(const wxString& label, const wxString& name, const wxArrayString& labels,
                     const wxArrayInt& values, int value);
    bool OnEvent(wxPropertyGrid* grid, wxWindow* primary, wxEvent& event) override;
    // A committed value is one of the choices' values.
    bool ValidateValue(wxVariant& value, wxPGValidationInfo& validationInfo) const override;
};

class wxBoolPropertyEx : public wxBoolProperty {
public:
    using wxBoolProperty::wxBoolProperty;
    bool OnEvent(wxPropertyGrid* grid, wxWindow* primary, wxEvent& event) override;
    // A committed value is true or false.
    bool ValidateValue(wxVariant& value, wxPGValidationInfo& validationInfo) const override;
};

class wxFloatPropertyEx : public wxFloatProperty {
public:
    // What a typed value that is no finite number is refused with.
    static constexpr const char* kNotFiniteMessage = "Please enter a finite number.";

    using wxFloatProperty::wxFloatProperty;
    bool OnEvent(wxPropertyGrid* grid, wxWindow* primary, wxEvent& event) override;
    // The text of a floating-point number may also read "nan" or "inf";
    // such a value reaches no entity and no engine object.
    bool ValidateValue(wxVariant& value, wxPGValidationInfo& validationInfo) const override;
};

class wxIntPropertyEx : public wxIntProperty {
public:
    using wxIntProperty::wxIntProperty;
    bool OnEvent(wxPropertyGrid* grid, wxWindow* primary, wxEvent& event) override;
};

class wxSizePropertyEx : public wxSizeProperty {
public:
    using wxSizeProperty::wxSizeProperty;
    bool OnEvent(wxPropertyGrid* grid, wxWindow* primary, wxEvent& event) override;
};

class wxColourPropertyEx : public wxColourProperty {
public:
    wxColourPropertyEx(const wxString& label, const wxString& name, const wxColour& colour);
    // The hand-over, then the colour property's own choice and dialog.
    bool OnEvent(wxPropertyGrid* grid, wxWindow* primary, wxEvent& event) override;
    // Typed text that names no colour is refused (the toolkit would take it
    // as black): a listed colour's name, a colour name or "#RRGGBB", or the
    // shown form "(red,green,blue)" with each part 0 to 255.
    bool StringToValue(wxVariant& variant, const wxString& text, int argFlags = 0) const override;
};

// Whether the text names a colour in one of the forms a colour property takes.
bool IsColourText(const wxString& text, const wxPGChoices& names);

class wxLongStringPropertyEx : public wxLongStringProperty {
public:
    using wxLongStringProperty::wxLongStringProperty;
    bool OnEvent(wxPropertyGrid* grid, wxWindow* primary, wxEvent& event) override;

protected:
    // The toolkit's text dialog, with the keyboard held for it.
    bool DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value) override;
};
