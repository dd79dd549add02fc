/*
 * Builds a dialog that edits one scene's background colour, automatic sizing flag and size, and
 * writes them back through the scene manager when OK is pressed. The constructor fills the
 * controls from the scene's stored values, taking the colour from the running engine where it can.
 * Ticking the box only locks or unlocks the two size fields. OK reads the scene again, validates
 * the typed size, stores everything in one call and then refits the view; a refused size leaves
 * both the scene and the dialog as they were.
 */
#include "editor/scene/SceneSettings.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "editor/ResolutionEntry.h"
#include "editor/SceneManagerSeam.h"
#include "editor/project/NumberText.h"
#include "editor/project/ProjectSettings.h"
#include "editor/scene/DialogLayout.h"
#include "engine/core/EngineCommands.h"

namespace {

constexpr std::uint32_t kBackgroundSprite = 1;

wxStaticText* Label(wxWindow* parent, const char* text, int y)
{
    return new wxStaticText(parent, wxID_ANY, text, wxPoint(10, y), wxDefaultSize, 0, "staticText");
}

// The background sprite's colour as the engine shows it; the scene's own
// colour while the engine has no background yet.
wxColour BackgroundColour(const SceneValues& values)
{
    using E = EngineCommands;
    // The started flag is tested first, so no sprite is queried before the engine runs.
    if (E::engineStarted && E::GetSpriteExists(kBackgroundSprite))
        return wxColour(static_cast<unsigned char>(E::GetSpriteColorRed(kBackgroundSprite)),
                        static_cast<unsigned char>(E::GetSpriteColorGreen(kBackgroundSprite)),
                        static_cast<unsigned char>(E::GetSpriteColorBlue(kBackgroundSprite)), 255);
    return wxColour(static_cast<unsigned char>(values.red), static_cast<unsigned char>(values.green),
                    static_cast<unsigned char>(values.blue), 255);
}

}  // namespace

cSceneSettings::cSceneSettings(const wxString& title, SceneInfo* scene, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(260, 370), wxDEFAULT_DIALOG_STYLE, "dialog"),
      m_scene(scene)
{
    const SceneValues values = SceneManager().GetSceneValues(scene);
    const int x = ControlColumn({Label(this, "Background:", 50), Label(this, "Auto background:", 110),
                                 Label(this, "Width:", 160), Label(this, "Height:", 205)});
    m_colour = new wxColourPickerCtrl(this, wxID_ANY, BackgroundColour(values), wxPoint(x, 50), wxSize(100, 25),
                                      wxCLRP_DEFAULT_STYLE, wxDefaultValidator, "colourpicker");
    m_autoBackground = new wxCheckBox(this, wxID_ANY, wxString(), wxPoint(x, 110), wxSize(200, 25), 0,
                                      wxDefaultValidator, "check");
    m_autoBackground->SetValue(values.autoSize);
    m_width = new wxTextCtrl(this, kWidthId, wxString::Format("%i", int(values.width)), wxPoint(x, 160),
                             wxSize(50, 25), 0, wxDefaultValidator, "text");
    m_height = new wxTextCtrl(this, kHeightId, wxString::Format("%i", int(values.height)), wxPoint(x, 205),
                              wxSize(50, 25), 0, wxDefaultValidator, "text");
    // SetValue on a checkbox sends no checkbox event, so OnAutoBackground does not run here and
    // the fields' initial state is set by hand.
    m_width->SetEditable(!values.autoSize);
    m_height->SetEditable(!values.autoSize);
    // Widens the dialog by as much as the controls moved right of 120, keeping the space beside
    // them: x = 150 gives a width of 290.
    if (x > 120)
        SetSize(wxSize(260 + x - 120, 370));
    new wxButton(this, kOkId, "OK", wxPoint(35, 300), wxDefaultSize, 0, wxDefaultValidator, "button");
    new wxButton(this, kCancelId, "Cancel", wxPoint(135, 300), wxDefaultSize, 0, wxDefaultValidator, "button");
    // Command events travel up from a child to its parent, so binding on the dialog catches both
    // buttons; OnButton tells them apart by id.
    Bind(wxEVT_BUTTON, &cSceneSettings::OnButton, this);
    Bind(wxEVT_CHECKBOX, &cSceneSettings::OnAutoBackground, this);
    Centre(wxBOTH);
}

void cSceneSettings::OnAutoBackground(wxCommandEvent&)
{
    const bool editable = !m_autoBackground->GetValue();
    m_width->SetEditable(editable);
    m_height->SetEditable(editable);
}

void cSceneSettings::OnButton(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case kCancelId:
        m_accepted = false;
        EndDialog(wxID_CANCEL);
        break;
    case kOkId: {
        cSceneManagerSeam& manager = SceneManager();
        // Starts from the scene's current values, so whatever this dialog does not change,
        // including a size it declines to store, goes back unaltered.
        SceneValues values = manager.GetSceneValues(m_scene);
        const bool autoSize = m_autoBackground->GetValue();
        long w = 0;
        long h = 0;
        // With automatic sizing on, the text fields are never parsed, so unusable text in them
        // cannot block OK.
        if (!autoSize) {
            w = Scenewright::ParseInteger(m_width->GetValue().utf8_string());
            h = Scenewright::ParseInteger(m_height->GetValue().utf8_string());
            // A size that is not positive or beyond reason is refused outright,
            // before anything is stored; the dialog stays open to mend it.
            if (w <= 0 || h <= 0 || w > kMaxSceneDimension || h > kMaxSceneDimension) {
                wxMessageDialog refusal(nullptr, "Please enter a valid scene size.", "Error", wxOK);
                refusal.ShowModal();
                break;
            }
        }
        const wxColour colour = m_colour->GetColour();
        values.red = colour.Red();
        values.green = colour.Green();
        values.blue = colour.Blue();
        values.autoSize = autoSize;
        // A scene smaller than the base resolution keeps its old size.
        if (!autoSize && float(w) >= ProjectSettings::baseWidth && float(h) >= ProjectSettings::baseHeight) {
            // Both dimensions must reach the base: 300 x 900 against a base of 400 x 800 changes
            // neither, yet the colour and flag are still stored and the dialog closes as accepted.
            values.width = static_cast<unsigned>(w);
            values.height = static_cast<unsigned>(h);
        }
        manager.SetSceneValues(m_scene, values);
        manager.FitBaseToView();
        // Set before the dialog ends, so a caller returning from ShowModal already sees IsAccepted
        // as true.
        m_accepted = true;
        EndDialog(wxID_OK);
        break;
    }
    default:
        break;
    }
}
