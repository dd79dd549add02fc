#pragma once
// The real main window with its inspector over the real scene model: the
// engine started on a headless GL host (the scene canvas is not part of
// these tests), the process-wide scene manager set up for editing at a
// 320 x 240 base resolution, and a project folder whose media folder the
// tests fill with small PNG files. Entities are made the way the editor
// makes them, selected, and edited through the grid as the user does.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <wx/propgrid/propgrid.h>

#include "editor/properties/PropertyPage.h"
#include "editor/scene/SceneManager.h"
#include "tests/editor/gui/GuiTestSupport.h"
#include "tests/support/EglHost.h"
#include "tests/support/Pixels.h"

class cEntity;
class cEntitySprite;

namespace zntest {

class PagesTest : public MainWindowTest {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    void SetUp() override;
    void TearDown() override;

    cPropertyPage* inspector() { return frame()->GetPropertyPage(); }
    wxPropertyGrid* grid() { return inspector()->GetGrid(); }
    static cSceneManager& manager() { return GetSceneManager(); }

    // A PNG of one colour in the media folder; its "raw:" path.
    std::string WritePng(const std::string& name, int width, int height, unsigned char red = 255,
                         unsigned char green = 255, unsigned char blue = 255);
    // A sprite of a new image of that size, at (x, y), in the current scene.
    cEntitySprite* MakeSprite(const std::string& file, int width, int height, float x = 10, float y = 10);

    // Selects the entity as a click on it does, shows its page and loads it.
    void Show(cEntity* entity);
    // The shown page's property of that name.
    wxPGProperty* Prop(const wxString& name);
    // Commits a value as the grid does after an edit: the property is
    // selected (its editor holds the keyboard), then changed.
    void Edit(const wxString& name, const wxVariant& value);
    // Types the text into the property's editor and presses Enter. True when
    // the grid took the text; false when it refused it (its error box is
    // answered).
    bool Type(const wxString& name, const wxString& text);
    // The page refreshed as the canvas's timer refreshes it.
    void Refresh();
    // One frame of the scene drawn and read back.
    PixelReadback RenderAndRead();

    // Edits in another resolution than the base: the project's resolutions
    // are the base, 640 x 480 and 800 x 600.
    void ShowResolution(float width, float height);

    // The project written with the project writer and opened again from the
    // file; the entities are the scene's new ones, in the same order.
    void SaveAndReopen();
    cEntity* EntityAt(size_t index) const;

    std::filesystem::path project;
    std::vector<LayoutResolution> resolutions;
    std::unique_ptr<EglHost> host;
};

}  // namespace zntest
