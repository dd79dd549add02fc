// The resolution toolbar: the orientation and resolution choices, their
// labels, and what choosing a resolution or an orientation changes.

#include <wx/aui/auibar.h>
#include <wx/choice.h>

#include "editor/CommandIds.h"
#include "editor/EditorState.h"
#include "editor/Frame.h"
#include "editor/ResolutionEntry.h"
#include "editor/SceneManagerSeam.h"
#include "editor/media/MediaList.h"
#include "editor/project/ProjectSettings.h"
#include "editor/scene/ResolutionDialog.h"
#include "editor/scene/SceneList.h"
#include "engine/core/EngineCommands.h"

using namespace CommandIds;

namespace {

// Fills the orientation and resolution choices and carries a chosen size through the project
// settings, the engine and the scene manager. RefillResolutionChoice builds the rows together with
// ResolutionChoiceList, so a row number is also an index into that list, except for the last row,
// which opens the resolution dialog. A choice then passes through ShowChosenResolution, which
// applies the size, and FinishResolutionChoice, which works out whether that size is the base and
// tells the panels. The last row is recognised by this text, since its number changes with the
// entries listed.
const char* const kEditResolutions = "Edit resolutions...";

// What the choice shows before a project is open; the first text is wide
// enough for the labels that come later.
const char* const kPlaceholders[] = {
    "640 x 960 (0.66) Portrait - BASE                                         ",
    "640 x 1136 (0.56) Portrait",
    "768 x 1024 (0.75) Portrait",
    "720 x 1280 (0.56) Portrait",
    "750 x 1334 (0.56) Portrait",
    "1080 x 1920 (0.56) Portrait",
    "1200 x 1920 (0.62) Portrait",
    "1536 x 2048 (0.75) Portrait",
    "1125 x 2436 (0.46) Portrait",
    "960 x 640 (1.5) Landscape",
    "1136 x 640 (1.77) Landscape",
    "1024 x 768 (1.33) Landscape",
    "1280 x 720 (1.77) Landscape",
    "1334 x 750 (1.77) Landscape",
    "1920 x 1080 (1.77) Landscape",
    "1920 x 1200 (1.6) Landscape",
    "2048 x 1536 (1.33) Landscape",
    "2436 x 1125 (2.16) Landscape",
};

// The settings hold sizes as floats and the entries as whole numbers. Whole numbers of this size
// convert exactly, so a plain equality test is enough.
bool SameSize(const ResolutionEntry& entry, float width, float height)
{
    return float(entry.width) == width && float(entry.height) == height;
}

// The first shown entry of that size, or -1.
int FindShown(float width, float height)
{
    // Searches only the entries listed for the current orientation, so a size the project has can
    // still give -1. Of two entries with the same size the first wins.
    for (size_t i = 0; i < ResolutionChoiceList.size(); ++i)
        if (SameSize(ResolutionChoiceList[i], width, height))
            return int(i);
    return -1;
}

}  // namespace

void MyFrame::CreateResolutionToolbar()
{
    auto* toolbar = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    m_orientationChoice = new wxChoice(toolbar, kToolbarChoice, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                                       wxDefaultValidator, "choice");
    // The row order must match the numbers OrientationMode returns, because ApplyLoadedProject
    // selects a row by that number. The texts matter too: OnOrientationChoice stores the selected
    // text as the project's orientation.
    m_orientationChoice->Append("Portrait");
    m_orientationChoice->Append("Landscape");
    m_orientationChoice->Append("Both");
    m_orientationChoice->Bind(wxEVT_CHOICE, &MyFrame::OnOrientationChoice, this);
    toolbar->AddControl(m_orientationChoice, wxString());
    m_resolutionChoice = new wxChoice(toolbar, kToolbarChoice, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                                      wxDefaultValidator, "choice");
    // Only the presets at this point; OpenProjectPath appends a project's own resolutions and
    // removes those of the project before it.
    ProjectResolutions = ResolutionPresets();
    // The placeholders stand for no entry until the first refill.
    ResolutionChoiceList.clear();
    for (const char* text : kPlaceholders)
        m_resolutionChoice->Append(text);
    ProjectSettings::width = 1280;
    ProjectSettings::height = 720;
    m_resolutionChoice->Bind(wxEVT_CHOICE, &MyFrame::OnResolutionChoice, this);
    toolbar->AddControl(m_resolutionChoice, wxString());
    toolbar->Realize();
    AddToolbarPane(toolbar, "Resolution Toolbar", 3);
    m_orientationMode = 0;
    m_orientationChoice->SetSelection(0);
    m_resolutionChoice->SetSelection(0);
}

// Each listed entry is added to the list and to the control in the same pass, which keeps their
// numbers equal. With three entries listed, rows 0 to 2 are sizes and row 3 is the edit row.
// Selecting row 0 at the end sends no event, so the shown resolution stays as it was until the
// caller applies one.
void MyFrame::RefillResolutionChoice()
{
    m_orientationMode = OrientationMode(wxString::FromUTF8(ProjectSettings::orientation));
    m_resolutionChoice->Clear();
    ResolutionChoiceList.clear();
    for (const ResolutionEntry& entry : ProjectResolutions) {
        if (!ListedInMode(entry, m_orientationMode))
            continue;
        ResolutionChoiceList.push_back(entry);
        m_resolutionChoice->Append(ResolutionChoiceLabel(entry, m_orientationMode, ProjectSettings::baseWidth,
                                                         ProjectSettings::baseHeight));
    }
    m_resolutionChoice->Append(kEditResolutions);
    m_resolutionChoice->SetSelection(0);
}

void MyFrame::ShowChosenResolution(const ResolutionEntry& entry)
{
    ProjectSettings::width = float(entry.width);
    ProjectSettings::height = float(entry.height);
    cSceneManagerSeam& manager = SceneManager();
    // If the engine can't be used, only this call is skipped; the settings and the scene manager
    // still take the new size.
    if (UseEngine())
        EngineCommands::SetVirtualResolution(entry.width, entry.height);
    manager.SetShownResolution(static_cast<unsigned>(entry.width), static_cast<unsigned>(entry.height));
    manager.FitBaseToView();
    manager.ApplyAutomaticLayouts();
}

void MyFrame::UpdateResolutionSelect()
{
    const int found = FindShown(ProjectSettings::width, ProjectSettings::height);
    // A size that isn't listed leaves both the selected row and the shown resolution untouched.
    if (found < 0)
        return;
    m_resolutionChoice->SetSelection(found);
    ShowChosenResolution(ResolutionChoiceList[size_t(found)]);
}

void MyFrame::OnOrientationChoice(wxCommandEvent&)
{
    ProjectSettings::orientation = m_orientationChoice->GetStringSelection().utf8_string();
    RefillResolutionChoice();
    // Setting a selection from code raises no event, so one is made by hand for row 0. Its string
    // is empty and so never equals the edit text: if no entry is listed, OnResolutionChoice
    // returns at its range check and does not open the dialog.
    wxCommandEvent first(wxEVT_CHOICE, kToolbarChoice);
    first.SetInt(0);
    OnResolutionChoice(first);
}

void MyFrame::OnResolutionChoice(wxCommandEvent& event)
{
    const int index = event.GetSelection();
    if (event.GetString() != kEditResolutions) {
        // Before a project is open the choice shows texts without entries.
        if (index < 0 || size_t(index) >= ResolutionChoiceList.size())
            return;
        ShowChosenResolution(ResolutionChoiceList[size_t(index)]);
        FinishResolutionChoice();
        return;
    }

    // Taken before the dialog runs, because the base in the settings is compared with these values
    // afterwards.
    const float oldBaseWidth = ProjectSettings::baseWidth;
    const float oldBaseHeight = ProjectSettings::baseHeight;
    uiHasKeyboard = true;
    cResolutionDialog dialog("Resolution Settings", this);
    dialog.CentreOnParent(wxBOTH);
    dialog.ShowModal();
    uiHasKeyboard = false;
    // Done whichever way the dialog ended. It puts the selection back to row 0, so the branches
    // below look up the proper row again.
    RefillResolutionChoice();

    // True only if both sides differ: going from 640 x 960 to 640 x 1136 does not count, going to
    // 750 x 1334 does.
    auto baseMovedInBoth = [&] {
        return ProjectSettings::baseWidth != oldBaseWidth && ProjectSettings::baseHeight != oldBaseHeight;
    };
    if (dialog.ResolutionDeleted()) {
        int shown = FindShown(ProjectSettings::width, ProjectSettings::height);
        if (shown >= 0)
            m_resolutionChoice->SetSelection(shown);
        else
            shown = 0;
        // After a deletion that moved the base, the entry now selected becomes the base and is
        // shown at once.
        if (baseMovedInBoth() && !ResolutionChoiceList.empty()) {
            const ResolutionEntry entry = ResolutionChoiceList[size_t(shown)];
            ProjectSettings::baseWidth = float(entry.width);
            ProjectSettings::baseHeight = float(entry.height);
            ShowChosenResolution(entry);
        }
    } else if (dialog.IsAccepted()) {
        // A base of 0 x 0 means none is set, so the old one returns. baseMovedInBoth is then false
        // and the layouts are left alone.
        if (ProjectSettings::baseWidth == 0 && ProjectSettings::baseHeight == 0) {
            ProjectSettings::baseWidth = oldBaseWidth;
            ProjectSettings::baseHeight = oldBaseHeight;
        }
        int shown = FindShown(ProjectSettings::baseWidth, ProjectSettings::baseHeight);
        if (shown < 0)
            shown = 0;
        m_resolutionChoice->SetSelection(shown);
        if (baseMovedInBoth() && !ResolutionChoiceList.empty()) {
            // The layouts are brought to the new base from the old one.
            const float newBaseWidth = ProjectSettings::baseWidth;
            const float newBaseHeight = ProjectSettings::baseHeight;
            // The old base is put back while the new size is applied, so that step still works
            // against the base the layouts were made for. Going from 640 x 960 to 750 x 1334, the
            // entry is shown with base 640 x 960; only then does the base become 750 x 1334 and
            // RebaseLayouts run.
            ProjectSettings::baseWidth = oldBaseWidth;
            ProjectSettings::baseHeight = oldBaseHeight;
            ShowChosenResolution(ResolutionChoiceList[size_t(shown)]);
            ProjectSettings::baseWidth = newBaseWidth;
            ProjectSettings::baseHeight = newBaseHeight;
            // The entry just shown may be row 0 if the new base isn't listed in this orientation,
            // so the engine is given the base size explicitly.
            if (UseEngine())
                EngineCommands::SetVirtualResolution(int(newBaseWidth), int(newBaseHeight));
            SceneManager().RebaseLayouts();
        }
    } else {
        // Without acceptance or a deletion the shown size is unchanged, and only its row needs
        // selecting again after the refill.
        const int shown = FindShown(ProjectSettings::width, ProjectSettings::height);
        if (shown >= 0)
            m_resolutionChoice->SetSelection(shown);
    }
    FinishResolutionChoice();
}

// Must follow ShowChosenResolution, as it compares the manager's shown size with the base. The
// manager, media list and scene list all get the same answer, so they agree on whether the base is
// being edited.
void MyFrame::FinishResolutionChoice()
{
    cSceneManagerSeam& manager = SceneManager();
    const bool base = float(manager.GetShownWidth()) == ProjectSettings::baseWidth &&
                      float(manager.GetShownHeight()) == ProjectSettings::baseHeight;
    manager.SetBaseResolution(base);
    EnableInspectorPage(manager.GetSelectedEntity() != nullptr);
    m_mediaList->SetBaseResolutionMode(base);
    m_sceneList->SetBaseResolutionMode(base);
    keysToEngine = true;
}
