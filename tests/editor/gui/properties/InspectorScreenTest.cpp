// What the inspector and its two dialogs look like on the screen: shots
// written to the test artifacts, and a few facts read from the pixels.

#include <gtest/gtest.h>

#include <filesystem>

#include "editor/media/MediaList.h"
#include "editor/project/ProjectFile.h"
#include "editor/properties/ImageChooserDialog.h"
#include "editor/properties/ParticlesDialog.h"
#include "tests/editor/EditorFiles.h"
#include "tests/editor/gui/properties/InspectorFixture.h"
#include "tests/support/PrivateEnvironment.h"
#include "tests/support/gui/ScreenCapture.h"

namespace fs = std::filesystem;

namespace {

using zntest::InspectorTest;
using zntest::Pump;
using zntest::ScreenImage;
using zntest::ScreenRect;

// The window's outer rectangle in screen coordinates, which fits the shots because Shoot captures
// the whole display.
ScreenRect OnScreen(wxWindow* window)
{
    const wxPoint at = window->GetScreenPosition();
    const wxSize size = window->GetSize();
    return ScreenRect{at.x, at.y, size.x, size.y};
}

// Captures the display, writes it under the artifact directory and returns the pixels. A failed
// write is reported without ending the test, so the caller's pixel checks still run.
ScreenImage Shoot(const std::string& name)
{
    const ScreenImage screen = ScreenImage::Capture(zntest::DisplayName());
    fs::create_directories(ZNT_ARTIFACT_DIR);
    EXPECT_TRUE(screen.WritePng(std::string(ZNT_ARTIFACT_DIR) + "/" + name));
    return screen;
}

TEST_F(InspectorTest, ShotOfALargePageInThePropertiesPane)
{
    zntest::PageLog log;
    PropertyPageInfo* page = zntest::AddTestPage(inspector(), "Sprites", zntest::LargePageProperties(), &log);
    inspector()->SelectPageByName("Sprites");
    for (wxPGProperty* property : page->properties)
        sprite.values[property->GetName()] = zntest::SampleValue(property, 3);
    sprite.values["Name"] = wxVariant("ship");
    // Replaces the sample colour, which for variant 3 would be 30, 20, 30, with a pure red that
    // can be counted in the shot.
    sprite.values["Colour"] << wxColour(255, 0, 0);
    inspector()->EnableCurrentPage(true);
    // Selected after the refresh, so the shot also shows an open editor with its loaded value.
    grid()->SelectProperty(page->gridPage->GetPropertyByName("Depth"), false);
    Pump(300);
    const ScreenImage screen = Shoot("inspector-large-page.png");
    // An empty capture ends the test here, as the counts below would only repeat that failure.
    ASSERT_FALSE(screen.empty());
    const ScreenRect pane = OnScreen(inspector());
    EXPECT_GT(screen.CountDark(pane, 90), 500) << "no labels or values in the pane";
    // The red of "Colour" in its value cell.
    EXPECT_GT(screen.CountColour(pane, zntest::Rgb8{255, 0, 0}, 10), 20);
}

TEST_F(InspectorTest, ShotOfTheParticleKeysDialogAndTheImageChooser)
{
    zntest::FakeEntity emitter{cSelectedEntity::Kind::kParticles};
    emitter.colourKeys = {{0.0f, 255, 255, 255, 255}, {0.5f, 255, 128, 0, 200}, {1.0f, 64, 0, 0, 0}};
    // Created with new and ended with Destroy, as the toolkit expects of top-level windows; a
    // dialog on the stack would be deleted twice.
    auto* keys = new cParticlesDialog("Colour keys", &emitter);
    keys->Show();
    Pump(300);
    ScreenImage screen = Shoot("particle-keys-dialog.png");
    EXPECT_GT(screen.CountDark(OnScreen(keys), 90), 500);
    keys->Destroy();

    const fs::path project = fs::path(zntest::TestRoot()) / "game";
    zntest::WriteFile(project / "media/fonts/readme.txt", "bytes");
    // This green is the colour counted in the chooser's shot below, so the two must be changed
    // together. The other pictures keep the helper's default colour.
    zntest::WritePicture((project / "media/ship.png").string(), 0, 160, 0);
    for (const char* file : {"enemy.png", "levels/sky.jpg"})
        zntest::WritePicture((project / "media" / file).string());
    GetProjectFile().SetProjectFilePath((project / "game.znte").string());
    cMediaList* main = frame()->GetMediaList();
    main->SetProjectFolder(project.string(), "untitled folder");
    main->RefreshMediaTree();
    auto* chooser = new cImageChooserDialog("Select an image", main);
    // Opens the folders, so that nested entries such as the picture in "levels" can appear in the
    // shot.
    chooser->GetMediaTree()->ExpandAll();
    chooser->Show();
    Pump(300);
    screen = Shoot("image-chooser.png");
    EXPECT_GT(screen.CountColour(OnScreen(chooser), zntest::Rgb8{0, 160, 0}, 4), 500) << "the ship's icon";
    chooser->Destroy();
}

}  // namespace
