// What the media tree looks like: shots written to the test artifacts, and
// the icons' colours read back from the screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/project/ProjectFile.h"
#include "editor/properties/ImageChooserDialog.h"
#include "tests/editor/EditorFiles.h"
#include "tests/editor/gui/media/MediaFixture.h"
#include "tests/support/gui/ScreenCapture.h"

namespace fs = std::filesystem;

namespace {

using zntest::Colour;
using zntest::Rgb8;
using zntest::ScreenImage;
using zntest::ScreenRect;

ScreenRect OnScreen(wxWindow* window)
{
    const wxPoint at = window->GetScreenPosition();
    const wxSize size = window->GetSize();
    return ScreenRect{at.x, at.y, size.x, size.y};
}

ScreenImage Shoot(const std::string& name)
{
    const ScreenImage screen = ScreenImage::Capture(zntest::DisplayName());
    fs::create_directories(ZNT_ARTIFACT_DIR);
    EXPECT_TRUE(screen.WritePng(std::string(ZNT_ARTIFACT_DIR) + "/" + name));
    return screen;
}

class MediaScreen : public zntest::MediaTreeTest {
protected:
    void Fill()
    {
        WritePng("ship.png", 64, 32, Colour{220, 30, 30, 255});
        WriteJpg("sky.jpg", 40, 80, Colour{40, 90, 230, 255});
        WritePng("levels/grass.png", 32, 32, Colour{30, 200, 60, 255});
        WriteAtlas("walk", ".png", 16, {{"0.png", Colour{250, 200, 0, 255}}, {"1.png", Colour{250, 120, 0, 255}}});
        zntest::WriteFile(Media() / "notes.txt", "text");
        fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", Media() / "Title.ttf");
        tree()->RefreshMediaTree();
        tree()->Expand(Item("levels"));
        tree()->Expand(Item("walk"));
        frame()->Raise();
        zntest::Pump(300);
    }
};

TEST_F(MediaScreen, ShotOfTheMediaTreeInColourAndGrey)
{
    Fill();
    ScreenImage screen = Shoot("media-tree.png");
    ASSERT_FALSE(screen.empty());
    const ScreenRect area = OnScreen(tree());
    // The landscape ship fills a band of its icon; the portrait sky the
    // whole icon: 44 x 44 pixels inside the frame.
    EXPECT_GT(screen.CountColour(area, Rgb8{220, 30, 30}, 6), 44 * 18);
    EXPECT_GT(screen.CountColour(area, Rgb8{40, 90, 230}, 12), 44 * 40);
    EXPECT_GT(screen.CountColour(area, Rgb8{30, 200, 60}, 6), 44 * 40);
    EXPECT_GT(screen.CountColour(area, Rgb8{250, 200, 0}, 6), 44 * 40);
    EXPECT_GT(screen.CountColour(area, Rgb8{250, 120, 0}, 6), 44 * 40);
    EXPECT_GT(screen.CountDark(area, 90), 200) << "no labels";

    tree()->SetBaseResolutionMode(false);
    zntest::Pump(300);
    screen = Shoot("media-tree-grey.png");
    EXPECT_EQ(screen.CountColour(area, Rgb8{220, 30, 30}, 6), 0);
    // The ship's red in grey: 0.297 x 220 + 0.589 x 30 + 0.114 x 30.
    EXPECT_GT(screen.CountColour(area, Rgb8{86, 86, 86}, 2), 44 * 18);
}

TEST_F(MediaScreen, ShotOfTheImageChoosersTree)
{
    Fill();
    auto* chooser = new cImageChooserDialog("Select an image", tree());
    chooser->GetMediaTree()->ExpandAll();
    chooser->Show();
    zntest::Pump(300);
    const ScreenImage screen = Shoot("media-image-chooser.png");
    const ScreenRect area = OnScreen(chooser->GetMediaTree());
    // The main tree's 48-pixel icons, shown in the chooser's tree, frames
    // of the sheet included.
    EXPECT_GT(screen.CountColour(area, Rgb8{30, 200, 60}, 6), 44 * 40);
    EXPECT_GT(screen.CountColour(area, Rgb8{250, 120, 0}, 6), 44 * 40);
    EXPECT_GT(screen.CountColour(area, Rgb8{220, 30, 30}, 6), 44 * 18);
    chooser->Destroy();
}

}  // namespace
