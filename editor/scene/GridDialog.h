/*
 * Declares a modal dialog whose caller shows it and then asks IsAccepted whether the project's
 * grid settings were rewritten. The getters hand out the live controls, which hold unsaved edits
 * until OnButton stores them.
 */
#pragma once
// "Grid Settings": the project grid's cell size, colour, origin, snapping
// and visibility. Nothing is stored before OK.

#include <wx/dialog.h>

class wxCheckBox;
class wxColourPickerCtrl;
class wxTextCtrl;

class cGridDialog : public wxDialog {
public:
    static constexpr int kOkId = 1;
    static constexpr int kCancelId = 2;

    explicit cGridDialog(const wxString& title, wxWindow* parent = nullptr);

    bool IsAccepted() const { return m_accepted; }
    void OnButton(wxCommandEvent& event);

    wxTextCtrl* GetWidthField() const { return m_width; }
    wxTextCtrl* GetHeightField() const { return m_height; }
    wxTextCtrl* GetOriginXField() const { return m_originX; }
    wxTextCtrl* GetOriginYField() const { return m_originY; }
    wxColourPickerCtrl* GetColourPicker() const { return m_colour; }
    wxCheckBox* GetSnapBox() const { return m_snap; }
    wxCheckBox* GetViewBox() const { return m_view; }

private:
    // The controls are child windows that the dialog destroys with itself, so these pointers are
    // never deleted here.
    wxTextCtrl* m_width = nullptr;
    wxTextCtrl* m_height = nullptr;
    wxTextCtrl* m_originX = nullptr;
    wxTextCtrl* m_originY = nullptr;
    wxColourPickerCtrl* m_colour = nullptr;
    wxCheckBox* m_snap = nullptr;
    wxCheckBox* m_view = nullptr;
    // Stays false until OK has stored the values.
    bool m_accepted = false;
};
