// The platform start with the engine's real GL layer on real contexts: the
// EGL test host standing in for an external host, and an engine window on
// SDL's offscreen driver.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/platform/PlatformGraphics.h"
#include "engine/platform/WindowSystem.h"
#include "engine/renderer/RendererGL.h"
#include "tests/support/EglHost.h"
#include "tests/support/Pixels.h"

namespace {

const char* const kUnsupported =
    "Your graphics card does not support one or more OpenGL features required by this program. Please check if "
    "there are any driver updates available for your card.";

// Filled by the error callback and shared by the tests here; a test that expects a second start to
// be silent clears it first.
std::vector<std::string> g_errors;

// Passed to the engine as the user value, so it has to stay alive for as long as the engine may
// present.
struct PresentCounter {
    zntest::EglHost* host;
    int presents = 0;
    void* lastUser = nullptr;
    // Static because the engine takes a plain function pointer; the object comes back through the
    // user value. The count rises before the host's own swap runs.
    static void Swap(void* user)
    {
        auto* self = static_cast<PresentCounter*>(user);
        ++self->presents;
        self->lastUser = user;
        zntest::EglHost::swapCallback(self->host);
    }
};

class PlatformWithRenderer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before a start is tried, so a refusal arrives in g_errors and the test can go on to
        // check it.
        EngineCommands::SetErrorReportMode(1);
        EngineCommands::SetErrorCallback([](const char* text) { g_errors.emplace_back(text); });
    }
};

TEST_F(PlatformWithRenderer, ExternalHostStartsOnTheHostsContext)
{
    zntest::EglHost host(48, 40);
    ASSERT_TRUE(host.ok()) << host.error();
    // Sets a value other than the expected 1, so the check below passes only if the start itself
    // changed the alignment.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    PresentCounter counter{&host};
    ASSERT_TRUE(EngineCommands::PlatformInitExternal(nullptr, 48, 40, &PresentCounter::Swap, &counter));
    EXPECT_TRUE(g_errors.empty());

    GLint maxSize = 0, unpack = 0, pack = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
    glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
    // The renderer's stored limit is compared with a direct query on the same context, so no fixed
    // size is assumed.
    EXPECT_EQ(RendererGL::GetMaxTextureSize(), maxSize);
    EXPECT_EQ(unpack, 1);
    EXPECT_EQ(pack, 1);

    // A frame drawn through the engine's GL table, then presented by the host.
    RendererGL::Gl().ClearColor(0, 0, 1, 1);
    RendererGL::Gl().Clear(GL_COLOR_BUFFER_BIT);
    zntest::PixelReadback pixels(48, 40);
    // Column 47 and row 39 are the last of the 48 x 40 surface, so the clear must have covered its
    // far corner. The pixels are read before the swap, after which the back buffer may be
    // undefined.
    EXPECT_TRUE(zntest::Near(pixels.at(47, 39), {0, 0, 255, 255}));
    EXPECT_TRUE(EngineCommands::PlatformSwap());
    EXPECT_TRUE(EngineCommands::PlatformSwap());
    EXPECT_EQ(counter.presents, 2);
    EXPECT_EQ(counter.lastUser, &counter);
}

// A host context that claims OpenGL 1.4: everything else is the real one.
const GLubyte* OldGetString(GLenum name)
{
    // Only the version is replaced; vendor, renderer and extension queries still get the real
    // context's answers.
    if (name == GL_VERSION)
        return reinterpret_cast<const GLubyte*>("1.4 Mesa 22.3.6");
    return glGetString(name);
}

void* OldContextLookup(const char* name)
{
    // The engine finds its functions by name, so swapping this one pointer is enough to make the
    // context look old.
    if (std::strcmp(name, "glGetString") == 0)
        return reinterpret_cast<void*>(&OldGetString);
    return zntest::EglHost::getProcAddress(name);
}

TEST_F(PlatformWithRenderer, ContextBelowGL2IsRefusedWithAnError)
{
    zntest::EglHost host(16, 16);
    ASSERT_TRUE(host.ok()) << host.error();
    // Must be in place before the start, which reads the version through it.
    cPlatformGraphics::SetHostProcLookup(&OldContextLookup);
    PresentCounter counter{&host};
    EXPECT_FALSE(EngineCommands::PlatformInitExternal(nullptr, 16, 16, &PresentCounter::Swap, &counter));
    ASSERT_FALSE(g_errors.empty());
    EXPECT_EQ(g_errors.back(), kUnsupported);
    EXPECT_FALSE(EngineCommands::platformStarted);
    // After a refused start a swap reports success but does nothing, so the count stays at 0
    // although a callback was passed.
    EXPECT_TRUE(EngineCommands::PlatformSwap());
    EXPECT_EQ(counter.presents, 0);

    // The same host with its real context starts.
    cPlatformGraphics::SetHostProcLookup(nullptr);
    // Drops the refusal recorded above, so the emptiness check speaks for the second start alone.
    g_errors.clear();
    EXPECT_TRUE(EngineCommands::PlatformInitExternal(nullptr, 16, 16, &PresentCounter::Swap, &counter));
    EXPECT_TRUE(g_errors.empty());
}

TEST_F(PlatformWithRenderer, TransparencyModesSetTheGLState)
{
    zntest::EglHost host(16, 16);
    ASSERT_TRUE(host.ok()) << host.error();
    ASSERT_TRUE(EngineCommands::PlatformInitExternal(nullptr, 16, 16, nullptr, nullptr));

    struct Expected {
        int mode;
        GLboolean blend, depthMask;
        GLint depthFunc, sourceRgb, destRgb;
    };
    // The order matters, because a row may rely on state left by the one before. Mode 2 sets both
    // blend factors to GL_ONE, and modes 0 and 7 are then expected to find them unchanged.
    const Expected cases[] = {
        {1, GL_TRUE, GL_FALSE, GL_LEQUAL, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
        {2, GL_TRUE, GL_FALSE, GL_LEQUAL, GL_ONE, GL_ONE},
        {0, GL_FALSE, GL_TRUE, GL_LESS, GL_ONE, GL_ONE},  // blend factors stay as they were
        {7, GL_FALSE, GL_TRUE, GL_LESS, GL_ONE, GL_ONE},  // other modes change nothing
    };
    for (const Expected& c : cases) {
        EngineCommands::PlatformSetTransparency(c.mode);
        // The value 2 is neither GL_TRUE nor GL_FALSE, so a query that writes nothing can't pass
        // as a match.
        GLboolean depthMask = 2;
        GLint depthFunc = 0, sourceRgb = 0, destRgb = 0;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
        glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
        glGetIntegerv(GL_BLEND_SRC_RGB, &sourceRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &destRgb);
        EXPECT_EQ(glIsEnabled(GL_BLEND), c.blend) << c.mode;
        EXPECT_EQ(depthMask, c.depthMask) << c.mode;
        EXPECT_EQ(depthFunc, c.depthFunc) << c.mode;
        EXPECT_EQ(sourceRgb, c.sourceRgb) << c.mode;
        EXPECT_EQ(destRgb, c.destRgb) << c.mode;
    }
}

// Here the engine gets a window instead of a host callback, so the swap has to work with no
// function supplied by the test.
TEST_F(PlatformWithRenderer, EngineWindowPresentsThroughTheRenderersSwap)
{
    std::string error;
    void* window = cWindowSystem::CreateGLWindow("Engine", 200, 100, nullptr, &error);
    ASSERT_NE(window, nullptr) << error;
    ASSERT_TRUE(EngineCommands::PlatformInitWindow(window));
    EXPECT_TRUE(g_errors.empty());
    RendererGL::Gl().ClearColor(1, 1, 0, 1);
    RendererGL::Gl().Clear(GL_COLOR_BUFFER_BIT);
    zntest::PixelReadback pixels(200, 100);
    // The point is the middle of the 200 x 100 window, read back while the drawn frame is still in
    // the back buffer.
    EXPECT_TRUE(zntest::Near(pixels.at(100, 50), {255, 255, 0, 255}));
    EXPECT_TRUE(EngineCommands::PlatformSwap());
    // The clean-up comes before the window is destroyed, while its context can still be released.
    // The test made the window, so the test destroys it.
    EngineCommands::PlatformCleanUp();
    EXPECT_FALSE(EngineCommands::platformStarted);
    cWindowSystem::DestroyWindow(window);
}

}  // namespace
