// The edit box entity: its size and text size, depth, fixed colour answers,
// its hit rectangle, hiding it (not drawn at all), and its clone.

#include <gtest/gtest.h>

#include <memory>

#include "engine/editbox/EditBoxWidget.h"
#include "tests/editor/scene/EntityMaking.h"
#include "tests/editor/scene/SceneFixture.h"

namespace {

using E = EngineCommands;
using zntest::Rgba;

// Checks the edit box entity against the engine widget behind it, by its values and by the pixels
// it draws. The entity keeps the text size it was asked for, while the engine may hold a smaller
// one, so the fixture's helper reads the widget directly for comparison. Other tests cover the
// edges of the hit rectangle, a hidden box leaving no pixels, and a clone that copies the box's
// settings but not its depth.
class EditBoxEntity : public zntest::SceneOnHost {
protected:
    // The ID must belong to a live edit box, because the looked-up widget is used without a null
    // check.
    static float EngineTextSize(const cEntity& entity)
    {
        return E::editBoxRegistry.GetItem(entity.GetEngineId())->GetTextSize();
    }
};

TEST_F(EditBoxEntity, SizeSetsTheTextSizeToTheHeightLessTwo)
{
    auto box = zntest::MakeEditBoxEntity();
    box->SetSize(200, 30);
    EXPECT_EQ(box->GetWidth(), 200);
    EXPECT_EQ(box->GetHeight(), 30);
    EXPECT_EQ(box->GetTextSize(), 28);
    // The engine keeps a box's text within 0.8 of its height.
    EXPECT_EQ(EngineTextSize(*box), 24);
    // The two sizes differ here as well: the entity reports 100 - 2 = 98, while the engine stops
    // at 0.8 * 100 = 80.
    box->SetSize(200, 100);
    EXPECT_EQ(box->GetTextSize(), 98);
    EXPECT_FLOAT_EQ(EngineTextSize(*box), 80);
    box->SetDepth(0);
    EXPECT_EQ(box->GetDepth(), 1);
    EXPECT_EQ(box->GetRed(), 0);
    EXPECT_EQ(box->GetAlpha(), 255);
    EXPECT_EQ(box->GetAngle(), 0);
    box->SetColour(9, 9, 9, 9);  // an edit box has no colour of its own
    EXPECT_EQ(box->GetBlue(), 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(EditBoxEntity, HitRectangleIncludesItsEdges)
{
    auto box = zntest::MakeEditBoxEntity();
    box->SetPosition(10, 20);
    box->SetSize(100, 40);
    EXPECT_TRUE(box->HitTest(10, 20));
    // The far corner is position plus size, 10 + 100 and 20 + 40, and still counts as a hit.
    EXPECT_TRUE(box->HitTest(110, 60));
    EXPECT_FALSE(box->HitTest(110.5f, 60));
    EXPECT_FALSE(box->HitTest(50, 19.9f));
}

TEST_F(EditBoxEntity, AHiddenBoxIsNotDrawnAtAll)
{
    auto box = zntest::MakeEditBoxEntity();
    box->SetPosition(20, 20);
    box->SetSize(100, 50);
    box->SetBackgroundColour(255, 0, 0, 255);
    box->SetBorderSize(0);
    const auto red = [](Rgba c) { return c.r > 200 && c.g < 60 && c.b < 60; };
    RenderAndRead();
    // The box covers 100 x 50 = 5000 pixels. Asking for more than 3000 leaves room for whatever
    // else is drawn over the background.
    EXPECT_GT(pixels_->count(20, 20, 120, 70, red), 3000);
    box->SetVisible(false, true);
    RenderAndRead();
    // Counts over the whole view, not just the box's area, so red drawn anywhere would fail.
    EXPECT_EQ(pixels_->count(0, 0, kWidth, kHeight, red), 0);
    box->SetVisible(true, true);
    RenderAndRead();
    EXPECT_GT(pixels_->count(20, 20, 120, 70, red), 3000);
    EXPECT_TRUE(errors.empty());
}

TEST_F(EditBoxEntity, ACloneTakesEveryBoxValueAndTheNewEntityDepth)
{
    auto source = zntest::MakeEditBoxEntity();
    source->SetSize(150, 40);
    // Has to follow SetSize, which sets the text size to 40 - 2 = 38. At 20 it is also below the
    // engine's limit of 32, so entity and engine agree on it.
    source->SetTextSize(20);
    source->SetTextColour(1, 2, 3);
    source->SetBackgroundColour(4, 5, 6, 7);
    source->SetBorderColour(8, 9, 10, 11);
    source->SetBorderSize(3);
    source->SetMaxCharacters(12);
    source->SetMaxLines(2);
    source->SetMultiLine(true);
    source->SetPasswordMode(true);
    source->SetCursorColour(13, 14, 15);
    source->SetCursorWidth(4);
    source->SetCursorWrap(true);
    source->SetText("typed");
    source->SetDepth(44);
    // Clone hands over a plain pointer that the caller owns. The cast pointer below only borrows
    // from it.
    std::unique_ptr<cEntity> cloned(source->Clone(1, 30, 40));
    auto* clone = dynamic_cast<cEntityEditBox*>(cloned.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetName(), "edit box 0");
    // The source's depth of 44 is not copied; the clone starts at the depth of a new entity.
    EXPECT_EQ(clone->GetDepth(), cEntityEditBox::kNewEntityDepth);
    EXPECT_EQ(clone->GetX(), 30);
    EXPECT_EQ(clone->GetWidth(), 150);
    EXPECT_EQ(clone->GetTextSize(), 20);
    EXPECT_EQ(EngineTextSize(*clone), 20);
    EXPECT_EQ(clone->GetTextBlue(), 3);
    EXPECT_EQ(clone->GetBackgroundAlpha(), 7);
    EXPECT_EQ(clone->GetBorderRed(), 8);
    EXPECT_EQ(clone->GetBorderSize(), 3);
    EXPECT_EQ(clone->GetMaxCharacters(), 12);
    EXPECT_EQ(clone->GetMaxLines(), 2);
    EXPECT_TRUE(clone->GetMultiLine());
    EXPECT_TRUE(clone->GetPasswordMode());
    EXPECT_EQ(clone->GetCursorGreen(), 14);
    EXPECT_EQ(clone->GetCursorWidth(), 4);
    EXPECT_TRUE(clone->GetCursorWrap());
    // Password mode does not alter what GetText returns, and the five letters fit the limit of 12
    // characters.
    EXPECT_EQ(clone->GetText(), "typed");
    EXPECT_TRUE(errors.empty());
}

} // namespace
