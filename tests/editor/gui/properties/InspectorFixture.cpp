#include "tests/editor/gui/properties/InspectorFixture.h"

#include "editor/EditorState.h"
#include "editor/scene/GLCanvas.h"

namespace zntest {

void InspectorTest::SetUp()
{
    MainWindowTest::SetUp();
    // The test model's selection is the inspector's own; the scene canvas's
    // tick would read the scene model's (empty) selection and switch the
    // page off, so the canvas's frames are held.
    if (ZNTGLCanvas* canvas = frame()->GetCanvas())
        canvas->HoldFrames(true);
    // The framework is driven with test pages in place of the entity pages.
    inspector()->RemoveAllPages();
    selection.first = &sprite;
    selection.mediaTree = frame()->GetMediaList();
    SetEntitySelection(&selection);
    uiHasKeyboard = false;
    keysToEngine = true;
}

void InspectorTest::TearDown()
{
    SetEntitySelection(nullptr);
    MainWindowTest::TearDown();
}

void InspectorTest::Edit(wxPGProperty* property, const wxVariant& value)
{
    grid()->SelectProperty(property, true);
    Pump(20);
    grid()->ChangePropertyValue(property, value);
}

void InspectorTest::PressEditorButton()
{
    wxWindow* button = grid()->GetEditorControlSecondary();
    ASSERT_NE(button, nullptr) << "the selected property has no editor button";
    wxCommandEvent press(wxEVT_BUTTON, button->GetId());
    press.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(press);
}

}  // namespace zntest
