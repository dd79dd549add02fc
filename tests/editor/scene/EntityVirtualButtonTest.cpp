// The virtual button entity: its caption laid out on the button, its up
// picture (replaced pictures deleted), its visibility and its clone.

#include <gtest/gtest.h>

#include <memory>

#include "editor/scene/EngineText.h"
#include "tests/editor/scene/EntityMaking.h"
#include "tests/editor/scene/SceneFixture.h"

namespace {

using E = EngineCommands;

// A button is two engine objects, a sprite reached by GetEngineId and a text reached by
// GetCaptionText, and the tests query the engine for both as well as the entity's own getters.
// They change the button through its setters, then check that layout, picture and visibility
// reached the engine, and that a clone shares none of these objects with its source.
class ButtonEntity : public zntest::SceneOnHost {};

TEST_F(ButtonEntity, TheCaptionIsAQuarterOfTheWidthAndCentred)
{
    auto button = zntest::MakeButtonEntity();
    button->SetPosition(10, 10);
    button->SetSize(200, 80);
    const std::uint32_t caption = button->GetCaptionText();
    // The size is 200 / 4 = 50, and x is the button's middle, 10 + 200 / 2 = 110.
    EXPECT_FLOAT_EQ(E::GetTextSize(caption), 50);
    EXPECT_FLOAT_EQ(E::GetTextX(caption), 110);
    // The button's middle is at 10 + 80 / 2 = 50. Half the caption's height comes off because a
    // text's y is its top.
    EXPECT_FLOAT_EQ(E::GetTextY(caption), 50 - E::GetTextTotalHeight(caption) / 2);
    EXPECT_EQ(button->GetText(), "button");
    button->SetText("Go");
    EXPECT_EQ(button->GetText(), "Go");
    // A scale leaves the caption where it was.
    button->SetScale(2, 2);
    EXPECT_FLOAT_EQ(E::GetTextX(caption), 110);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ButtonEntity, UpPictureDefaultIsTheEditorsOwnAndOthersLoadAsNamed)
{
    auto button = zntest::MakeButtonEntity();
    // The id is kept from before the change, so that the old picture can be looked up afterwards
    // and found deleted.
    const std::uint32_t first = button->GetUpImage();
    button->SetImageUp("Default");
    EXPECT_EQ(E::GetImageExists(first), 0);
    // The name is read from the image the sprite really shows, not from what the entity remembers.
    const std::string shown = TakeEngineText(E::GetImageFilename(E::GetSpriteImageID(button->GetEngineId())));
    EXPECT_EQ(shown, EditorPicturePath(kButtonPicture));
    EXPECT_NE(shown.find("GUI/Button.png"), std::string::npos);

    // "default" is a name like any other: it does not load, and the
    // engine's failure (contained) leaves the button without a picture.
    const std::uint32_t second = button->GetUpImage();
    button->SetImageUp("default");
    // The name is kept even though its picture did not load, so GetImageUp does not tell whether
    // there is a picture.
    EXPECT_EQ(button->GetImageUp(), "default");
    EXPECT_EQ(E::GetImageExists(second), 0);
    // Image 0 means the sprite has none. The previous picture was deleted even though no new one
    // took its place.
    EXPECT_EQ(E::GetSpriteImageID(button->GetEngineId()), 0u);
    EXPECT_FALSE(errors.empty());
}

TEST_F(ButtonEntity, AlwaysCountsAsVisibleButHidesBothObjects)
{
    auto button = zntest::MakeButtonEntity();
    button->SetVisible(false, true);
    // IsVisible stays true while both objects are hidden, so the real state has to be asked of the
    // engine.
    EXPECT_TRUE(button->IsVisible());
    EXPECT_EQ(E::GetSpriteVisible(button->GetEngineId()), 0);
    EXPECT_EQ(E::GetTextVisible(button->GetCaptionText()), 0);
}

TEST_F(ButtonEntity, ACloneHasItsOwnSpriteCaptionAndPicture)
{
    auto source = zntest::MakeButtonEntity();
    source->SetSize(120, 60);
    source->SetText("Play");
    source->SetImageDown("down.png");
    source->SetColour(200, 100, 50, 250);
    source->SetGotoScene(4);
    std::unique_ptr<cEntity> cloned(source->Clone(0, 15, 25));
    auto* clone = dynamic_cast<cEntityVirtualButton*>(cloned.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetName(), "virtual button 0");
    // Sprite, caption and picture each need an id of their own: with a shared one, a change to
    // either button would show on the other.
    EXPECT_NE(clone->GetEngineId(), source->GetEngineId());
    EXPECT_NE(clone->GetCaptionText(), source->GetCaptionText());
    EXPECT_NE(clone->GetUpImage(), source->GetUpImage());
    EXPECT_EQ(clone->GetX(), 15);
    EXPECT_EQ(clone->GetWidth(), 120);
    EXPECT_EQ(clone->GetText(), "Play");
    EXPECT_EQ(clone->GetImageDown(), "down.png");
    EXPECT_EQ(clone->GetRed(), 200);
    EXPECT_EQ(clone->GetGotoScene(), 4);
    // Sprite and caption are both put at depth 1, read from the engine here.
    EXPECT_EQ(E::GetSpriteDepth(clone->GetEngineId()), 1);
    EXPECT_EQ(E::GetTextDepth(clone->GetCaptionText()), 1);
    EXPECT_TRUE(errors.empty());
}

} // namespace
