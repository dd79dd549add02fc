#pragma once
// The real main window with its engine started and the example project
// "Harbour" copied to a folder of the test's own, opened through the File
// menu's Open with its file dialog answered.

#include <string>

#include "tests/editor/gui/GuiTestSupport.h"

class cEntity;
class cSceneManager;
class ZNTGLCanvas;

namespace zntest {

class ProjectWindowTest : public MainWindowTest {
protected:
    void SetUp() override;

    // A fresh copy of the example project in the folder `folder` under the
    // test's root; returns the path of its ".znte" file.
    std::string CopyExample(const std::string& folder = "Harbour");
    // File > Open answered with the path (the ".znte" file).
    void OpenThroughMenu(const std::string& path);
    // The example project copied and opened.
    std::string OpenExample();
    // A project of the test's own in `folder` under the test's root: its
    // ".znte" file and the data file with that text; returns the ".znte" path.
    std::string WriteProject(const std::string& folder, const std::string& data);
    // Lets the canvas's timer run frames for about that long.
    void RunFrames(int milliseconds);
    // The open project's data file and its bytes.
    std::string DataFile() const;
    static std::string ReadFile(const std::string& path);
    // A menu or tool command of the main window, as a click sends it.
    void Command(int id);
    // The entity of the current scene with that name, or null.
    cEntity* Named(const std::string& name);
    cSceneManager& model();

    ZNTGLCanvas* canvas = nullptr;
};

}  // namespace zntest
