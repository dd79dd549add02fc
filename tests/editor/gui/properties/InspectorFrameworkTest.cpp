// The inspector's framework: page records, the property adders, dispatch of
// committed edits to the shown page's handler, the keyboard flags around an
// edit, enabling the shown page, and finding properties by name.

#include <gtest/gtest.h>

#include <wx/propgrid/advprops.h>

#include "editor/EditorState.h"
#include "editor/properties/DialogStringPropertyEx.h"
#include "editor/properties/PropertyWrappers.h"
#include "tests/editor/gui/properties/InspectorFixture.h"

namespace {

using zntest::InspectorTest;
using zntest::PageLog;
using zntest::Pump;
using zntest::TestProperty;

// The order counts: tests address these by index, so "Name" is 0, "Position" 1 and "Depth" 2.
// "Position" is the one kSize entry, so it is the one with "X" and "Y" children.
const std::vector<TestProperty> kSmallPage = {
    {TestProperty::kString, "Name"}, {TestProperty::kSize, "Position"}, {TestProperty::kInt, "Depth"}};

TEST_F(InspectorTest, TheInspectorIsThePropertyGridOfThePropertiesPane)
{
    EXPECT_EQ(frame()->GetDockManager().GetPane("Properties").window, inspector());
    EXPECT_EQ(inspector()->GetId(), 333);
    EXPECT_EQ(inspector()->GetSize(), frame()->GetDockManager().GetPane("Properties").window->GetSize());
    EXPECT_TRUE(inspector()->HasFlag(wxPG_SPLITTER_AUTO_CENTER));
    EXPECT_TRUE(inspector()->HasFlag(wxPG_DESCRIPTION));
    EXPECT_EQ(grid()->GetCellTextColour(), wxColour(0, 0, 0));
    // The window starts with no pages, so each test adds its own and can rely on page order
    // starting from nothing.
    EXPECT_TRUE(inspector()->GetPages().empty());
    EXPECT_EQ(inspector()->GetCurrentPageName(), "");
    EXPECT_EQ(inspector()->GetFrame(), frame());
}

TEST_F(InspectorTest, TheAddersNameEachPropertyAfterItsLabelAndKeepItsHelp)
{
    wxPropertyGridPage* page = inspector()->AddPage("Adders");
    inspector()->AddCategory(page, "General");
    // Braced initialisers run left to right, so the adders append in table order, and indexes 0 to
    // 6 in the casts further down match the rows. The value is what the grid should hold once the
    // adder has stored its argument: 42 is kept as a long, and 0.1f widened to double is not the
    // same number as 0.1, so the expected value goes through float as well.
    struct Made {
        wxPGProperty* property;
        const char* label;
        const char* help;
        wxVariant value;
    } made[] = {
        {inspector()->AddBoolProperty(page, "Visible", "Shown or not", true), "Visible", "Shown or not",
         wxVariant(true)},
        {inspector()->AddIntProperty(page, "Depth", "Drawing order", 42), "Depth", "Drawing order", wxVariant(42L)},
        {inspector()->AddFloatProperty(page, "Angle", "Degrees", 0.1f), "Angle", "Degrees",
         wxVariant(double(0.1f))},
        {inspector()->AddStringProperty(page, "Name", "The name", "ship"), "Name", "The name", wxVariant("ship")},
        {inspector()->AddLongStringProperty(page, "Text", "Lines", "a\\nb"), "Text", "Lines", wxVariant("a\\nb")},
        {inspector()->AddDialogStringProperty(page, "Image Up", "Picture", "Default"), "Image Up", "Picture",
         wxVariant("Default")},
        {inspector()->AddSizeProperty(page, "Position", "Where", wxSize(3, 4)), "Position", "Where",
         WXVARIANT(wxSize(3, 4))},
    };
    for (const Made& m : made) {
        // Stops the test here on a null property, since the checks that follow dereference it.
        ASSERT_NE(m.property, nullptr) << m.label;
        EXPECT_EQ(m.property->GetLabel(), m.label);
        // Name equal to label is what lets the other tests look properties up by label, and lets
        // the fake entity key its values by name.
        EXPECT_EQ(m.property->GetName(), m.label);
        EXPECT_EQ(m.property->GetHelpString(), m.help);
        EXPECT_EQ(m.property->GetValue(), m.value) << m.label;
        EXPECT_EQ(page->GetPropertyByName(m.label), m.property);
    }
    // The exact wrapper class matters, because the keyboard hand-over on focus is tested on these
    // classes and a plain grid property would still pass the checks above.
    EXPECT_NE(dynamic_cast<wxBoolPropertyEx*>(made[0].property), nullptr);
    EXPECT_NE(dynamic_cast<wxIntPropertyEx*>(made[1].property), nullptr);
    EXPECT_NE(dynamic_cast<wxFloatPropertyEx*>(made[2].property), nullptr);
    EXPECT_NE(dynamic_cast<wxStringPropertyEx*>(made[3].property), nullptr);
    EXPECT_NE(dynamic_cast<wxLongStringPropertyEx*>(made[4].property), nullptr);
    EXPECT_NE(dynamic_cast<wxDialogStringPropertyEx*>(made[5].property), nullptr);
    EXPECT_NE(dynamic_cast<wxSizePropertyEx*>(made[6].property), nullptr);

    // The category comes first and carries a trailing space.
    wxPGProperty* category = page->GetRoot()->Item(0);
    EXPECT_TRUE(category->IsCategory());
    EXPECT_EQ(category->GetLabel(), "General ");
    // The adders were given only the page, yet all seven properties became children of the
    // category appended before them.
    EXPECT_EQ(category->GetChildCount(), 7u);
}

// Both pages carry the same property names, so the name "Name" alone cannot tell the handlers
// apart. Only the page being shown decides which log gets the entry.
TEST_F(InspectorTest, AnEditGoesOnlyToTheShownPagesHandlerAndThenTheKeyboardGoesBackToTheEngine)
{
    PageLog sprites, text;
    zntest::AddTestPage(inspector(), "Sprites", kSmallPage, &sprites);
    PropertyPageInfo* textPage = zntest::AddTestPage(inspector(), "Text", kSmallPage, &text);
    inspector()->SelectPageByName("Text");
    ASSERT_EQ(inspector()->GetCurrentPageName(), "Text");
    // Cleared first, so that finding it true at the end shows that the edit set it.
    keysToEngine = false;

    wxPGProperty* name = textPage->gridPage->GetPropertyByName("Name");
    grid()->SelectProperty(name, true);
    EXPECT_TRUE(uiHasKeyboard) << "a selected property's editor holds the keyboard";
    // The grid sends its change events inside this call, so the log can be read straight away
    // without pumping events.
    grid()->ChangePropertyValue(name, wxVariant("hero"));

    EXPECT_TRUE(sprites.changedNames.empty());
    ASSERT_EQ(text.changedNames.size(), 1u);
    EXPECT_EQ(text.changedNames[0], "Name");
    EXPECT_EQ(text.changedValues[0].GetString(), "hero");
    // The log took this flag while the handler ran. The same question asked after the edit, a few
    // lines on, gives false, so the flag covers the handler and no longer.
    EXPECT_TRUE(text.changingDuringHandler[0]) << "the handler runs inside the change";
    EXPECT_EQ(sprite.values["Name"].GetString(), "hero");
    EXPECT_EQ(grid()->GetSelection(), nullptr) << "the editor is closed";
    EXPECT_FALSE(inspector()->IsChanging());
    EXPECT_FALSE(uiHasKeyboard);
    EXPECT_TRUE(keysToEngine);
}

TEST_F(InspectorTest, AChangeOfAChildIsHandledAsAChangeOfItsSize)
{
    PageLog log;
    PropertyPageInfo* page = zntest::AddTestPage(inspector(), "Sprites", kSmallPage, &log);
    inspector()->SelectPageByName("Sprites");
    wxPGProperty* position = page->gridPage->GetPropertyByName("Position");
    ASSERT_EQ(position->GetChildCount(), 2u);
    EXPECT_EQ(position->Item(0)->GetLabel(), "X");
    EXPECT_EQ(position->Item(1)->GetLabel(), "Y");
    // Starts from 12 by 7 so that both halves can be told apart. Committing 40 to "Y" must give 12
    // by 40; a handler that saw only the child would report a bare 40, and a lost parent value
    // would show up in X.
    position->SetValue(WXVARIANT(wxSize(12, 7)));
    Edit(position->Item(1), wxVariant(40L));
    ASSERT_EQ(log.changedNames.size(), 1u);
    EXPECT_EQ(log.changedNames[0], "Position");
    EXPECT_EQ(wxSizeRefFromVariant(log.changedValues[0]), wxSize(12, 40));
    EXPECT_EQ(wxSizeRefFromVariant(position->GetValue()), wxSize(12, 40));
}

TEST_F(InspectorTest, WithoutASceneOrAnEntityACommittedEditGoesNowhere)
{
    PageLog log;
    PropertyPageInfo* page = zntest::AddTestPage(inspector(), "Sprites", kSmallPage, &log);
    inspector()->SelectPageByName("Sprites");
    wxPGProperty* depth = page->gridPage->GetPropertyByName("Depth");
    // The first pass has no selection model at all, the second has one that reports no entities.
    // Both must stop the edit before the page's handler.
    for (bool noModel : {true, false}) {
        SetEntitySelection(noModel ? nullptr : &selection);
        selection.hasEntities = false;
        keysToEngine = false;
        // 5 and then 6, so each pass commits a number the property does not yet hold and the
        // second is a real change too.
        Edit(depth, wxVariant(long(noModel ? 5 : 6)));
        EXPECT_TRUE(log.changedNames.empty());
        EXPECT_EQ(grid()->GetSelection(), depth) << "the selection stays";
        // None of the steps that end an edit has happened: the change still counts as running, the
        // property stays selected and the keyboard stays with the interface.
        EXPECT_TRUE(inspector()->IsChanging());
        EXPECT_TRUE(uiHasKeyboard);
        EXPECT_FALSE(keysToEngine);
        // Without this the next pass would find the property still selected from this one, and its
        // check of the selection would prove nothing.
        grid()->ClearSelection(false);
    }
}

TEST_F(InspectorTest, APageWithoutARecordRunsNoHandlerYetTheKeyboardStillGoesBack)
{
    PageLog log;
    zntest::AddTestPage(inspector(), "Sprites", kSmallPage, &log);
    // AddPage makes only the grid page. The record with its handlers comes from AddPropertyPage,
    // which AddTestPage calls, so this page has none.
    wxPropertyGridPage* orphan = inspector()->AddPage("Orphan");
    wxPGProperty* name = inspector()->AddStringProperty(orphan, "Name", "", "");
    inspector()->SelectPageByName("Orphan");
    keysToEngine = false;
    Edit(name, wxVariant("x"));
    EXPECT_TRUE(log.changedNames.empty());
    // Unlike an edit without a selection, this one is ended in full: a missing record skips the
    // handler but not the closing steps.
    EXPECT_EQ(grid()->GetSelection(), nullptr);
    EXPECT_FALSE(uiHasKeyboard);
    EXPECT_TRUE(keysToEngine);

    // Nor is there anything to enable or refresh.
    inspector()->EnableCurrentPage(false);
    EXPECT_TRUE(name->IsEnabled());
    EXPECT_EQ(log.refreshes, 0);
}

TEST_F(InspectorTest, SelectingTheShownPageOrNoPageLeavesTheGridAlone)
{
    PageLog a, b;
    PropertyPageInfo* first = zntest::AddTestPage(inspector(), "Sprites", kSmallPage, &a);
    zntest::AddTestPage(inspector(), "Text", kSmallPage, &b);
    inspector()->SelectPageByName("Sprites");
    wxPGProperty* depth = first->gridPage->GetPropertyByName("Depth");
    grid()->SelectProperty(depth, false);
    Pump(20);
    // "Sprites" is already shown and the empty name matches no page. Either one closing the editor
    // would lose the user's place, so the selection is checked after both.
    for (const char* name : {"Sprites", ""}) {
        inspector()->SelectPageByName(name);
        Pump(20);
        EXPECT_EQ(inspector()->GetCurrentPageName(), "Sprites");
        EXPECT_EQ(grid()->GetSelection(), depth) << "'" << name << "' closed the editor";
    }
    // The counterpart of the loop: another page's name does switch, so the unchanged grid above is
    // not the result of a call that never acts.
    inspector()->SelectPageByName("Text");
    EXPECT_EQ(inspector()->GetCurrentPageName(), "Text");
    // The pane's own page selection goes the same way.
    frame()->ShowPropertiesPane(true, "Sprites");
    EXPECT_EQ(inspector()->GetCurrentPageName(), "Sprites");
}

TEST_F(InspectorTest, EnablingTheShownPageSwitchesItsPropertiesAndRefreshesIt)
{
    std::vector<TestProperty> list = kSmallPage;
    // Changes the copy, not the shared list. AddTestPage carries the flag into the record's
    // readOnly at the same index, 1.
    list[1].readOnly = true;  // "Position"
    PageLog log;
    PropertyPageInfo* page = zntest::AddTestPage(inspector(), "Sprites", list, &log);
    inspector()->SelectPageByName("Sprites");

    inspector()->EnableCurrentPage(false);
    for (wxPGProperty* property : page->enableList)
        EXPECT_FALSE(property->IsEnabled()) << property->GetName();
    EXPECT_EQ(log.refreshes, 1);
    EXPECT_FALSE(log.lastEnable);

    inspector()->EnableCurrentPage(true);
    EXPECT_TRUE(page->enableList[0]->IsEnabled());
    EXPECT_FALSE(page->enableList[1]->IsEnabled()) << "a read-only property stays off";
    EXPECT_TRUE(page->enableList[2]->IsEnabled());
    EXPECT_EQ(log.refreshes, 2);
    EXPECT_TRUE(log.lastEnable);

    // With fewer bits than properties the bits count for nothing.
    page->readOnly.pop_back();
    // Two bits are left for three properties. The page is switched off first so that switching it
    // on has something to do.
    inspector()->EnableCurrentPage(false);
    inspector()->EnableCurrentPage(true);
    // This includes "Position", whose bit is still set: with the lists out of step, no bit is
    // applied.
    for (wxPGProperty* property : page->enableList)
        EXPECT_TRUE(property->IsEnabled()) << property->GetName();
}

TEST_F(InspectorTest, PropertiesAreFoundByNameWithoutRegardToCaseOnTheFirstPageThatHasThem)
{
    PageLog a, b;
    // The second page addresses its properties in reverse grid order.
    PropertyPageInfo* first = zntest::AddTestPage(inspector(), "Sprites", kSmallPage, &a);
    // Listed as "Life", "Colour keys" but addressed in reverse, so "Colour keys" is 0 and "Life"
    // is 1. An index taken from the grid order would swap them.
    PropertyPageInfo* second = zntest::AddTestPage(
        inspector(), "Particles", {{TestProperty::kInt, "Life"}, {TestProperty::kDialogString, "Colour keys"}}, &b,
        true);
    EXPECT_EQ(inspector()->FindPropertyIndex("position"), 1);
    EXPECT_EQ(inspector()->FindPropertyIndex("NAME"), 0);
    EXPECT_EQ(inspector()->FindPropertyIndex("Colour keys"), 0);
    EXPECT_EQ(inspector()->FindPropertyIndex("life"), 1);
    EXPECT_EQ(cPropertyPage::PropertyAt(second, 1), second->gridPage->GetPropertyByName("Life"));

    // Nothing matches: -1, which addresses no property at all.
    EXPECT_EQ(inspector()->FindPropertyIndex("no such property"), -1);
    EXPECT_EQ(inspector()->FindPropertyIndex(""), -1);
    EXPECT_EQ(cPropertyPage::PropertyAt(first, -1), nullptr);
    // The page has three properties, so 3 is the first index past the end.
    EXPECT_EQ(cPropertyPage::PropertyAt(first, 3), nullptr);

    // A property switched on and off but not addressed is passed over.
    first->properties.erase(first->properties.begin());
    // "Name" has left the addressed list but is still in enableList. A search must therefore not
    // report a place from enableList.
    EXPECT_EQ(inspector()->FindPropertyIndex("Name"), -1);
    first->properties.push_back(first->enableList[0]);
    // "Position" and "Depth" moved down to 0 and 1, so the re-added "Name" lands at 2, although it
    // is still first in the grid.
    EXPECT_EQ(inspector()->FindPropertyIndex("Name"), 2);
}

}  // namespace
