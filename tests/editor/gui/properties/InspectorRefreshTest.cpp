// The shown page is refreshed on every tick of the scene canvas's timer
// while entities are selected: with nothing changed the grid is left
// alone, and only what changed is written.

#include <gtest/gtest.h>

#include <wx/textctrl.h>

#include "tests/editor/gui/properties/InspectorFixture.h"

namespace {

using zntest::InspectorTest;
using zntest::PageLog;
using zntest::Pump;

class InspectorRefreshTest : public InspectorTest {
protected:
    void SetUp() override
    {
        InspectorTest::SetUp();
        page = zntest::AddTestPage(inspector(), "Sprites", zntest::LargePageProperties(), &log);
        inspector()->SelectPageByName("Sprites");
        for (wxPGProperty* property : page->properties)
            sprite.values[property->GetName()] = zntest::SampleValue(property, 1);
        other.values = sprite.values;
        for (wxPGProperty* property : page->properties)
            other.values[property->GetName()] = zntest::SampleValue(property, 2);
        grid()->GetPanel()->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            ++paints;
            event.Skip();
        });
    }

    // One timer tick: the main window re-runs the shown page's refresh, and
    // the toolkit then does whatever drawing that asked for.
    void Tick()
    {
        inspector()->EnableCurrentPage(true);
        Pump(5);
    }

    PropertyPageInfo* page = nullptr;
    PageLog log;
    zntest::FakeEntity other{cSelectedEntity::Kind::kSprite};
    int paints = 0;
};

TEST_F(InspectorRefreshTest, ALargePageHasThirtyThreeProperties)
{
    EXPECT_EQ(page->properties.size(), 33u);
    EXPECT_EQ(page->enableList.size(), 33u);
}

TEST_F(InspectorRefreshTest, TicksWithNothingChangedLeaveTheGridAlone)
{
    Tick();
    for (wxPGProperty* property : page->properties)
        EXPECT_EQ(property->GetValue(), sprite.values[property->GetName()]) << property->GetName();
    Pump(100);
    const unsigned long loaded = inspector()->GetGridUpdateCount();
    paints = 0;
    for (int i = 0; i < 25; ++i)
        Tick();
    EXPECT_EQ(log.refreshes, 26);
    EXPECT_EQ(inspector()->GetGridUpdateCount(), loaded) << "an unchanged page was written again";
    EXPECT_EQ(paints, 0) << "an unchanged page was drawn again";

    // One changed value is one write, and the grid draws it.
    sprite.values["Depth"] = wxVariant(9999L);
    Tick();
    Pump(50);
    EXPECT_EQ(inspector()->GetGridUpdateCount(), loaded + 1);
    EXPECT_EQ(page->gridPage->GetPropertyByName("Depth")->GetValue().GetLong(), 9999);
    EXPECT_GT(paints, 0);

    // Another entity selected: every value differs.
    selection.first = &other;
    Tick();
    EXPECT_EQ(inspector()->GetGridUpdateCount(), loaded + 1 + 33);
    for (wxPGProperty* property : page->properties)
        EXPECT_EQ(property->GetValue(), other.values[property->GetName()]) << property->GetName();
    const unsigned long settled = inspector()->GetGridUpdateCount();
    Tick();
    EXPECT_EQ(inspector()->GetGridUpdateCount(), settled);
}

TEST_F(InspectorRefreshTest, EnablingAnEnabledPageSwitchesNothing)
{
    inspector()->EnableCurrentPage(false);
    inspector()->EnableCurrentPage(true);
    const unsigned long before = inspector()->GetGridUpdateCount();
    inspector()->EnableCurrentPage(true);
    EXPECT_EQ(inspector()->GetGridUpdateCount(), before);
    // Off again: 32 properties switch off ("Image Name" already is), and
    // the blanked values are written.
    inspector()->EnableCurrentPage(false);
    EXPECT_GE(inspector()->GetGridUpdateCount(), before + 32);
    EXPECT_FALSE(page->gridPage->GetPropertyByName("Image Name")->IsEnabled());
    EXPECT_FALSE(grid()->IsFrozen()) << "the grid is drawn again after the refresh";
}

TEST_F(InspectorRefreshTest, AnOpenEditorShowsTheValueARefreshWrote)
{
    Tick();
    wxPGProperty* depth = page->gridPage->GetPropertyByName("Depth");
    grid()->SelectProperty(depth, false);
    Pump(20);
    auto* editor = dynamic_cast<wxTextCtrl*>(grid()->GetEditorControl());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetValue(), "7");
    sprite.values["Depth"] = wxVariant(1234L);
    Tick();
    EXPECT_EQ(editor->GetValue(), "1234");
    EXPECT_FALSE(grid()->IsFrozen());
}

}  // namespace
