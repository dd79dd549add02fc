/*
 * Puts the editor's main window, a headless engine and a generated project into a known state
 * before each media test, and supplies the helpers the tests use on them. SetUp swaps in the
 * recording log, starts the engine, points the tree at the project folder and makes a scene
 * current, in that order. The writers then put images on disk, which a test brings into the tree
 * by a rescan and finds again by label. The static switches, callbacks and project settings
 * outlive a single test, so SetUp sets them afresh and TearDown puts several of them back.
 */
#include "tests/editor/gui/media/MediaFixture.h"

#include "editor/scene/GLCanvas.h"

#include "editor/media/MediaFont.h"
#include "editor/project/ProjectFile.h"
#include "editor/project/ProjectSettings.h"
#include "editor/scene/SceneManager.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageFiles.h"
#include "tests/editor/EditorFiles.h"
#include "tests/support/PrivateEnvironment.h"

namespace fs = std::filesystem;

namespace zntest {

// Static because the engine takes its error callback as a plain function: the lambda in SetUp
// captures nothing and so cannot reach a fixture object.
std::vector<std::string> MediaTreeTest::engineErrors;

bool RecordingLog::Logged(wxLogLevel level, const wxString& text) const
{
    // Level and text must both match exactly; a record that merely contains the text does not
    // count.
    for (const Record& record : records)
        if (record.level == level && record.text == text)
            return true;
    return false;
}

void RecordingLog::DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo& info)
{
    // The source file and function may be null in the record info, and a std::string must not be
    // built from null, so they become empty. The base class is not called, which keeps the message
    // from being shown.
    records.push_back({level, message, info.filename ? info.filename : "", info.func ? info.func : ""});
}

void MediaTreeTest::SetUp()
{
    // The engine runs on a headless host of its own here: the scene canvas
    // neither starts it nor ticks.
    ZNTGLCanvas::SetStartsEngine(false);
    // The switch above has to be off before this call, as the window and its canvas exist once it
    // returns.
    MainWindowTest::SetUp();
    if (ZNTGLCanvas* canvas = frame()->GetCanvas())
        canvas->HoldFrames(true);
    // Installed once the window is up, so records start here. The replaced target is kept for
    // TearDown, which puts it back.
    log = new RecordingLog;
    previousLog = wxLog::SetActiveTarget(log);

    engineErrors.clear();
    // Set before the engine starts, so that errors during its start are collected too; warnings
    // are dropped.
    EngineCommands::SetErrorCallback([](const char* text) { engineErrors.emplace_back(text); });
    EngineCommands::SetWarningCallback([](const char*) {});
    // The engine gets the host's address and swap callback below, so the host must exist first. A
    // failed ASSERT ends SetUp and skips the test body, but TearDown still runs.
    host = std::make_unique<EglHost>(320, 240);
    ASSERT_TRUE(host->ok()) << host->error();
    ASSERT_TRUE(EngineCommands::InitForExternalHost(nullptr, 320, 240, &EglHost::swapCallback, host.get()));
    EngineCommands::SetVirtualResolution(320, 240);

    project = fs::path(TestRoot()) / "game";
    fs::create_directories(project / "media");
    GetProjectFile().SetProjectFilePath((project / "game.znte").string());
    tree()->SetProjectFolder(wxString::FromUTF8(project.string()), "untitled folder");
    // The font list and its flag are globals, so what an earlier test left there is dropped.
    MediaFontList.clear();
    FontListChanged = false;

    ProjectSettings::width = ProjectSettings::baseWidth = 320;
    ProjectSettings::height = ProjectSettings::baseHeight = 240;
    cSceneManager& manager = GetSceneManager();
    manager.SetShownResolution(320, 240);
    manager.SetupEngineScene();
    manager.SetBaseResolutionFlag(true);
    manager.AddScene();
    // Sprites made by the tests go into the current scene, so one has to be selected here.
    manager.SetCurrentScene(0);
    // Cleared a second time: a test that expects no engine errors then sees just those raised
    // after the setup.
    engineErrors.clear();
}

void MediaTreeTest::TearDown()
{
    // Tests install lambdas that capture their own locals by reference. The hooks are static, so
    // they would dangle after the test if left in place.
    cMediaList::SetDragRunner(nullptr);
    cMediaList::SetSpriteSheetWriter(nullptr);
    MainWindowTest::TearDown();
    ZNTGLCanvas::SetStartsEngine(true);
    // SetActiveTarget returns the target it replaces, here the recording log, which is what gets
    // deleted. This comes after the window is torn down, so messages from that are still recorded;
    // `log` must not be used afterwards.
    delete wxLog::SetActiveTarget(previousLog);
}

namespace {

std::vector<unsigned char> Pixels(int width, int height, Colour colour)
{
    // Four bytes a pixel in the order red, green, blue, alpha, so 8 by 8 pixels give 256 bytes.
    std::vector<unsigned char> pixels;
    for (int i = 0; i < width * height; ++i)
        pixels.insert(pixels.end(), {colour.r, colour.g, colour.b, colour.a});
    return pixels;
}

}  // namespace

std::string MediaTreeTest::WritePng(const std::string& name, int width, int height, Colour colour)
{
    const fs::path path = Media() / name;
    // The name may hold sub-folders: "levels/deep/two.png" makes both folders first.
    fs::create_directories(path.parent_path());
    const std::vector<unsigned char> pixels = Pixels(width, height, colour);
    EXPECT_TRUE(EncodePNGFile(path.string().c_str(), uint32_t(width), uint32_t(height), pixels.data())) << name;
    return path.string();
}

// Like WritePng, but JPEG is lossy and has no alpha, so pixels read back may differ a little from
// the colour given.
std::string MediaTreeTest::WriteJpg(const std::string& name, int width, int height, Colour colour)
{
    const fs::path path = Media() / name;
    fs::create_directories(path.parent_path());
    const std::vector<unsigned char> pixels = Pixels(width, height, colour);
    EXPECT_TRUE(EncodeJPEGFile(path.string().c_str(), 95, pixels.data(), uint32_t(width), uint32_t(height))) << name;
    return path.string();
}

std::string MediaTreeTest::WriteAtlas(const std::string& name, const std::string& extension, int cell,
                                      const std::vector<std::pair<std::string, Colour>>& cells)
{
    const int width = cell * int(cells.size());
    std::vector<unsigned char> pixels;
    for (int y = 0; y < cell; ++y)
        for (int x = 0; x < width; ++x) {
            // Dividing x by the cell size picks the cell: with cells of 8, x from 0 to 7 is the
            // first and 8 to 15 the second.
            const Colour c = cells[size_t(x / cell)].second;
            pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        }
    const fs::path path = Media() / (name + extension);
    fs::create_directories(path.parent_path());
    EXPECT_TRUE(EncodePNGFile(path.string().c_str(), uint32_t(width), uint32_t(cell), pixels.data()));
    std::string description;
    for (size_t i = 0; i < cells.size(); ++i)
        description += cells[i].first + ":" + std::to_string(int(i) * cell) + ":0:" + std::to_string(cell) + ":" +
                       std::to_string(cell) + "\n";
    // One line for each cell, as name:x:y:width:height. The second of two cells of 8 named "1.png"
    // gives "1.png:8:0:8:8". The file is named without the image's extension, so "sheet" with
    // ".png" gets "sheet subimages.txt".
    WriteFile(Media() / (name + " subimages.txt"), description);
    return path.string();
}

wxTreeItemId MediaTreeTest::Item(const wxString& labels) const
{
    cMediaList* list = const_cast<MediaTreeTest*>(this)->tree();
    wxTreeItemId item = list->GetRootItem();
    // Goes down one level for each label and takes the first child that matches, so of two equal
    // labels the later one is not reachable. The '\0' turns off wxSplit's escape character. A
    // missing label gives an invalid item.
    for (const wxString& label : wxSplit(labels, '/', '\0')) {
        wxTreeItemIdValue cookie;
        wxTreeItemId child = list->GetFirstChild(item, cookie);
        while (child.IsOk() && list->GetItemText(child) != label)
            child = list->GetNextChild(item, cookie);
        if (!child.IsOk())
            return child;
        item = child;
    }
    return item;
}

std::vector<wxString> MediaTreeTest::Children(const wxTreeItemId& parent) const
{
    cMediaList* list = const_cast<MediaTreeTest*>(this)->tree();
    std::vector<wxString> labels;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = list->GetFirstChild(parent, cookie); child.IsOk(); child = list->GetNextChild(parent, cookie))
        labels.push_back(list->GetItemText(child));
    return labels;
}

cFileInfo* MediaTreeTest::Info(const wxTreeItemId& item) const
{
    if (!item.IsOk())
        return nullptr;
    // Null as well when the item carries no data or data of another type, so callers that
    // dereference the result rely on the item being a scanned one.
    return dynamic_cast<cFileInfo*>(const_cast<MediaTreeTest*>(this)->tree()->GetItemData(item));
}

Colour PixelOf(const wxBitmap& bitmap, int x, int y)
{
    const wxImage image = bitmap.ConvertToImage();
    // An image without an alpha channel counts as opaque.
    const unsigned char alpha = image.HasAlpha() ? image.GetAlpha(x, y) : 255;
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y), alpha};
}

}  // namespace zntest
