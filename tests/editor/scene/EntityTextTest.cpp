// The text entity: the size that fits a width (computed, capped, an empty
// text left at 0.1), its hit test by angle, its clone, and its caption on
// screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/media/MediaFont.h"
#include "tests/editor/scene/EntityMaking.h"
#include "tests/editor/scene/SceneFixture.h"

namespace {

using E = EngineCommands;
using zntest::Rgba;

// Each test makes one text with MakeTextEntity, changes it through its setters and reads the
// effect back from the entity, from its outline corners or from the rendered pixels. The size fit
// is also called directly with the entity's engine id. Most tests end by checking that errors
// stayed empty.
class TextEntity : public zntest::SceneOnHost {};

TEST_F(TextEntity, SizeFitsTheWidthAsked)
{
    auto text = zntest::MakeTextEntity("Scenewright");
    for (float width : {120.0f, 300.0f, 1000.0f}) {
        // Width grows in proportion to size, so width over size is what one more pixel of size
        // adds: a text 300 wide at size 60 grows by about 5. The fit can miss by that much.
        text->SetSize(width, 5);
        // Texts are drawn at whole pixel sizes with whole-pixel advances:
        // within a pixel of size and a little rounding per letter.
        const float onePixelOfSize = width / text->GetTextSize();
        EXPECT_NEAR(text->GetWidth(), width, onePixelOfSize + width * 0.03f) << width;
    }
    // A width so large the size is capped instead of searched for.
    EXPECT_EQ(cEntityText::FitTextSizeToWidth(text->GetEngineId(), 1e12f), cEntityText::kMaxFittedSize);
    // The fit gets only the engine id, yet the entity reads the new size back: the call writes the
    // size to the engine text as well as returning it.
    EXPECT_EQ(text->GetTextSize(), cEntityText::kMaxFittedSize);
    EXPECT_FLOAT_EQ(cEntityText::FitTextSizeToWidth(text->GetEngineId(), 0), 0.1f);
    EXPECT_LT(text->GetTextSize(), 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(TextEntity, AnEmptyTextStaysAtTheSmallestSizeAndAngleZero)
{
    auto text = zntest::MakeTextEntity("");
    EXPECT_FLOAT_EQ(cEntityText::FitTextSizeToWidth(text->GetEngineId(), 200), 0.1f);
    text->SetSize(200, 50);
    EXPECT_LT(text->GetTextSize(), 1);
    // An empty text does not take an angle: 30 is asked for and 0 is read back.
    text->SetAngle(30);
    EXPECT_EQ(text->GetAngle(), 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(TextEntity, HitTestByTheEngineBlockAtAngleZeroAndByTheOutlineOtherwise)
{
    auto text = zntest::MakeTextEntity("WWWWWWWW");
    text->SetTextSize(20);
    text->SetPosition(100, 100);
    const float width = text->GetWidth();
    const float height = text->GetHeight();
    // The points below tell the turned block from the unturned one only if the text is much wider
    // than high.
    ASSERT_GT(width, 4 * height);
    EXPECT_TRUE(text->HitTest(100 + width - 2, 100 + height / 2));
    // Half the width below the anchor is more than two heights down, well under an unturned block.
    EXPECT_FALSE(text->HitTest(101, 100 + width / 2));

    // Turned a quarter about its anchor (100, 100): the block now runs down
    // from the anchor, to its left.
    text->SetAngle(90);
    // The point that was inside near the right end is outside once the block has turned.
    EXPECT_FALSE(text->HitTest(100 + width - 2, 100 + height / 2));
    // A quarter turn takes an offset (x, y) from the anchor to (-y, x), so (width - 4, height / 2)
    // lands at (-height / 2, width - 4).
    EXPECT_TRUE(text->HitTest(100 - height / 2, 100 + width - 4));
    EXPECT_TRUE(errors.empty());
}

TEST_F(TextEntity, CentredAndRightAlignedOutlinesLieAboutAndLeftOfTheAnchor)
{
    auto text = zntest::MakeTextEntity("Hello");
    text->SetTextSize(20);
    text->SetPosition(160, 50);
    const float width = text->GetWidth();
    text->SetAlignment(1);
    text->UpdateOutline();
    // The outline runs 5 pixels outside the text. For a width of 100, centring puts the left
    // corner at 160 - 50 - 5 = 105, and right alignment at 160 - 100 - 5 = 55.
    EXPECT_NEAR(text->GetOutlineCorners()[0].x, 160 - width / 2 - 5, 0.01);
    text->SetAlignment(2);
    text->UpdateOutline();
    EXPECT_NEAR(text->GetOutlineCorners()[0].x, 160 - width - 5, 0.01);
    EXPECT_NEAR(text->GetOutlineCorners()[0].y, 45, 0.01);
}

TEST_F(TextEntity, ACloneCopiesTheLookButNotTheStoredAngleOrAFontOutsideTheList)
{
    // Three fonts make the source's font 5 an index past the end of the list, which the clone
    // replaces with -1.
    MediaFontList.assign(3, MediaFont{});
    auto source = zntest::MakeTextEntity("copy me");
    source->SetAlignment(1);
    source->SetColour(10, 20, 30, 200);
    source->SetTextSize(33);
    source->SetAngle(45);
    source->SetDepth(12);
    source->SetFont(5);
    source->SetLocked(true);
    // The clone goes to scene 2 at (70, 80), and the caller owns it: the unique_ptr deletes it,
    // the cast pointer below only looks at it.
    std::unique_ptr<cEntity> cloned(source->Clone(2, 70, 80));
    auto* clone = dynamic_cast<cEntityText*>(cloned.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetName(), "text 0");
    EXPECT_EQ(clone->GetText(), "copy me");
    EXPECT_EQ(clone->GetAlignment(), 1);
    EXPECT_EQ(clone->GetRed(), 10);
    EXPECT_EQ(clone->GetAlpha(), 200);
    EXPECT_FLOAT_EQ(clone->GetTextSize(), 33);
    EXPECT_EQ(clone->GetDepth(), 12);
    EXPECT_EQ(clone->GetX(), 70);
    EXPECT_EQ(clone->GetSceneIndex(), 2);
    EXPECT_NEAR(clone->GetAngle(), 45, 1e-3);
    // The shown angle and the stored one are separate values: the clone is turned to 45 while its
    // stored angle stays 0.
    EXPECT_EQ(clone->GetStoredAngle(), 0);
    EXPECT_EQ(clone->GetFont(), -1);
    EXPECT_FALSE(clone->IsLocked());
    // The list is not the test's own, so its three entries would outlast the test if they were
    // left in.
    MediaFontList.clear();
    EXPECT_TRUE(errors.empty());
}

TEST_F(TextEntity, TheCaptionIsDrawnInItsColourAndHiddenWithItsScene)
{
    auto text = zntest::MakeTextEntity("HELLO");
    text->SetTextSize(40);
    text->SetColour(255, 255, 255, 255);
    text->SetPosition(40, 60);
    const int right = static_cast<int>(40 + text->GetWidth());
    const int bottom = static_cast<int>(60 + text->GetHeight());
    const auto white = [](Rgba c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    RenderAndRead();
    EXPECT_GT(pixels_->count(40, 60, right, bottom, white), 100);
    // Nothing white above row 58, two pixels short of the text's top at 60, shows that the caption
    // starts at its position.
    EXPECT_EQ(pixels_->count(0, 0, kWidth, 58, white), 0);
    EXPECT_EQ(pixels_->count(right + 2, 0, kWidth, kHeight, white), 0);

    // The first flag, the entity's own, stays true. The second being false is enough to hide the
    // caption.
    text->SetVisible(true, false);
    RenderAndRead();
    EXPECT_EQ(pixels_->count(0, 0, kWidth, kHeight, white), 0);
    EXPECT_TRUE(errors.empty());
}

} // namespace
