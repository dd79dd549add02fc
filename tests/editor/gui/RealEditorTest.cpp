// The real `scenewright` executable, started through the launcher that
// `make run` uses, on the test's private display: its main window is found,
// a screenshot of the screen is kept in the build tree, and the menus,
// toolbars and dock panes are checked by pixel regions where the main
// window puts them. It is closed by the quit path: the welcome dialog's Quit.

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "tests/editor/gui/GuiTestSupport.h"
#include "tests/support/PrivateEnvironment.h"
#include "tests/support/gui/ScreenCapture.h"
#include "tools/gui-pictures/SignatureColours.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using zntest::Rgb8;
using zntest::ScreenImage;
using zntest::ScreenRect;

Rgb8 ToRgb(gui_pictures::Rgb c)
{
    return Rgb8{c.r, c.g, c.b};
}

// A top-level window of the display by its title, with its place on screen.
std::optional<ScreenRect> FindWindow(Display* display, Window window, const std::string& title)
{
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        const bool match = title == name;
        XFree(name);
        XWindowAttributes attributes;
        if (match && XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable) {
            int x = 0, y = 0;
            Window child;
            XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
            return ScreenRect{x, y, attributes.width, attributes.height};
        }
    }
    Window root, parent;
    Window* children = nullptr;
    unsigned count = 0;
    std::optional<ScreenRect> found;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; ++i)
            found = FindWindow(display, children[i], title);
        if (children)
            XFree(children);
    }
    return found;
}

std::optional<ScreenRect> WaitForWindow(Display* display, const std::string& title, std::chrono::seconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (auto place = FindWindow(display, DefaultRootWindow(display), title))
            return place;
        std::this_thread::sleep_for(100ms);
    }
    return std::nullopt;
}

class EditorProcess {
public:
    // With a project, the editor is started with "--project <project>".
    explicit EditorProcess(const fs::path& workFolder, const std::string& project = std::string())
    {
        m_pid = fork();
        if (m_pid == 0) {
            // A desktop launch: the working folder is not the build's.
            if (chdir(workFolder.c_str()) != 0)
                _exit(126);
            if (project.empty())
                execl(ZNT_RUN_EDITOR, ZNT_RUN_EDITOR, ZNT_BUILD_DIR, static_cast<char*>(nullptr));
            else
                execl(ZNT_RUN_EDITOR, ZNT_RUN_EDITOR, ZNT_BUILD_DIR, "--project", project.c_str(),
                      static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~EditorProcess()
    {
        if (m_pid > 0 && !m_finished) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    // The exit status, or -1 when it has not ended within the limit.
    int WaitForExit(std::chrono::seconds limit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_finished = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(50ms);
        }
        return -1;
    }
    bool Running() { return !m_finished && waitpid(m_pid, nullptr, WNOHANG) == 0; }

private:
    pid_t m_pid = -1;
    bool m_finished = false;
};

void ClickAt(Display* display, int x, int y)
{
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XFlush(display);
    std::this_thread::sleep_for(100ms);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XFlush(display);
    std::this_thread::sleep_for(50ms);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}

TEST(RealEditor, OpensItsMainWindowWithEveryPartInPlaceAndQuits)
{
    const fs::path work = fs::path(zntest::TestRoot()) / "home";
    const auto started = std::chrono::steady_clock::now();
    EditorProcess editor(work);
    Display* display = XOpenDisplay(zntest::DisplayName().c_str());
    ASSERT_NE(display, nullptr);

    const auto frame = WaitForWindow(display, "Zintrake Scenewright", 30s);
    ASSERT_TRUE(frame) << "the main window did not appear";
    const auto welcome = WaitForWindow(display, "Welcome to Zintrake Scenewright", 30s);
    ASSERT_TRUE(welcome) << "the welcome dialog did not appear";
    // The splash closes itself after two seconds; the windows get time to
    // paint after the dialog appeared, however slow the machine is today.
    std::this_thread::sleep_until(std::max(started + 3500ms, std::chrono::steady_clock::now() + 1000ms));
    const ScreenImage screen = ScreenImage::Capture(zntest::DisplayName());
    ASSERT_FALSE(screen.empty());
    fs::create_directories(ZNT_ARTIFACT_DIR);
    const std::string shot = std::string(ZNT_ARTIFACT_DIR) + "/editor-main-window.png";
    EXPECT_TRUE(screen.WritePng(shot)) << shot;

    const ScreenRect f = *frame;
    EXPECT_EQ(f.width, 1280);
    EXPECT_EQ(f.height, 720);
    // Centred on the 1600 x 1000 screen.
    EXPECT_NEAR(f.x, (1600 - 1280) / 2, 2);
    EXPECT_NEAR(f.y, (1000 - 720) / 2, 2);

    // Menu bar: the titles' text along the top of the window.
    EXPECT_GT(screen.CountDark(ScreenRect{f.x, f.y, 260, 26}, 90), 40) << "no menu titles";

    // Toolbars, row 1 under the menu bar: the File Toolbar first (the new
    // tool's badge at its left end), the IDE tool last, far to the right.
    const ScreenRect toolRow{f.x, f.y + 24, f.width, 40};
    const ScreenRect newTool = screen.FindColour(toolRow, ToRgb(gui_pictures::kNewToolBadge));
    ASSERT_GT(newTool.width, 0) << "the File Toolbar's new tool is not in the toolbar row";
    EXPECT_LT(newTool.x, f.x + 60);
    const ScreenRect playTool = screen.FindColour(toolRow, ToRgb(gui_pictures::kPlayToolTriangle));
    ASSERT_GT(playTool.width, 0) << "the Resolution1 Toolbar is not in the toolbar row";
    EXPECT_GT(playTool.x, newTool.x + 500);

    // The left pane "Media Manager": its notebook's tabs (with the page
    // picture) at the top of the left column.
    const ScreenRect leftTabs = screen.FindColour(ScreenRect{f.x, f.y + 60, 330, 60}, ToRgb(gui_pictures::kPageTabMark));
    EXPECT_GT(leftTabs.width, 0) << "no Media/Scene tabs in the left pane";
    EXPECT_GT(leftTabs.y, newTool.y + newTool.height) << "the panes lie below the toolbars";

    // The scene notebook fills the centre with its tab "Scene 1" at the bottom.
    const ScreenRect sceneTab =
        screen.FindColour(ScreenRect{f.x + 300, f.y + f.height - 70, f.width - 600, 50}, ToRgb(gui_pictures::kPageTabMark));
    EXPECT_GT(sceneTab.width, 0) << "no scene tab at the bottom of the centre";
    EXPECT_GT(screen.CountColour(ScreenRect{f.x + 340, f.y + 80, 60, 60}, Rgb8{128, 128, 128}), 3000)
        << "the scene page is not in the centre";

    // The "Properties" pane on the right, its caption carrying the pin.
    const ScreenRect pin =
        screen.FindColour(ScreenRect{f.x + f.width - 300, f.y + 55, 300, 40}, ToRgb(gui_pictures::kPinHead));
    EXPECT_GT(pin.width, 0) << "no pinned Properties pane at the right";

    // The welcome dialog over the window's middle, with its pictures.
    const ScreenRect w = *welcome;
    EXPECT_EQ(w.width, 570);
    EXPECT_NEAR(w.x + w.width / 2, f.x + f.width / 2, 2);
    EXPECT_GT(screen.CountColour(w, ToRgb(gui_pictures::kNewProjectPage)), 2000);

    // The status bar's "Ready" at the bottom left.
    EXPECT_GT(screen.CountDark(ScreenRect{f.x, f.y + f.height - 22, 80, 22}, 90), 15) << "no status text";

    // Quit: the dialog's third button, (390, 140) and 150 x 70 inside it.
    ASSERT_TRUE(editor.Running());
    ClickAt(display, w.x + 390 + 75, w.y + 140 + 35);
    EXPECT_EQ(editor.WaitForExit(15s), 0);
    XCloseDisplay(display);

    // The kept screenshot reads back as it was taken.
    const ScreenImage kept = ScreenImage::ReadPng(shot);
    EXPECT_EQ(kept.width(), 1600);
    EXPECT_EQ(kept.height(), 1000);
}

// The example project opened from the command line: no welcome dialog, the
// project's name in the title, and its first scene drawn by the engine in
// the canvas (the sun picture of the example is found on screen).
TEST(RealEditor, OpensTheExampleProjectNamedOnItsCommandLine)
{
    const fs::path work = fs::path(zntest::TestRoot()) / "home";
    fs::create_directories(work);
    const fs::path project = fs::path(zntest::TestRoot()) / "Harbour";
    fs::copy(fs::path(ZNT_EDITOR_BIN_DIR) / "projects" / "Harbour", project, fs::copy_options::recursive);
    EditorProcess editor(work, (project / "Harbour.znte").string());
    Display* display = XOpenDisplay(zntest::DisplayName().c_str());
    ASSERT_NE(display, nullptr);

    const auto frame = WaitForWindow(display, "Zintrake Scenewright - Harbour", 60s);
    ASSERT_TRUE(frame) << "the main window did not appear with the project's name";
    // The canvas draws every 40 ms once the engine has started in it.
    const Rgb8 sun{255, 200, 40};
    ScreenImage screen;
    ScreenRect found{};
    const auto end = std::chrono::steady_clock::now() + 30s;
    do {
        std::this_thread::sleep_for(500ms);
        screen = ScreenImage::Capture(zntest::DisplayName());
        found = screen.FindColour(*frame, sun);
    } while (found.width == 0 && std::chrono::steady_clock::now() < end);
    fs::create_directories(ZNT_ARTIFACT_DIR);
    EXPECT_TRUE(screen.WritePng(std::string(ZNT_ARTIFACT_DIR) + "/editor-example-project.png"));
    EXPECT_GT(found.width, 4) << "the example's sun is not drawn in the canvas";
    EXPECT_FALSE(WaitForWindow(display, "Welcome to Zintrake Scenewright", 1s)) << "no welcome dialog";
    EXPECT_TRUE(editor.Running());
    XCloseDisplay(display);
}

TEST(RealEditor, WithoutADisplayItSaysSoInOneLineAndFails)
{
    const std::string command = std::string("env -u DISPLAY ") + ZNT_EDITOR_BIN_DIR + "/scenewright 2>&1; echo \"status=$?\"";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    pclose(pipe);
    EXPECT_NE(output.find("needs an X11 display"), std::string::npos) << output;
    EXPECT_NE(output.find("xvfb-run -a make run"), std::string::npos) << output;
    EXPECT_NE(output.find("status=1"), std::string::npos) << output;
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 2) << "one line, then the status: " << output;

    // The launcher says the same before it starts anything.
    FILE* launcher = popen((std::string("env -u DISPLAY ") + ZNT_RUN_EDITOR + " 2>&1; echo \"status=$?\"").c_str(), "r");
    ASSERT_NE(launcher, nullptr);
    std::string said;
    while (fgets(buffer, sizeof buffer, launcher))
        said += buffer;
    pclose(launcher);
    EXPECT_NE(said.find("needs an X11 display"), std::string::npos) << said;
    EXPECT_NE(said.find("status=1"), std::string::npos) << said;
}

}  // namespace
