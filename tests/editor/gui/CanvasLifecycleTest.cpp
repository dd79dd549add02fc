// The canvas's GL context goes with the canvas after the engine has let go
// of it, a later canvas starts the engine afresh, and resizing the window
// and switching resolutions again and again leaves no GL or engine object
// behind.

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glx.h>

#include <set>

#include <wx/weakref.h>

#include "editor/App.h"
#include "editor/ResolutionEntry.h"
#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageTexture.h"
#include "tests/editor/gui/SceneViewFixture.h"

namespace {

using E = EngineCommands;
using zntest::CanvasFrame;
using zntest::Near;
using zntest::Pump;
using zntest::SceneViewTest;

// The live objects of the current GL context, by kind, found by asking
// for every name up to a bound far above what the editor uses.
struct GlObjects {
    int textures = 0, buffers = 0, programs = 0, shaders = 0, framebuffers = 0, renderbuffers = 0;

    bool operator==(const GlObjects&) const = default;

    static GlObjects Count()
    {
        using IsName = GLboolean (*)(GLuint);
        auto get = [](const char* name) {
            return reinterpret_cast<IsName>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
        };
        static const IsName isTexture = get("glIsTexture"), isBuffer = get("glIsBuffer"),
                            isProgram = get("glIsProgram"), isShader = get("glIsShader"),
                            isFramebuffer = get("glIsFramebuffer"), isRenderbuffer = get("glIsRenderbuffer");
        GlObjects found;
        for (GLuint name = 1; name <= 8192; ++name) {
            found.textures += isTexture(name) ? 1 : 0;
            found.buffers += isBuffer(name) ? 1 : 0;
            found.programs += isProgram(name) ? 1 : 0;
            found.shaders += isShader(name) ? 1 : 0;
            found.framebuffers += isFramebuffer(name) ? 1 : 0;
            found.renderbuffers += isRenderbuffer(name) ? 1 : 0;
        }
        return found;
    }
};

void PrintTo(const GlObjects& o, std::ostream* out)
{
    *out << "textures " << o.textures << ", buffers " << o.buffers << ", programs " << o.programs << ", shaders "
         << o.shaders << ", framebuffers " << o.framebuffers << ", renderbuffers " << o.renderbuffers;
}

// Every engine object family the editor's drawing touches, and every image
// the engine holds (registered or not).
struct EngineObjects {
    std::uint32_t images = 0, sprites = 0, texts = 0, fonts = 0, shaders = 0, particles = 0, editBoxes = 0;
    int allImages = 0;

    bool operator==(const EngineObjects&) const = default;

    static EngineObjects Count()
    {
        EngineObjects found{E::imageRegistry.GetCount(),       E::spriteRegistry.GetCount(),
                            E::textRegistry.GetCount(),        E::fontRegistry.GetCount(),
                            E::shaderRegistry.GetCount(),      E::particles2DRegistry.GetCount(),
                            E::editBoxRegistry.GetCount(),     0};
        for (cImageTexture* image = cImageTexture::FirstImage(); image; image = image->NextImage())
            ++found.allImages;
        return found;
    }
};

void PrintTo(const EngineObjects& o, std::ostream* out)
{
    *out << "images " << o.images << " (all " << o.allImages << "), sprites " << o.sprites << ", texts " << o.texts
         << ", fonts " << o.fonts << ", shaders " << o.shaders << ", particles " << o.particles << ", edit boxes "
         << o.editBoxes;
}

TEST_F(SceneViewTest, TheContextGoesWithTheCanvasOnceTheEngineHasLetGoAndANewCanvasStartsAfresh)
{
    OpenScene(640, 960, 40, 80, 120);
    AddBox(100, 100, 64, 64, 255, 0, 0);
    Draw();
    ASSERT_NE(glXGetCurrentContext(), nullptr);
    const int starts = ZNTGLCanvas::EngineStarts();

    frame()->Destroy();
    Pump();
    ASSERT_FALSE(frame());
    EXPECT_FALSE(E::engineStarted);
    EXPECT_FALSE(E::platformStarted);
    EXPECT_EQ(glXGetCurrentContext(), nullptr) << "the canvas's context was released and deleted";
    EXPECT_EQ(E::spriteRegistry.GetCount(), 0u) << "the scene's engine objects went first";
    EXPECT_EQ(scene->GetSceneCount(), 0u);

    // A new main window: its canvas starts the engine in its own context,
    // and the engine draws there as before.
    m_frame = GetEditorApp()->CreateMainWindow();
    canvas = frame()->GetCanvas();
    for (int i = 0; i < 400 && !canvas->IsEngineRunning(); ++i)
        Pump(5);
    ASSERT_TRUE(canvas->IsEngineRunning());
    EXPECT_EQ(ZNTGLCanvas::EngineStarts(), starts + 1);
    OpenScene(640, 960, 40, 80, 120);
    AddBox(100, 100, 64, 64, 255, 0, 0);
    Draw();
    const CanvasFrame drawn = Draw();
    EXPECT_TRUE(Near(drawn.At(CanvasX(132), CanvasY(132)), 255, 0, 0));
    EXPECT_TRUE(Near(drawn.At(CanvasX(320), CanvasY(600)), 40, 80, 120));
    EXPECT_TRUE(Near(drawn.At(2, drawn.height / 2), 151, 170, 204));
}

TEST_F(SceneViewTest, SlowResizingTheWindowAndSwitchingResolutionsAHundredTimesLeavesNothingBehind)
{
    OpenScene(640, 960, 40, 80, 120);
    AddBox(100, 100, 64, 64, 255, 0, 0);
    Draw();
    const wxSize sizes[] = {wxSize(1000, 650), wxSize(1240, 760)};
    const int resolutions[][2] = {{1280, 720}, {640, 960}, {2048, 1536}, {768, 1024}, {1920, 1080}};
    auto cycle = [&](int i) {
        const int before = canvas->GetClientSize().x;
        frame()->SetSize(sizes[i % 2]);
        // The new size and the canvas's size event (which tells the engine)
        // come through the loop.
        for (int wait = 0; wait < 100 && (canvas->GetClientSize().x == before ||
                                          E::deviceWidth != canvas->GetClientSize().x);
             ++wait)
            Pump(2);
        const auto& r = resolutions[i % 5];
        ChooseResolution(r[0], r[1]);
        canvas->RenderFrame();
    };
    // Two rounds first: what the engine makes once on first use (glyph
    // images for each print size, say) is made.
    for (int i = 0; i < 20; ++i)
        cycle(i);
    UseCanvas();
    const GlObjects glBefore = GlObjects::Count();
    const EngineObjects engineBefore = EngineObjects::Count();
    ASSERT_GT(glBefore.textures, 0) << "the count sees the context's objects";

    std::set<int> widths;
    for (int i = 0; i < 100; ++i) {
        cycle(i);
        widths.insert(canvas->GetClientSize().x);
    }
    EXPECT_EQ(widths.size(), 2u) << "the canvas followed the window";
    EXPECT_EQ(E::deviceWidth, canvas->GetClientSize().x) << "and the engine the canvas";
    UseCanvas();
    EXPECT_EQ(GlObjects::Count(), glBefore);
    EXPECT_EQ(EngineObjects::Count(), engineBefore);
    EXPECT_EQ(scene->CurrentEntities().size(), 1u);

    // And it still draws.
    ChooseResolution(640, 960);
    Draw();
    const CanvasFrame drawn = Draw();
    EXPECT_TRUE(Near(drawn.At(CanvasX(132), CanvasY(132)), 255, 0, 0));
}

}  // namespace
