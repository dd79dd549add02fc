// What each entity page looks like in the "Properties" pane with a real
// entity selected: shots written to the test artifacts, and a few facts
// read from the pixels.

#include <gtest/gtest.h>

#include <filesystem>

#include "editor/properties/PageValues.h"
#include "editor/scene/EntityEditBox.h"
#include "editor/scene/EntityParticles.h"
#include "editor/scene/EntitySprite.h"
#include "editor/scene/EntityText.h"
#include "editor/scene/EntityVirtualButton.h"
#include "engine/core/EngineCommands.h"
#include "tests/editor/gui/properties/PagesFixture.h"
#include "tests/support/gui/ScreenCapture.h"

namespace {

using E = EngineCommands;
using zntest::ScreenImage;
using zntest::ScreenRect;

// Shoot() captures the whole display, and Pane() then narrows the pixel counts to the inspector,
// so colours elsewhere on the screen do not count.
class PagesScreenTest : public zntest::PagesTest {
protected:
    // Screen coordinates, to match a capture of the display and not of the window.
    ScreenRect Pane()
    {
        const wxPoint at = inspector()->GetScreenPosition();
        const wxSize size = inspector()->GetSize();
        return ScreenRect{at.x, at.y, size.x, size.y};
    }

    ScreenImage Shoot(cEntity* entity, const std::string& file)
    {
        Show(entity);
        // The capture sees whatever is on top, so the window is raised and events are pumped to
        // let it paint first.
        frame()->Raise();
        zntest::Pump(300);
        const ScreenImage screen = ScreenImage::Capture(zntest::DisplayName());
        std::filesystem::create_directories(ZNT_ARTIFACT_DIR);
        EXPECT_TRUE(screen.WritePng(std::string(ZNT_ARTIFACT_DIR) + "/" + file));
        return screen;
    }
};

TEST_F(PagesScreenTest, ShotsOfTheFivePages)
{
    cEntitySprite* sprite = MakeSprite("ship.png", 64, 32, 10, 10);
    // The colour is set on the engine's sprite, by its id, and is expected to turn up in the
    // page's "Colour" property.
    E::SetSpriteColor(sprite->GetEngineId(), 255, 0, 0, 200);
    sprite->SetName("ship");
    auto* text = manager().CreateTextEntity(100, 20, "Hello");
    E::SetTextColor(text->GetEngineId(), 0, 0, 255, 255);
    auto* box = manager().CreateEditBoxEntity(20, 120, "name");
    auto* button = manager().CreateVirtualButtonEntity(200, 100, "");
    button->SetGotoScene(2);
    auto* particles = manager().CreateParticlesEntity(250, 200, "");
    particles->AddColourKey(0, 255, 255, 255, 255);
    particles->AddColourKey(1, 255, 0, 0, 0);

    ScreenImage screen = Shoot(sprite, "inspector-sprites-page.png");
    // An empty capture ends the test here, since the counts after it would say nothing about the
    // page.
    ASSERT_FALSE(screen.empty());
    EXPECT_GT(screen.CountDark(Pane(), 90), 500) << "labels and values in the pane";
    EXPECT_GT(screen.CountColour(Pane(), zntest::Rgb8{255, 0, 0}, 10), 20) << "the sprite's red in \"Colour\"";

    screen = Shoot(text, "inspector-text-page.png");
    EXPECT_GT(screen.CountColour(Pane(), zntest::Rgb8{0, 0, 255}, 10), 20) << "the text's blue in \"Colour\"";
    screen = Shoot(box, "inspector-edit-box-page.png");
    // No colour was set on the box, so this grey is the one a new edit box comes with.
    EXPECT_GT(screen.CountColour(Pane(), zntest::Rgb8{100, 100, 100}, 4), 20) << "the box's grey background";
    screen = Shoot(button, "inspector-virtual-button-page.png");
    // This page and the next are checked only for enough dark pixels, the sign that labels and
    // values were drawn.
    EXPECT_GT(screen.CountDark(Pane(), 90), 500);
    screen = Shoot(particles, "inspector-particles-page.png");
    EXPECT_GT(screen.CountDark(Pane(), 90), 500);
    EXPECT_EQ(inspector()->GetCurrentPageName(), "Particles");
}

}  // namespace
