// The hidden dock settings pane and the two hidden centre panes' builders.

#include <gtest/gtest.h>

#include <wx/grid.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "editor/CommandIds.h"
#include "editor/DockArt.h"
#include "editor/SettingsPanel.h"
#include "tests/editor/gui/GuiTestSupport.h"

namespace {

using zntest::MainWindowTest;

TEST_F(MainWindowTest, TheDockSettingsPanelSetsTheDockArtsSizesAndColours)
{
    // The pane is hidden, but its window exists from the start and can be found by the pane's
    // name.
    auto* panel = dynamic_cast<SettingsPanel*>(frame()->GetDockManager().GetPane("settings").window);
    ASSERT_NE(panel, nullptr);
    cDockArt* art = frame()->GetDockArt();

    auto* sash = dynamic_cast<wxSpinCtrl*>(panel->FindWindow(CommandIds::kSashSize));
    ASSERT_NE(sash, nullptr);
    EXPECT_EQ(sash->GetMin(), 0);
    EXPECT_EQ(sash->GetMax(), 100);
    // Setting the value from code sends no spin event, so one is made by hand with the same
    // position and sent through the control, from where it travels up to the panel.
    sash->SetValue(9);
    wxSpinEvent spin(wxEVT_SPINCTRL, CommandIds::kSashSize);
    spin.SetPosition(9);
    spin.SetEventObject(sash);
    sash->GetEventHandler()->ProcessEvent(spin);
    EXPECT_EQ(art->GetMetric(wxAUI_DOCKART_SASH_SIZE), 9);

    // ApplyColour takes the colour directly, which tests the mapping from button to dock colour
    // without opening a colour dialog.
    panel->ApplyColour(CommandIds::kFirstColourButton + 5, wxColour(10, 200, 30));
    EXPECT_EQ(art->GetColour(wxAUI_DOCKART_ACTIVE_CAPTION_COLOUR), wxColour(10, 200, 30));
    panel->ApplyColour(CommandIds::kLastColourButton, wxColour(1, 2, 3));
    EXPECT_EQ(art->GetColour(wxAUI_DOCKART_GRIPPER_COLOUR), wxColour(1, 2, 3));

    EXPECT_EQ(SettingsPanel::MetricOf(CommandIds::kPaneBorderSize), wxAUI_DOCKART_PANE_BORDER_SIZE);
    EXPECT_EQ(SettingsPanel::MetricOf(CommandIds::kCaptionSize), wxAUI_DOCKART_CAPTION_SIZE);
    EXPECT_EQ(SettingsPanel::ColourOf(CommandIds::kFirstColourButton), wxAUI_DOCKART_BACKGROUND_COLOUR);
    // Ids with no colour or metric behind them give -1, so a caller can tell them from a real dock
    // art setting.
    EXPECT_EQ(SettingsPanel::ColourOf(6013), -1);
    EXPECT_EQ(SettingsPanel::MetricOf(6003), -1);
}

TEST_F(MainWindowTest, TheHiddenCentrePanesHoldAGridAndNumberedTextBoxes)
{
    auto* grid = dynamic_cast<wxGrid*>(frame()->GetDockManager().GetPane("grid_content").window);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetNumberRows(), 50);
    EXPECT_EQ(grid->GetNumberCols(), 20);
    auto* text = dynamic_cast<wxTextCtrl*>(frame()->GetDockManager().GetPane("text_content").window);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetValue(), "This is text box 1");
    // The text box built with the window already took number 1. A box given its own text uses up
    // no number, which is why the one after "given" is 3 and not 4.
    EXPECT_EQ(frame()->CreateTextCtrl()->GetValue(), "This is text box 2");
    EXPECT_EQ(frame()->CreateTextCtrl("given")->GetValue(), "given");
    EXPECT_EQ(frame()->CreateTextCtrl()->GetValue(), "This is text box 3");
}

}  // namespace
