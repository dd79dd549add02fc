// The editor's main road as a user drives it, in the real main window with
// the canvas's own engine: open the example, click a sprite, drag it with
// the real mouse, undo and redo with the keys, switch scene, add a text,
// save, close the window, open the project again in a new one.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <wx/choice.h>
#include <wx/uiaction.h>

#include "editor/App.h"
#include "editor/CommandIds.h"
#include "editor/EditorState.h"
#include "editor/scene/Entity.h"
#include "editor/scene/GLCanvas.h"
#include "editor/scene/SceneManager.h"
#include "tests/editor/gui/ProjectWindowFixture.h"

namespace {

using zntest::Pump;
using zntest::ProjectWindowTest;

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The lines of the properties block of the entity with that name; the
// block is taken out of `lines`. Empty when there is none.
std::vector<std::string> TakeBlock(std::vector<std::string>& lines, const std::string& name)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] != "\t\t<name>" + name + "</name>")
            continue;
        size_t first = i, last = i;
        while (first > 0 && lines[first] != "\t<properties>")
            --first;
        while (last < lines.size() && lines[last] != "\t</properties>")
            ++last;
        std::vector<std::string> block(lines.begin() + long(first), lines.begin() + long(std::min(last + 1, lines.size())));
        lines.erase(lines.begin() + long(first), lines.begin() + long(std::min(last + 1, lines.size())));
        return block;
    }
    return {};
}

// The name of the entity whose block holds line `index`.
std::string OwnerOf(const std::vector<std::string>& lines, size_t index)
{
    for (size_t i = index + 1; i-- > 0;) {
        if (lines[i].rfind("\t\t<name>", 0) == 0)
            return lines[i];
        if (lines[i] == "\t<properties>")
            break;
    }
    for (size_t i = index; i < lines.size() && lines[i] != "\t</properties>"; ++i)
        if (lines[i].rfind("\t\t<name>", 0) == 0)
            return lines[i];
    return std::string();
}

class EndToEndTest : public ProjectWindowTest {
protected:
    // A canvas point over the middle of the entity, from the canvas's own
    // mapping of its pixels to scene coordinates.
    bool PointOver(cEntity& entity, wxPoint& point)
    {
        const wxSize size = canvas->GetClientSize();
        long sumX = 0, sumY = 0, count = 0;
        for (int y = 0; y < size.y; y += 2)
            for (int x = 0; x < size.x; x += 2)
                if (entity.HitTest(float(canvas->ScreenToSceneX(x)), float(canvas->ScreenToSceneY(y)))) {
                    sumX += x;
                    sumY += y;
                    ++count;
                }
        if (count == 0)
            return false;
        point = wxPoint(int(sumX / count), int(sumY / count));
        return true;
    }

    void MoveTo(wxUIActionSimulator& sim, wxPoint canvasPoint)
    {
        sim.MouseMove(canvas->ClientToScreen(canvasPoint));
        RunFrames(60);
    }

    // A key combination held over a few editor frames, as a user presses it.
    void Shortcut(wxUIActionSimulator& sim, int key)
    {
        sim.KeyDown(WXK_CONTROL);
        RunFrames(60);
        sim.KeyDown(key);
        RunFrames(160);
        sim.KeyUp(key);
        RunFrames(60);
        sim.KeyUp(WXK_CONTROL);
        RunFrames(100);
    }
};

TEST_F(EndToEndTest, OpenEditSaveCloseAndReopenKeepsEveryChangeAndOnlyThose)
{
    const std::string path = OpenExample();
    const std::string original = ReadFile(DataFile());
    frame()->Raise();
    RunFrames(200);

    cEntity* sun = Named("sun");
    ASSERT_NE(sun, nullptr);
    const float startX = sun->GetX();
    const float startY = sun->GetY();
    wxPoint grab;
    ASSERT_TRUE(PointOver(*sun, grab)) << "the sun is not on the canvas";

    // Click: the sun becomes the selection.
    wxUIActionSimulator sim;
    MoveTo(sim, grab);
    sim.MouseDown();
    RunFrames(160);
    EXPECT_EQ(model().GetSelectedEntity(), sun);
    EXPECT_TRUE(keysToEngine);

    // Drag it by the real mouse, a few pixels at a time.
    const wxPoint by(-90, 120);
    for (int step = 1; step <= 6; ++step)
        MoveTo(sim, grab + wxPoint(by.x * step / 6, by.y * step / 6));
    sim.MouseUp();
    RunFrames(160);
    const float movedX = sun->GetX();
    const float movedY = sun->GetY();
    EXPECT_LT(movedX, startX - 40) << "the drag did not move the sun left";
    EXPECT_GT(movedY, startY + 60) << "the drag did not move the sun down";
    EXPECT_TRUE(EditorState::projectChanged);

    // Ctrl+Z puts it back, Ctrl+R moves it again.
    canvas->SetFocus();
    Shortcut(sim, 'Z');
    EXPECT_FLOAT_EQ(sun->GetX(), startX);
    EXPECT_FLOAT_EQ(sun->GetY(), startY);
    Shortcut(sim, 'R');
    EXPECT_FLOAT_EQ(sun->GetX(), movedX);
    EXPECT_FLOAT_EQ(sun->GetY(), movedY);

    // Scene 2, a new text at the centre, saved.
    wxChoice* scenes = frame()->GetSceneChoice();
    scenes->SetSelection(1);
    wxCommandEvent choice(wxEVT_CHOICE, CommandIds::kToolbarChoice);
    choice.SetInt(1);
    choice.SetEventObject(scenes);
    scenes->GetEventHandler()->ProcessEvent(choice);
    ASSERT_EQ(model().GetCurrentSceneIndex(), 1);
    const size_t sceneTwo = model().GetScene(1)->entities.size();
    Command(CommandIds::kCreateText);
    ASSERT_EQ(model().GetScene(1)->entities.size(), sceneTwo + 1);
    const std::string textName = model().GetScene(1)->entities.back()->GetName();
    Command(wxID_SAVE);
    EXPECT_FALSE(EditorState::projectChanged);

    // Closing asks nothing now; the window goes.
    frame()->Close();
    Pump(100);
    ASSERT_FALSE(frame()) << "the main window did not close";

    // A new main window opens the project again.
    m_frame = GetEditorApp()->CreateMainWindow();
    Pump(50);
    canvas = frame()->GetCanvas();
    ASSERT_NE(canvas, nullptr);
    for (int i = 0; i < 400 && !canvas->IsEngineRunning(); ++i)
        Pump(5);
    ASSERT_TRUE(canvas->IsEngineRunning());
    OpenThroughMenu(path);
    ASSERT_EQ(frame()->GetTitle(), "Zintrake Scenewright - Harbour");

    sun = Named("sun");
    ASSERT_NE(sun, nullptr);
    EXPECT_NEAR(sun->GetX(), movedX, 0.01f);
    EXPECT_NEAR(sun->GetY(), movedY, 0.01f);
    ASSERT_EQ(model().GetScene(1)->entities.size(), sceneTwo + 1);
    cEntity* text = model().GetScene(1)->entities.back().get();
    EXPECT_EQ(text->GetName(), textName);
    EXPECT_EQ(text->GetKindName(), "Text");
    EXPECT_NEAR(text->GetX(), 320.0f, 0.5f);
    EXPECT_NEAR(text->GetY(), 480.0f, 0.5f);

    // The data file: the original with the sun's position and the new
    // text's block, nothing else.
    std::vector<std::string> saved = Lines(ReadFile(DataFile()));
    const std::vector<std::string> before = Lines(original);
    const std::vector<std::string> block = TakeBlock(saved, textName);
    ASSERT_FALSE(block.empty());
    EXPECT_NE(std::find(block.begin(), block.end(), "\t\t<scene>1</scene>"), block.end());
    EXPECT_NE(std::find(block.begin(), block.end(), "\t\t<type>text</type>"), block.end());
    ASSERT_EQ(saved.size(), before.size());
    std::vector<std::string> changed;
    for (size_t i = 0; i < before.size(); ++i)
        if (saved[i] != before[i]) {
            EXPECT_EQ(OwnerOf(before, i), "\t\t<name>sun</name>") << before[i] << " -> " << saved[i];
            changed.push_back(saved[i].substr(0, saved[i].find('>') + 1));
        }
    EXPECT_EQ(changed, (std::vector<std::string>{"\t\t<x>", "\t\t<y>"}));
}

}  // namespace
