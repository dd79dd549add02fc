#pragma once
// The main window with its canvas's engine started, the editor's scene
// manager as the canvas sees it, and frames read back from the canvas
// before they are swapped.

#include <cstdint>
#include <vector>

#include "editor/SceneManagerSeam.h"
#include "editor/scene/GLCanvas.h"
#include "tests/editor/gui/GuiTestSupport.h"

class cSceneManager;

namespace zntest {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

// One frame of the canvas, rows from the top.
struct CanvasFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Rgba At(int x, int y) const;
};

bool Near(const Rgba& pixel, int r, int g, int b, int tolerance = 2);

class SceneViewTest : public MainWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The project's base resolution, one scene of that colour shown at the
    // base, and the resolution choice filled for the orientation.
    void OpenScene(float baseWidth, float baseHeight, int red, int green, int blue,
                   const char* orientation = "Both");
    // An entity of the current scene at (x, y) with that size: a sprite
    // showing a picture of one colour, or an entity of another kind.
    cEntity* AddBox(float x, float y, float width, float height, int red, int green, int blue, int kind = 0);
    // The current scene's entities in creation order.
    std::vector<cEntity*> CurrentEntities();
    // The editor's scene manager itself.
    cSceneManager& model();
    // Selects the shown resolution of that size through the toolbar choice.
    void ChooseResolution(int width, int height);
    // Draws one frame through the canvas's paint work and returns what it
    // drew, read before the swap.
    CanvasFrame Draw();
    // The canvas pixel where the engine puts a world point.
    int CanvasX(float worldX);
    int CanvasY(float worldY);
    // Makes the canvas's context current for direct engine calls.
    void UseCanvas();

    ZNTGLCanvas* canvas = nullptr;
    cSceneManagerSeam* scene = nullptr;
};

}  // namespace zntest
