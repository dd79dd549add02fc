#include "tests/editor/gui/SceneViewFixture.h"

#include <GL/gl.h>

#include <cstdlib>

#include <wx/choice.h>

#include "editor/EditorState.h"
#include "editor/ResolutionEntry.h"
#include "editor/project/ProjectSettings.h"
#include "engine/core/EngineCommands.h"

namespace zntest {

using E = EngineCommands;

Rgba CanvasFrame::At(int x, int y) const
{
    // A point outside the frame gives -1 in each channel, which no stored byte can be. A frame
    // whose hook did not run has width 0 and answers like this everywhere.
    if (x < 0 || y < 0 || x >= width || y >= height)
        return {-1, -1, -1, -1};
    // Four bytes a pixel: in a frame 320 wide, the point (5, 2) starts at (2 * 320 + 5) * 4 =
    // 2580.
    const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

bool Near(const Rgba& pixel, int r, int g, int b, int tolerance)
{
    // Alpha is not compared, and the tolerance is inclusive: with 2, a channel of 253 matches 255
    // but 252 does not.
    return std::abs(pixel.r - r) <= tolerance && std::abs(pixel.g - g) <= tolerance &&
           std::abs(pixel.b - b) <= tolerance;
}

void SceneViewTest::SetUp()
{
    MainWindowTest::SetUp();
    ASSERT_TRUE(frame());
    canvas = frame()->GetCanvas();
    ASSERT_NE(canvas, nullptr);
    // The engine starts with the first paint, which needs events to be handled, so this pumps up
    // to 400 times and stops as soon as it runs.
    for (int i = 0; i < 400 && !canvas->IsEngineRunning(); ++i)
        Pump(5);
    ASSERT_TRUE(canvas->IsEngineRunning()) << "the first paint did not start the engine";
    scene = dynamic_cast<cSceneStandIn*>(&SceneManager());
    ASSERT_NE(scene, nullptr);
}

void SceneViewTest::TearDown()
{
    // TearDown also runs after a failed SetUp, when canvas may still be null.
    if (canvas && frame())
        canvas->SetPresentHook(nullptr);
    MainWindowTest::TearDown();
}

void SceneViewTest::UseCanvas()
{
    canvas->SetCurrent(*canvas->GetContext());
}

void SceneViewTest::OpenScene(float baseWidth, float baseHeight, int red, int green, int blue,
                              const char* orientation)
{
    UseCanvas();
    ProjectSettings::baseWidth = baseWidth;
    ProjectSettings::baseHeight = baseHeight;
    ProjectSettings::width = baseWidth;
    ProjectSettings::height = baseHeight;
    ProjectSettings::orientation = orientation;
    scene->SetShownResolution(unsigned(baseWidth), unsigned(baseHeight));
    scene->AddScene();
    // Read, changed and written back, so the scene values not named here keep what they had.
    SceneValues values = scene->GetSceneValues(scene->GetCurrentScene());
    values.red = red;
    values.green = green;
    values.blue = blue;
    values.width = unsigned(baseWidth);
    values.height = unsigned(baseHeight);
    scene->SetSceneValues(scene->GetCurrentScene(), values);
    scene->SetCurrentScene(0);
    // The orientation has to be set by now, and the choice filled before a row in it can be
    // selected.
    frame()->RefillResolutionChoice();
    frame()->UpdateResolutionSelect();
}

cEntity* SceneViewTest::AddBox(float x, float y, float width, float height, int red, int green, int blue, int kind)
{
    UseCanvas();
    const std::uint32_t image = E::CreateColorImage(red, green, blue, 255);
    const std::uint32_t sprite = E::CreateSprite(image);
    E::SetSpriteSize(sprite, width, height);
    E::SetSpritePosition(sprite, x, y);
    E::SetSpriteDepth(sprite, 5000);
    return scene->AddSpriteEntity(sprite, kind);
}

void SceneViewTest::ChooseResolution(int width, int height)
{
    wxChoice* choice = frame()->GetResolutionChoice();
    for (size_t i = 0; i < ResolutionChoiceList.size(); ++i) {
        if (ResolutionChoiceList[i].width == width && ResolutionChoiceList[i].height == height) {
            choice->SetSelection(int(i));
            // SetSelection sends no event, so the handler is run by hand, and has finished when
            // ProcessEvent returns.
            wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
            event.SetInt(int(i));
            event.SetString(choice->GetString(unsigned(i)));
            event.SetEventObject(choice);
            choice->GetEventHandler()->ProcessEvent(event);
            return;
        }
    }
    ADD_FAILURE() << "no resolution " << width << " x " << height << " in the choice";
}

CanvasFrame SceneViewTest::Draw()
{
    CanvasFrame frameRead;
    canvas->SetPresentHook([&frameRead, this] {
        const wxSize size = canvas->GetClientSize();
        frameRead.width = size.x;
        frameRead.height = size.y;
        std::vector<std::uint8_t> rows(size_t(size.x) * size_t(size.y) * 4);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        // GL's rows start at the bottom.
        frameRead.rgba.resize(rows.size());
        const size_t stride = size_t(size.x) * 4;
        // For a height of 240, row 0 of the frame is GL's row 239.
        for (int y = 0; y < size.y; ++y)
            std::copy_n(rows.begin() + std::ptrdiff_t(size_t(size.y - 1 - y) * stride), stride,
                        frameRead.rgba.begin() + std::ptrdiff_t(size_t(y) * stride));
    });
    canvas->RenderFrame();
    // The hook holds a reference to the local frameRead, so it must be gone before this returns.
    canvas->SetPresentHook(nullptr);
    return frameRead;
}

int SceneViewTest::CanvasX(float worldX)
{
    return E::VirtualToWindowX(E::WorldToScreenX(worldX));
}

int SceneViewTest::CanvasY(float worldY)
{
    return E::VirtualToWindowY(E::WorldToScreenY(worldY));
}

}  // namespace zntest
