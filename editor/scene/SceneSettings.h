#pragma once
// "Scene Settings": the current scene's background colour, whether its size
// follows the base resolution, and its own width and height. Nothing is
// stored before OK.

#include <wx/dialog.h>

struct SceneInfo;
class wxCheckBox;
class wxColourPickerCtrl;
class wxTextCtrl;

class cSceneSettings : public wxDialog {
public:
    static constexpr int kOkId = 1;
    static constexpr int kCancelId = 2;
    static constexpr int kWidthId = 3;
    static constexpr int kHeightId = 4;

    cSceneSettings(const wxString& title, SceneInfo* scene, wxWindow* parent = nullptr);

    bool IsAccepted() const { return m_accepted; }
    void OnButton(wxCommandEvent& event);
    void OnAutoBackground(wxCommandEvent& event);

    wxTextCtrl* GetWidthField() const { return m_width; }
    wxTextCtrl* GetHeightField() const { return m_height; }
    wxCheckBox* GetAutoBackgroundBox() const { return m_autoBackground; }
    wxColourPickerCtrl* GetColourPicker() const { return m_colour; }

private:
    SceneInfo* m_scene;
    wxTextCtrl* m_width = nullptr;
    wxTextCtrl* m_height = nullptr;
    wxCheckBox* m_autoBackground = nullptr;
    wxColourPickerCtrl* m_colour = nullptr;
    bool m_accepted = false;
};
