/*
 * Brings up a main window, a headless engine and an empty project for a test, and supplies the
 * steps the tests are written in: make an image or entity, show it, edit it through the grid, draw
 * it, save and reopen. Control runs from a grid edit into the process-wide scene manager and on to
 * the engine, and the tests read results back at each end. SetUp() and TearDown() mirror each
 * other, because the scene manager, the project settings and the canvas switch outlive a single
 * test. Show() has to come before Prop(), Edit() or Type(), which work on the page currently
 * shown.
 */
#include "tests/editor/gui/properties/PagesFixture.h"

#include "editor/scene/GLCanvas.h"

#include <unistd.h>

#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include "editor/EditorState.h"
#include "editor/ProjectRecords.h"
#include "editor/project/ProjectFile.h"
#include "editor/project/ProjectSettings.h"
#include "editor/project/ProjectWriter.h"
#include "editor/scene/Entity.h"
#include "editor/scene/EntitySprite.h"
#include "editor/scene/SceneProblems.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageFiles.h"
#include "tests/support/PrivateEnvironment.h"

namespace zntest {

namespace {

// `user` is the last argument given to InitForExternalHost(), so the type in this cast must stay
// the type of `host`.
void Present(void* user)
{
    static_cast<EglHost*>(user)->swap();
}

}  // namespace

void PagesTest::SetUp()
{
    // The pages edit the scene model these tests build, drawn on a headless
    // host of a known size: the canvas neither starts the engine nor ticks.
    ZNTGLCanvas::SetStartsEngine(false);
    MainWindowTest::SetUp();
    if (ZNTGLCanvas* canvas = frame()->GetCanvas())
        canvas->HoldFrames(true);
    ResetProjectDefaults();
    project = std::filesystem::path(TestRoot()) / "pages";
    std::filesystem::create_directories(project / "media");
    GetProjectFile().SetProjectFilePath((project / "pages.znte").string());

    // The engine runs once per process: a scene canvas that has started it
    // already is used as it is; otherwise it runs on a headless host.
    if (!EngineCommands::platformStarted) {
        // A failed ASSERT leaves SetUp() at once; gtest then skips the test body but still runs
        // TearDown().
        host = std::make_unique<EglHost>(kWidth, kHeight);
        ASSERT_TRUE(host->ok()) << host->error();
        ASSERT_TRUE(EngineCommands::InitForExternalHost(nullptr, kWidth, kHeight, &Present, host.get()));
    }
    EngineCommands::SetVirtualResolution(kWidth, kHeight);
    // Turns a problem reported by the scene into a failure of the running test, without stopping
    // it.
    SetSceneProblemHandler([](const std::string& message) { ADD_FAILURE() << "scene problem: " << message; });

    // Working and base size start equal, which is what the base resolution flag set below states.
    ProjectSettings::width = ProjectSettings::baseWidth = kWidth;
    ProjectSettings::height = ProjectSettings::baseHeight = kHeight;
    resolutions = {{kWidth, kHeight}, {640, 480}, {800, 600}};
    // The lambda captures `this`, so TearDown() must remove it before the fixture is destroyed. It
    // reads the member at each call and thus follows later changes to `resolutions`.
    manager().SetResolutionSource([this] { return resolutions; });
    manager().SetMediaList(frame()->GetMediaList());
    manager().SetShownResolution(kWidth, kHeight);
    manager().SetupEngineScene();
    manager().SetBaseResolutionFlag(true);
    manager().AddScene();
    manager().SetCurrentScene(0);
    uiHasKeyboard = false;
    keysToEngine = true;
}

void PagesTest::TearDown()
{
    // The entities go before the engine they mirror into.
    manager().ClearAll();
    manager().SetResolutionSource(nullptr);
    manager().SetMediaList(nullptr);
    SetSceneProblemHandler(nullptr);
    MainWindowTest::TearDown();
    // Switched back only after the base has torn down its window, so the canvas lives its whole
    // life under one setting.
    ZNTGLCanvas::SetStartsEngine(true);
}

std::string PagesTest::WritePng(const std::string& name, int width, int height, unsigned char red,
                                unsigned char green, unsigned char blue)
{
    // Four bytes a pixel, red, green, blue and an opaque alpha: an 8 x 8 image takes 256 bytes.
    std::vector<unsigned char> pixels;
    for (int i = 0; i < width * height; ++i)
        pixels.insert(pixels.end(), {red, green, blue, 255});
    const std::filesystem::path path = project / "media" / name;
    // `name` may hold a subfolder, which is made here.
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(EncodePNGFile(path.string().c_str(), uint32_t(width), uint32_t(height), pixels.data()));
    return "raw:" + path.string();
}

cEntitySprite* PagesTest::MakeSprite(const std::string& file, int width, int height, float x, float y)
{
    // The image must be on disk before the entity that names it is created; it is white, from
    // WritePng()'s default colours.
    WritePng(file, width, height);
    return manager().CreateSpriteEntity(x, y, file);
}

void PagesTest::Show(cEntity* entity)
{
    ASSERT_TRUE(manager().PickEntityAt(entity));
    // Pages are found by the entity's kind name, so the two names have to agree.
    inspector()->SelectPageByName(wxString::FromUTF8(entity->GetKindName()));
    inspector()->EnableCurrentPage(false);
    inspector()->EnableCurrentPage(true);
}

wxPGProperty* PagesTest::Prop(const wxString& name)
{
    // An unknown name fails the test but does not stop it; the null result is left for the caller
    // to check, as Edit() and Type() do.
    wxPGProperty* property = inspector()->GetCurrentPage()->GetPropertyByName(name);
    EXPECT_NE(property, nullptr) << name.utf8_string() << " on page " << inspector()->GetCurrentPageName();
    return property;
}

void PagesTest::Edit(const wxString& name, const wxVariant& value)
{
    wxPGProperty* property = Prop(name);
    if (!property)
        return;
    grid()->SelectProperty(property, true);
    // ChangePropertyValue() runs validation and sends the change event, which SetPropertyValue()
    // would not do.
    grid()->ChangePropertyValue(property, value);
}

bool PagesTest::Type(const wxString& name, const wxString& text)
{
    wxPGProperty* property = Prop(name);
    if (!property)
        return false;
    grid()->SelectProperty(property, true);
    auto* editor = dynamic_cast<wxTextCtrl*>(grid()->GetEditorControl());
    if (!editor) {
        ADD_FAILURE() << name.utf8_string() << " has no text editor";
        return false;
    }
    // ChangeValue() sends no text event, so the grid must be told of the modification or it would
    // find nothing to commit.
    editor->ChangeValue(text);
    grid()->EditorsValueWasModified();
    {
        // The grid's error box, when it refuses the text with a message.
        class AnswerError : public wxModalDialogHook {
        public:
            AnswerError() { Register(); }
            ~AnswerError() override { Unregister(); }

        protected:
            // An answer other than wxID_NONE keeps the dialog from being shown and becomes its
            // result.
            int Enter(wxDialog*) override { return wxID_OK; }
            void Exit(wxDialog*) override {}
        } answer;
        grid()->CommitChangesFromEditor();
    }
    // A committed change closes the editor; a refused text leaves it open
    // with the text in it, and the user gives up on it.
    const bool taken = grid()->GetSelection() == nullptr;
    if (!taken) {
        // Without validation, so the refused text is dropped and not tried again.
        grid()->ClearSelection(false);
        uiHasKeyboard = false;
    }
    return taken;
}

void PagesTest::Refresh()
{
    inspector()->EnableCurrentPage(true);
}

PixelReadback PagesTest::RenderAndRead()
{
    EngineCommands::UpdateScene2D(0);
    EngineCommands::RenderScene();
    // Read between drawing and presenting, since a swap need not preserve the drawn buffer.
    PixelReadback pixels(kWidth, kHeight);
    EngineCommands::PresentFrame();
    return pixels;
}

void PagesTest::ShowResolution(float width, float height)
{
    ProjectSettings::width = width;
    ProjectSettings::height = height;
    // Both sides must match: 320 x 240 is the base, 320 x 480 is not. The flag is set before the
    // layouts are worked out.
    manager().SetBaseResolutionFlag(width == ProjectSettings::baseWidth && height == ProjectSettings::baseHeight);
    manager().RecomputeLayouts();
    manager().FitBaseToView();
    manager().ApplyAutomaticLayouts();
}

void PagesTest::SaveAndReopen()
{
    const float workingWidth = ProjectSettings::width;
    const float workingHeight = ProjectSettings::height;
    const bool base = manager().IsBaseResolution();
    // The records the editor's own Save makes.
    GetProjectFile().SetEntityRecords(ProjectRecords::FromScenes(manager(), GetProjectFile().GetMediaFolder()));
    std::string error;
    ASSERT_TRUE(WriteProjectFile(GetProjectFile(), GetProjectFile().GetDataFilePath(), error)) << error;

    inspector()->EnableCurrentPage(false);
    // Entity pointers held by a test are dead from here on; EntityAt() gives the new ones.
    manager().ClearAll();
    GetProjectFile().Reset();
    ASSERT_TRUE(manager().OpenProjectFile((project / "pages.znte").string()));
    manager().CreateEntitiesFromProject();
    manager().ApplyProjectResolutions();
    manager().SetCurrentScene(0);
    ProjectSettings::width = workingWidth;
    ProjectSettings::height = workingHeight;
    manager().SetBaseResolutionFlag(base);
}

cEntity* PagesTest::EntityAt(size_t index) const
{
    // Null without a current scene or past its last entity; the scene keeps ownership of what is
    // returned.
    const SceneInfo* scene = manager().GetCurrentScene();
    if (!scene || index >= scene->entities.size())
        return nullptr;
    return scene->entities[index].get();
}

}  // namespace zntest
