// The keyboard between the inspector and the engine: while a property's
// editor holds it no key reaches the engine's key state; a committed edit
// hands it back.

#include <gtest/gtest.h>

#include <wx/propgrid/advprops.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "editor/EditorState.h"
#include "editor/properties/DialogStringPropertyEx.h"
#include "editor/properties/PropertyWrappers.h"
#include "engine/core/EngineCommands.h"
#include "tests/editor/gui/properties/InspectorFixture.h"

namespace {

using zntest::InspectorTest;
using zntest::PageLog;
using zntest::Pump;
using zntest::TestProperty;

// Shows one page holding a property of every kind MakeProperty can build, so that a loop over its
// properties covers each wrapper class.
class InspectorKeyboardTest : public InspectorTest {
protected:
    void SetUp() override
    {
        // Must run first: the inspector and the selection used below come from the base fixture.
        InspectorTest::SetUp();
        page = zntest::AddTestPage(inspector(), "Sprites",
                                   {{TestProperty::kString, "Name"},
                                    {TestProperty::kInt, "Depth"},
                                    {TestProperty::kFloat, "Angle"},
                                    {TestProperty::kBool, "Visible"},
                                    {TestProperty::kSize, "Position"},
                                    {TestProperty::kColour, "Colour"},
                                    {TestProperty::kChoice, "Animation"},
                                    {TestProperty::kLongString, "Text"},
                                    {TestProperty::kDialogString, "Image Up"}},
                                   &log);
        inspector()->SelectPageByName("Sprites");
        // Set before the page is enabled, because enabling runs the refresh that copies the
        // entity's values into the grid.
        sprite.values["Name"] = wxVariant("ship");
        inspector()->EnableCurrentPage(true);
        // The simulated mouse and keys act on the screen like real ones, so the window has to be
        // in front.
        frame()->Raise();
        Pump(50);
    }

    wxPGProperty* Property(const char* name) { return page->gridPage->GetPropertyByName(name); }

    // The middle of the property's value cell, on the screen.
    wxPoint ValueCell(wxPGProperty* property)
    {
        const wxRect row = grid()->GetPropertyRect(property, property);
        // 30 pixels to the right of the splitter falls in the value column, not on the label.
        const wxPoint inPanel(grid()->GetSplitterPosition() + 30, row.y + row.height / 2);
        // The row's position counts from the top of the whole page, so the scroll offset is taken
        // off before it becomes a screen point.
        return grid()->GetPanel()->ClientToScreen(grid()->CalcScrolledPosition(inPanel));
    }

    // A key event as the toolkit delivers it to a window: through the
    // application's filter first. True when the window's own handler saw it.
    static bool SendKey(wxWindow* window, const wxEventTypeTag<wxKeyEvent>& type, int code)
    {
        bool seen = false;
        auto handler = [&](wxKeyEvent& event) {
            seen = true;
            // Lets the event travel on, so watching it does not keep it from the window's other
            // handlers.
            event.Skip();
        };
        window->Bind(type, handler);
        wxKeyEvent key(type);
        key.m_keyCode = code;
        key.SetEventObject(window);
        // The application's filter is asked first. If it takes the key, no handler runs and seen
        // stays false, which is how callers tell where the key went.
        window->GetEventHandler()->ProcessEvent(key);
        // Needed before returning, as the handler refers to the local flag. Unbind matches the
        // very object that was bound, hence the named lambda.
        window->Unbind(type, handler);
        return seen;
    }

    PropertyPageInfo* page = nullptr;
    PageLog log;
};

TEST_F(InspectorKeyboardTest, EveryWrapperTakesTheKeyboardWhenItsEditorTakesTheFocus)
{
    for (wxPGProperty* property : page->properties) {
        // Cleared for each property, or the first one to take the keyboard would make the rest
        // pass.
        uiHasKeyboard = false;
        wxCommandEvent typing(wxEVT_TEXT);
        EXPECT_FALSE(property->OnEvent(grid(), nullptr, typing));
        EXPECT_FALSE(uiHasKeyboard) << property->GetName() << " took the keyboard on typing";
        wxChildFocusEvent focus(grid());
        property->OnEvent(grid(), nullptr, focus);
        EXPECT_TRUE(uiHasKeyboard) << property->GetName();
    }
}

TEST_F(InspectorKeyboardTest, TheEditorControlTakingTheFocusHandsTheKeyboardToTheInterface)
{
    for (const char* name : {"Name", "Depth", "Image Up"}) {
        grid()->SelectProperty(Property(name), true);
        Pump(30);
        wxWindow* editor = grid()->GetEditorControl();
        ASSERT_NE(editor, nullptr) << name;
        // Only the focus counts here: the selection's own hand-over is undone.
        uiHasKeyboard = false;
        // The editor may already have the focus after the selection, and focusing it again would
        // then bring no focus event.
        grid()->GetPanel()->SetFocus();
        Pump(30);
        ASSERT_FALSE(uiHasKeyboard);
        editor->SetFocus();
        Pump(30);
        EXPECT_TRUE(uiHasKeyboard) << name;
        grid()->ClearSelection(false);
    }
}

TEST_F(InspectorKeyboardTest, KeysSentWhileAnEditorHoldsTheKeyboardReachTheEditorAndNotTheEngine)
{
    grid()->SelectProperty(Property("Name"), true);
    Pump(30);
    wxWindow* editor = grid()->GetEditorControl();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(uiHasKeyboard);
    EXPECT_TRUE(SendKey(editor, wxEVT_KEY_DOWN, 'Q'));
    EXPECT_EQ(EngineCommands::GetRawKeyState('Q'), 0);
    EXPECT_TRUE(SendKey(editor, wxEVT_KEY_UP, 'Q'));

    grid()->ChangePropertyValue(Property("Name"), wxVariant("hero"));
    EXPECT_FALSE(uiHasKeyboard);
    EXPECT_TRUE(keysToEngine);
    // False is the wanted result here: the filter took the key for the engine, so the notebook's
    // own handler never saw it.
    EXPECT_FALSE(SendKey(frame()->GetSceneNotebook(), wxEVT_KEY_DOWN, 'Q'));
    EXPECT_EQ(EngineCommands::GetRawKeyState('Q'), 1);
    // Lets Q up again, so that the press is not left behind in the engine's key state.
    SendKey(frame()->GetSceneNotebook(), wxEVT_KEY_UP, 'Q');
}

TEST_F(InspectorKeyboardTest, RealInputTypingIntoANameGoesToTheTextBoxAndEnterHandsTheKeysBack)
{
    // Cleared so that the check after the click shows the click setting it.
    keysToEngine = false;
    wxUIActionSimulator sim;
    sim.MouseMove(ValueCell(Property("Name")));
    Pump(50);
    sim.MouseClick();
    Pump(150);
    EXPECT_TRUE(keysToEngine) << "a click on the inspector";
    ASSERT_EQ(grid()->GetSelection(), Property("Name"));
    auto* text = dynamic_cast<wxTextCtrl*>(grid()->GetEditorControl());
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(uiHasKeyboard);
    text->SetFocus();
    Pump(50);
    // Selects the old "ship", so the typed letters replace it instead of adding to it.
    text->SelectAll();
    for (int key : {'H', 'E', 'R', 'O'}) {
        sim.Char(key);
        Pump(20);
    }
    Pump(50);
    // Compared in lower case, so it does not matter in which case the simulated letters arrive.
    EXPECT_EQ(text->GetValue().Lower(), "hero");
    for (int key : {'H', 'E', 'R', 'O'})
        EXPECT_EQ(EngineCommands::GetRawKeyState(key), 0) << char(key);

    sim.Char(WXK_RETURN);
    Pump(100);
    ASSERT_EQ(log.changedNames.size(), 1u);
    EXPECT_EQ(log.changedNames[0], "Name");
    EXPECT_EQ(sprite.values["Name"].GetString().Lower(), "hero");
    EXPECT_FALSE(uiHasKeyboard);
    EXPECT_TRUE(keysToEngine);

    // The engine has the keyboard again.
    sim.KeyDown('W');
    Pump(50);
    // Read between key down and key up, while the key is still held.
    EXPECT_EQ(EngineCommands::GetRawKeyState('W'), 1);
    sim.KeyUp('W');
    Pump(50);
}

}  // namespace
