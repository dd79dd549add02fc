/*
 * Runs the window and GL context functions against real windows and contexts that need no visible
 * screen. The fixture starts video and creates a 320 x 200 window for each test; a test that needs
 * a context creates it for that window. cGlContextSystem holds the context itself, so no handle is
 * passed to query or destroy it. The last test takes its context from EglHost instead, to show
 * that the Current functions follow a context the window system did not make.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>

#include "engine/platform/GlContextSystem.h"
#include "engine/platform/WindowSystem.h"
#include "tests/support/EglHost.h"

namespace {

// SDL's offscreen driver (the test environment's choice) has a 1024 x 768
// desktop and real GL contexts.
class OffscreenWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(cWindowSystem::StartVideo(&error)) << error;
        window = cWindowSystem::CreateGLWindow("Engine", 320, 200, &multisampled, &error);
        ASSERT_NE(window, nullptr) << error;
    }
    // Google Test calls this even after SetUp has failed, so the window may be null and the
    // context may never have existed or be gone already. The context goes before the window it
    // belongs to.
    void TearDown() override
    {
        cGlContextSystem::DestroyContext();
        cWindowSystem::DestroyWindow(window);
    }

    void* window = nullptr;
    bool multisampled = false;
};

TEST_F(OffscreenWindow, DesktopAndClientGeometry)
{
    const WindowSize desktop = cWindowSystem::DesktopSize();
    EXPECT_EQ(desktop.width, 1024);
    EXPECT_EQ(desktop.height, 768);
    const WindowRect screen = cWindowSystem::VirtualScreen();
    EXPECT_EQ(screen.width, 1024);
    EXPECT_EQ(screen.height, 768);

    cWindowSystem::SetClientRect(window, {40, 30, 500, 250});
    const WindowRect r = cWindowSystem::GetClientRect(window);
    EXPECT_EQ(r.x, 40);
    EXPECT_EQ(r.y, 30);
    EXPECT_EQ(r.width, 500);
    EXPECT_EQ(r.height, 250);

    cWindowSystem::SetTitle(window, "Ünïcode title");
    EXPECT_EQ(cWindowSystem::GetTitle(window), "Ünïcode title");
}

TEST_F(OffscreenWindow, EngineContextIsCurrentAndSwaps)
{
    std::string error;
    const auto result = cGlContextSystem::CreateContext(window, &error);
    ASSERT_NE(result, cGlContextSystem::CreateResult::Failed) << error;
    // Multisampled when it says so; the offscreen driver refuses samples and
    // the single-sampled fallback is what it gets.
    GLint sampleBuffers = -1;
    // A query that fails leaves the -1, which cannot pass for a multisampled context below.
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    // Compares two truths, so it fails both when samples are promised but missing and when they
    // are present but not reported.
    EXPECT_EQ(result == cGlContextSystem::CreateResult::Created, sampleBuffers == 1);
    EXPECT_TRUE(multisampled || result == cGlContextSystem::CreateResult::CreatedSingleSampled);
    EXPECT_TRUE(cGlContextSystem::HasContext());
    EXPECT_NE(cGlContextSystem::WindowProcAddress("glClear"), nullptr);
    // The window's context is what is current now.
    EXPECT_NE(cGlContextSystem::CurrentProcAddress("glGetString"), nullptr);
    const WindowSize drawable = cWindowSystem::GetDrawableSize(window);
    EXPECT_EQ(drawable.width, 320);
    EXPECT_EQ(drawable.height, 200);
    cGlContextSystem::SwapWindow(window);
    cGlContextSystem::DestroyContext();
    EXPECT_FALSE(cGlContextSystem::HasContext());
}

TEST(CurrentGlContext, FollowsWhateverContextIsCurrent)
{
    // No context is current at this point, so even a basic function has no address.
    EXPECT_EQ(cGlContextSystem::CurrentProcAddress("glClear"), nullptr);
    EXPECT_FALSE(cGlContextSystem::CurrentHasSwapInterval());
    EXPECT_FALSE(cGlContextSystem::SetCurrentSwapInterval(1));
    {
        // The inner block ends the host's life, and its context with it, before the final check.
        zntest::EglHost host(32, 32);
        ASSERT_TRUE(host.ok()) << host.error();
        EXPECT_EQ(cGlContextSystem::CurrentProcAddress("glClear"), zntest::EglHost::getProcAddress("glClear"));
        EXPECT_TRUE(cGlContextSystem::CurrentHasSwapInterval());
    }
    EXPECT_EQ(cGlContextSystem::CurrentProcAddress("glClear"), nullptr);
}

}  // namespace
