// The main window as start-up builds it: menus, toolbars, panes, status bar.

#include <gtest/gtest.h>

#include <vector>

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/propgrid/manager.h>
#include <wx/statusbr.h>
#include <wx/stockitem.h>
#include <wx/testing.h>

#include "editor/CommandIds.h"
#include "editor/DockArt.h"
#include "editor/EditorState.h"
#include "editor/media/MediaList.h"
#include "editor/scene/GLCanvas.h"
#include "editor/scene/GridDialog.h"
#include "tests/editor/gui/GuiTestSupport.h"

namespace {

using zntest::MainWindowTest;

// One expected menu entry. The identifiers are written as numbers, so a renumbered command
// constant makes the test fail instead of changing both sides at once.
struct MenuRow {
    int id;  // wxID_SEPARATOR for a separator
    const char* label;  // null: the toolkit's stock label
};

// The title keeps its '&' because GetMenuLabel returns the mnemonic, while item labels are written
// without one because GetItemLabelText strips it.
struct MenuCase {
    const char* title;
    std::vector<MenuRow> items;
};

TEST_F(MainWindowTest, EveryMenuHasItsItemsInOrderWithTheirIdentifiersAndLabels)
{
    const int sep = wxID_SEPARATOR;
    const std::vector<MenuCase> menus = {
        {"&File", {{5002, "New"}, {5000, "Open"}, {5003, "Save"}, {sep, ""}, {6070, "Export Data"}, {sep, ""},
                   {5006, nullptr}}},
        {"&Edit", {{5007, "Undo"}, {5008, "Redo"}, {sep, ""}, {5031, "Cut"}, {5032, "Copy"}, {5033, "Paste"},
                   {sep, ""}, {6048, "Preferences"}}},
        {"&Media", {{6055, "Add folder"}, {6054, "Add media"}, {sep, ""}, {6068, "Create Animation"},
                    {6069, "Edit Animation"}, {sep, ""}, {6056, "Refresh"}}},
        {"&Scene", {{6045, "Create new scene"}, {6046, "Delete current scene"}, {sep, ""}, {6050, "Create text"},
                    {6051, "Create edit box"}, {6052, "Create virtual button"}, {6053, "Create particles"},
                    {sep, ""}, {6064, "Reset Zoom"}, {6065, "Centre Scene"}, {sep, ""},
                    {6066, "Reset Dynamic Resolution"}, {sep, ""}, {6057, "View Grid"},
                    {6058, "Snap Position To Grid"}, {6059, "Grid Settings"}, {sep, ""}, {6063, "Enable Particles"},
                    {sep, ""}, {6067, "Scene Settings"}}},
        {"&Help", {{6060, "User Guide"}, {6061, "Example Projects"}, {5014, nullptr}}},
    };
    wxMenuBar* bar = frame()->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    // Asserted rather than expected: the loop indexes the table by menu number, and a count
    // mismatch would read past one of the two lists.
    ASSERT_EQ(bar->GetMenuCount(), menus.size());
    for (size_t m = 0; m < menus.size(); ++m) {
        EXPECT_EQ(bar->GetMenuLabel(m), menus[m].title);
        const wxMenuItemList& items = bar->GetMenu(m)->GetMenuItems();
        ASSERT_EQ(items.GetCount(), menus[m].items.size()) << menus[m].title;
        size_t i = 0;
        for (const wxMenuItem* item : items) {
            // The index advances here, so the separator message below counts from one: the first
            // separator of File sits at index 3 and is reported as item 4.
            const MenuRow& row = menus[m].items[i++];
            if (row.id == wxID_SEPARATOR) {
                EXPECT_TRUE(item->IsSeparator()) << menus[m].title << " item " << i;
                continue;
            }
            EXPECT_EQ(item->GetId(), row.id);
            // Rows with a null label take the toolkit's own text, without mnemonic or accelerator,
            // so the check follows the toolkit's wording and language.
            const wxString label = row.label ? wxString(row.label) : wxGetStockLabel(row.id, wxSTOCK_NOFLAGS);
            EXPECT_EQ(item->GetItemLabelText(), label) << "item " << row.id;
            // Stock identifiers are left out because the toolkit can supply help text for them by
            // itself. For those, the status bar pane of -1 checked at the end is what keeps the
            // text from showing.
            if (!wxIsStockID(row.id)) {
                EXPECT_TRUE(item->GetHelp().empty()) << "item " << row.id;
            }
        }
    }
    // Start states.
    EXPECT_FALSE(bar->IsEnabled(CommandIds::kEditAnimation));
    EXPECT_TRUE(bar->FindItem(CommandIds::kEnableParticles)->IsCheckable());
    EXPECT_TRUE(bar->IsChecked(CommandIds::kEnableParticles));
    EXPECT_TRUE(bar->FindItem(CommandIds::kSnapToGrid)->IsCheckable());
    EXPECT_FALSE(bar->IsChecked(CommandIds::kSnapToGrid));
    // No help text reaches the status bar, the toolkit's stock ones included.
    EXPECT_EQ(frame()->GetStatusBarPane(), -1);
}

// One expected tool. Separators are marked with -1 here, not with wxID_SEPARATOR as in the menu
// table, and their label and enabled values are not compared.
struct ToolRow {
    int id;  // -1 for a separator
    const char* label;
    bool enabled;
};

TEST_F(MainWindowTest, FourToolbarsSitAtTheTopInRowOneWithTheirTools)
{
    const char* const names[4] = {"File Toolbar", "Scene Toolbar", "Resolution Toolbar", "Resolution1 Toolbar"};
    wxAuiManager& manager = frame()->GetDockManager();
    // Starts below zero so that a first toolbar at position 0 passes the strictly-greater check.
    int previous = -1;
    for (int i = 0; i < 4; ++i) {
        const wxAuiPaneInfo& pane = manager.GetPane(names[i]);
        ASSERT_TRUE(pane.IsOk()) << names[i];
        EXPECT_TRUE(pane.IsToolbar());
        EXPECT_TRUE(pane.IsShown());
        EXPECT_EQ(pane.caption, names[i]);
        EXPECT_EQ(pane.dock_direction, wxAUI_DOCK_TOP);
        EXPECT_EQ(pane.dock_row, 1);
        // The layout turns the positions into offsets along the row; the order stays.
        EXPECT_GT(pane.dock_pos, previous) << names[i];
        previous = pane.dock_pos;
    }

    // Clipboard and undo tools start disabled, since a new window has nothing selected and nothing
    // to undo; New, Open and Save are usable at once.
    const std::vector<ToolRow> fileTools = {{5002, "New", true},   {5000, "Open", true},  {5003, "Save", true},
                                            {-1, "", true},        {5031, "Cut", false},  {5032, "Copy", false},
                                            {5033, "Paste", false}, {-1, "", true},       {5007, "Undo", false},
                                            {5008, "Redo", false}};
    wxAuiToolBar* file = frame()->GetFileToolbar();
    ASSERT_EQ(file->GetToolCount(), fileTools.size());
    for (size_t i = 0; i < fileTools.size(); ++i) {
        const wxAuiToolBarItem* tool = file->FindToolByIndex(int(i));
        if (fileTools[i].id < 0) {
            EXPECT_EQ(tool->GetKind(), wxITEM_SEPARATOR);
            continue;
        }
        EXPECT_EQ(tool->GetId(), fileTools[i].id);
        // The same text serves as label and tooltip, so changing one without the other fails here.
        EXPECT_EQ(tool->GetLabel(), fileTools[i].label);
        EXPECT_EQ(tool->GetShortHelp(), fileTools[i].label);
        EXPECT_EQ(file->GetToolEnabled(fileTools[i].id), fileTools[i].enabled) << fileTools[i].label;
        EXPECT_TRUE(tool->GetBitmapBundle().IsOk()) << "picture of " << fileTools[i].label;
    }

    // The cast is unchecked: it relies on this pane holding a wxAuiToolBar. The loop above has
    // already asserted that the pane exists.
    auto* scene = static_cast<wxAuiToolBar*>(manager.GetPane("Scene Toolbar").window);
    ASSERT_EQ(scene->GetToolCount(), 3u);
    EXPECT_EQ(scene->FindToolByIndex(0)->GetId(), 6045);
    EXPECT_EQ(scene->FindToolByIndex(0)->GetLabel(), "Create Scene");
    EXPECT_EQ(scene->FindToolByIndex(1)->GetId(), 6046);
    EXPECT_EQ(scene->FindToolByIndex(1)->GetLabel(), "Delete Scene");
    // The third tool is an embedded control, so it is compared by window, not by identifier or
    // label.
    EXPECT_EQ(scene->FindToolByIndex(2)->GetWindow(), frame()->GetSceneChoice());
    EXPECT_EQ(frame()->GetSceneChoice()->GetId(), CommandIds::kToolbarChoice);
    EXPECT_EQ(frame()->GetSceneChoice()->GetCount(), 0u);

    // The scene, orientation and resolution choices share one identifier, so a handler cannot tell
    // them apart by the event's id alone.
    EXPECT_EQ(frame()->GetOrientationChoice()->GetId(), CommandIds::kToolbarChoice);
    EXPECT_EQ(frame()->GetOrientationChoice()->GetString(0), "Portrait");
    EXPECT_EQ(frame()->GetOrientationChoice()->GetString(1), "Landscape");
    EXPECT_EQ(frame()->GetOrientationChoice()->GetString(2), "Both");
    EXPECT_EQ(frame()->GetResolutionChoice()->GetId(), CommandIds::kToolbarChoice);

    auto* ide = static_cast<wxAuiToolBar*>(manager.GetPane("Resolution1 Toolbar").window);
    ASSERT_EQ(ide->GetToolCount(), 1u);
    EXPECT_EQ(ide->FindToolByIndex(0)->GetId(), 6044);
    EXPECT_EQ(ide->FindToolByIndex(0)->GetLabel(), "Open project in Zintrake IDE");
}

TEST_F(MainWindowTest, PanesAreWhereStartUpPutsThem)
{
    wxAuiManager& manager = frame()->GetDockManager();

    const wxAuiPaneInfo& left = manager.GetPane("test8");
    EXPECT_TRUE(left.IsShown());
    EXPECT_EQ(left.caption, "Media Manager");
    EXPECT_EQ(left.dock_direction, wxAUI_DOCK_LEFT);
    EXPECT_EQ(left.dock_layer, 0);
    EXPECT_EQ(left.dock_row, 0);
    EXPECT_EQ(left.dock_pos, 0);
    EXPECT_FALSE(left.HasCloseButton());
    // The left pane's window is a notebook whose first page is the media list itself, with no
    // panel in between. Code that walks from the page to its tree depends on that.
    auto* notebook = static_cast<wxAuiNotebook*>(left.window);
    ASSERT_EQ(notebook->GetPageCount(), 2u);
    EXPECT_EQ(notebook->GetPageText(0), "Media");
    EXPECT_EQ(notebook->GetPageText(1), "Scene");
    EXPECT_EQ(notebook->GetSelection(), 0);
    EXPECT_EQ(notebook->GetPage(0), frame()->GetMediaList());

    const wxAuiPaneInfo& inspector = manager.GetPane("Properties");
    EXPECT_TRUE(inspector.IsShown());
    EXPECT_EQ(inspector.caption, "Properties");
    EXPECT_EQ(inspector.dock_direction, wxAUI_DOCK_RIGHT);
    EXPECT_TRUE(inspector.HasPinButton());
    EXPECT_EQ(inspector.window, frame()->GetInspector());
    EXPECT_EQ(frame()->GetInspector()->GetId(), CommandIds::kInspector);
    EXPECT_EQ(frame()->GetInspector()->GetName(), "wxPropertyGrid");

    const wxAuiPaneInfo& scene = manager.GetPane("notebook_content");
    EXPECT_TRUE(scene.IsShown());
    EXPECT_EQ(scene.dock_direction, wxAUI_DOCK_CENTER);
    EXPECT_FALSE(scene.HasBorder());

    const wxAuiPaneInfo& settings = manager.GetPane("settings");
    EXPECT_FALSE(settings.IsShown());
    EXPECT_TRUE(settings.IsFloating());
    EXPECT_FALSE(settings.IsDockable());
    EXPECT_EQ(settings.caption, "Dock Manager Settings");
    // These centre panes exist from the start but stay hidden beside the visible notebook_content
    // pane, so being registered and being shown are checked separately.
    for (const char* name : {"grid_content", "text_content"}) {
        const wxAuiPaneInfo& pane = manager.GetPane(name);
        ASSERT_TRUE(pane.IsOk()) << name;
        EXPECT_FALSE(pane.IsShown()) << name;
        EXPECT_EQ(pane.dock_direction, wxAUI_DOCK_CENTER) << name;
    }
    const wxAuiPaneInfo& button = manager.GetPane("tb6");
    EXPECT_FALSE(button.IsShown());
    EXPECT_TRUE(button.IsToolbar());
    EXPECT_EQ(button.dock_row, 2);
    EXPECT_FALSE(button.IsLeftDockable());
    EXPECT_FALSE(button.IsRightDockable());
    // Asking for a name that was never registered does not fail: the manager returns a null pane,
    // and IsOk tells the difference.
    EXPECT_FALSE(manager.GetPane("test10").IsOk());

    // The count is asserted before both entries are indexed. The two stored layouts must differ,
    // or switching between them would change nothing.
    ASSERT_EQ(frame()->GetPerspectives().GetCount(), 2u);
    EXPECT_NE(frame()->GetPerspectives()[0], frame()->GetPerspectives()[1]);
}

TEST_F(MainWindowTest, StartsReadyWithSceneOneAndTheWorkingFolder)
{
    EXPECT_EQ(frame()->GetId(), CommandIds::kMainWindow);
    EXPECT_EQ(frame()->GetTitle(), "Zintrake Scenewright");
    EXPECT_EQ(frame()->GetSize(), wxSize(1280, 720));
    EXPECT_EQ(frame()->GetMinSize(), wxSize(400, 300));
    EXPECT_TRUE(frame()->GetIcon().IsOk()) << "GUI/sample.ico";
    EXPECT_EQ(frame()->GetIcon().GetWidth(), 32);
    ASSERT_NE(statusBar, nullptr);
    // Once the canvas has started the engine its timer writes the line.
    if (!frame()->GetCanvas()->GetTimer().IsRunning()) {
        EXPECT_EQ(statusBar->GetStatusText(0), "Ready");
    }
    EXPECT_EQ(statusBar->GetName(), "status_line");
    ASSERT_EQ(frame()->GetSceneNotebook()->GetPageCount(), 1u);
    EXPECT_EQ(frame()->GetSceneNotebook()->GetPageText(0), "Scene 1");
    // 312 is 256 + 32 + 16 + 8, so all four bits must be set; other style bits are ignored.
    EXPECT_EQ(frame()->GetSceneNotebook()->GetWindowStyleFlag() & 312, 312);
    // With no project chosen, the working folder stands in for the project folder, and the media
    // folder is derived from it by adding "/media".
    EXPECT_EQ(frame()->GetProjectFolder(), wxGetCwd());
    EXPECT_EQ(frame()->GetMediaList()->GetMediaFolder(), wxGetCwd() + "/media");
    EXPECT_EQ(frame()->GetMediaList()->GetNewFolderName(), "untitled folder");
    EXPECT_TRUE(keysToEngine);
    EXPECT_FALSE(frame()->IsProjectChosen());
}

// Calls the handlers directly with a default event, so what is tested is their effect on the menu
// and the state, not the routing of the commands.
TEST_F(MainWindowTest, GridAndParticleCommandsKeepTheirMenuItemsInStep)
{
    wxMenuBar* bar = frame()->GetMenuBar();
    wxCommandEvent event;
    frame()->OnViewGrid(event);
    // The label names what the next use will do: with the grid on it offers to hide it, and the
    // second call restores the starting text.
    EXPECT_EQ(bar->FindItem(CommandIds::kViewGrid)->GetItemLabelText(), "Hide Grid");
    frame()->OnViewGrid(event);
    EXPECT_EQ(bar->FindItem(CommandIds::kViewGrid)->GetItemLabelText(), "View Grid");
    frame()->OnSnapToGrid(event);
    EXPECT_TRUE(bar->IsChecked(CommandIds::kSnapToGrid));
    frame()->OnEnableParticles(event);
    // Particles start enabled, as the start-up menu check shows, so one command must clear both
    // the shared flag and the tick.
    EXPECT_FALSE(EditorState::particlesEnabled);
    EXPECT_FALSE(bar->IsChecked(CommandIds::kEnableParticles));
}

TEST_F(MainWindowTest, ClipboardCommandsFollowTheSelection)
{
    wxMenuBar* bar = frame()->GetMenuBar();
    wxAuiToolBar* tools = frame()->GetFileToolbar();
    // Menu items follow both values in either direction, but this call only ever switches the
    // toolbar's tools on. After (true, true) and then (false, false), Cut is off in the menu and
    // still on in the toolbar; DisableClipboardCommands is what turns both off.
    frame()->UpdateClipboardCommands(true, true);
    EXPECT_TRUE(bar->IsEnabled(wxID_CUT));
    EXPECT_TRUE(tools->GetToolEnabled(wxID_CUT));
    EXPECT_TRUE(tools->GetToolEnabled(wxID_PASTE));
    frame()->UpdateClipboardCommands(false, false);
    EXPECT_FALSE(bar->IsEnabled(wxID_CUT));
    EXPECT_FALSE(bar->IsEnabled(wxID_PASTE));
    EXPECT_TRUE(tools->GetToolEnabled(wxID_CUT)) << "tools are only ever enabled there";
    frame()->DisableClipboardCommands();
    for (int id : {wxID_CUT, wxID_COPY, wxID_PASTE}) {
        EXPECT_FALSE(tools->GetToolEnabled(id));
        EXPECT_FALSE(bar->IsEnabled(id));
    }
}

// Every command of the table can be issued before any project exists.
TEST_F(MainWindowTest, EveryCommandRunsWithoutAProject)
{
    // Grid Settings is missing from the list because its modal dialog would wait for an answer; it
    // is issued separately through the dialog hook.
    const int commands[] = {5000, 5002, 5003, 6049, 6070, 5007, 5008, 5031, 5032, 5033, 6045, 6046, 6050,
                            6051, 6052, 6053, 6055, 6054, 6056, 6068, 6069, 6064, 6065, 6066, 6067,
                            6060, 6061, 6044};
    for (int id : commands) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame());
        // The result is ignored, since a command may do nothing without a project. Handling is
        // synchronous, so each command has finished before the next one starts.
        frame()->GetEventHandler()->ProcessEvent(event);
    }
    // Grid Settings needs no project: its dialog opens and is cancelled.
    wxCommandEvent grid(wxEVT_MENU, CommandIds::kGridSettings);
    // The hook replaces the modal loop: it runs the action on the dialog instead of waiting for a
    // user, and the macro reports a failure if no such dialog appears.
    wxTEST_DIALOG(frame()->GetEventHandler()->ProcessEvent(grid),
                  zntest::ExpectDialog<cGridDialog>([](cGridDialog* d) { zntest::ClickButton(d, cGridDialog::kCancelId); }));
    // Sent from each choice in turn. A command event climbs through the parent windows until
    // something handles it, so the frame can answer for all three.
    wxCommandEvent choice(wxEVT_CHOICE, CommandIds::kToolbarChoice);
    frame()->GetSceneChoice()->GetEventHandler()->ProcessEvent(choice);
    frame()->GetOrientationChoice()->GetEventHandler()->ProcessEvent(choice);
    frame()->GetResolutionChoice()->GetEventHandler()->ProcessEvent(choice);
    // Lets work the commands deferred run first, so that a window closed late is noticed by the
    // checks below.
    zntest::Pump(20);
    // The frame is held by a weak reference, which reads as null if one of the commands destroyed
    // it.
    ASSERT_TRUE(frame());
    EXPECT_TRUE(frame()->IsShown());
}

TEST_F(MainWindowTest, ArrowsAndSpaceNeverReachTheWindowsOwnHandling)
{
    int skipped = 0;
    for (int code : {int(WXK_LEFT), int(WXK_UP), int(WXK_RIGHT), int(WXK_DOWN), int(WXK_SPACE), int('A'), int(WXK_DELETE)}) {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = code;
        // A skipped event passes on to the toolkit's default handling; one left unskipped ends in
        // OnKey.
        frame()->OnKey(key);
        skipped += key.GetSkipped() ? 1 : 0;
        // The four arrow codes are consecutive in the toolkit, from WXK_LEFT to WXK_DOWN, so a
        // range test covers them.
        const bool consumed = code == WXK_SPACE || (code >= WXK_LEFT && code <= WXK_DOWN);
        EXPECT_EQ(key.GetSkipped(), !consumed) << code;
    }
    // Of the seven codes, four arrows and space are consumed, leaving 'A' and Delete.
    EXPECT_EQ(skipped, 2);
}

}  // namespace
