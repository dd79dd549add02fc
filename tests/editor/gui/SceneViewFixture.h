#pragma once
// The main window with its canvas's engine started, the scene model that
// stands in for the scene manager, and frames read back from the canvas
// before they are swapped.

#include <cstdint>
#include <vector>

#include "editor/SceneStandIn.h"
#include "editor/scene/GLCanvas.h"
#include "tests/editor/gui/GuiTestSupport.h"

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
    // A sprite of one colour, made an entity of the current scene.
    cEntity* AddBox(float x, float y, float width, float height, int red, int green, int blue, int kind = 0);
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
    cSceneStandIn* scene = nullptr;
};

}  // namespace zntest
