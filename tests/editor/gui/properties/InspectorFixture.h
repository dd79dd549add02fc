#pragma once
// The real main window with its inspector, and the test scene model
// installed as the inspector's selection.

#include "tests/editor/gui/GuiTestSupport.h"
#include "tests/editor/gui/properties/InspectorTestModel.h"

namespace zntest {

class InspectorTest : public MainWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    cPropertyPage* inspector() { return frame()->GetPropertyPage(); }
    wxPropertyGrid* grid() { return inspector()->GetGrid(); }
    // Selects the property as a click would, then commits the value as the
    // grid does after an edit (changing event, then changed event).
    void Edit(wxPGProperty* property, const wxVariant& value);
    // The editor button of the selected property, pressed.
    void PressEditorButton();

    FakeSelection selection;
    FakeEntity sprite{cSelectedEntity::Kind::kSprite};
};

}  // namespace zntest
