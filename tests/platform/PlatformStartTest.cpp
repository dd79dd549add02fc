/*
 * Checks how the engine starts, presents, changes its window and shuts down, with the GL layer and
 * the other engine families replaced by recorders. The fixture installs the fake layer and the
 * hooks, a test then starts the engine on an EGL host, on its own window or as a console, and the
 * records show what was called and in which order. Contexts and windows are real, so drawing can
 * be read back. The records are static and SetUp does not reset them, so exact counts assume a
 * process that has run no other test before.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/platform/GlLayerLink.h"
#include "engine/platform/MonotonicClock.h"
#include "engine/platform/PlatformGraphics.h"
#include "engine/platform/PlatformStartHooks.h"
#include "engine/platform/WindowSystem.h"
#include "engine/scene3d/Camera.h"
#include "tests/support/EglHost.h"
#include "tests/support/Pixels.h"

namespace {

// Count compares whole strings, so these texts must match the engine's messages to the letter.
const char* const kUnsupported =
    "Your graphics card does not support one or more OpenGL features required by this program. Please check if "
    "there are any driver updates available for your card.";
const char* const kNoSwap = "ZNT was initialised with InitExternal but no swap function was given";

// A GL layer that records what the platform asks of it. Its capability
// answer is set by the test; it reads GL_VERSION through the lookup it was
// given, which proves the lookup reaches the context the platform chose.
struct FakeGlLayer {
    // Load returns this after doing its recording, so a refused start still leaves a load count
    // and a version behind.
    static inline bool usable = true;
    static inline bool swapSucceeds = true;
    static inline int loads = 0;
    static inline int textureSizeQueries = 0;
    // Starts at -1, which no test expects, so a later 1 proves that SetAlignment was called.
    static inline int alignment = -1;
    static inline int swaps = 0;
    static inline int destroys = 0;
    static inline std::string version;
    // Kept as the platform passed them. For an external host these are the host's callback and
    // user value; for an engine window the platform supplies the function.
    static inline void (*swapFunction)(void*) = nullptr;
    static inline void* swapUser = nullptr;

    static bool Load(GlProcLookup getProc)
    {
        ++loads;
        using GetString = const GLubyte* (*)(GLenum);
        // A lookup that finds nothing gives null, which leaves the version empty instead of
        // calling through a null pointer.
        auto getString = reinterpret_cast<GetString>(getProc("glGetString"));
        const GLubyte* text = getString ? getString(GL_VERSION) : nullptr;
        version = text ? reinterpret_cast<const char*>(text) : "";
        return usable;
    }
    static int MaxTextureSize()
    {
        // Counted so a test can show that the limit is asked for once per start; the number
        // returned is merely a fixed answer.
        ++textureSizeQueries;
        return 4096;
    }
    static void SetAlignment(int a) { alignment = a; }
    static void SetSwap(void (*swap)(void*), void* user)
    {
        swapFunction = swap;
        swapUser = user;
    }
    // The attempt is counted before the outcome is decided. With swapSucceeds false the host's
    // function is skipped, so swaps rises while the host's presents stay the same. Without a swap
    // function the result is still true.
    static bool Swap()
    {
        ++swaps;
        if (!swapSucceeds)
            return false;
        if (swapFunction)
            swapFunction(swapUser);
        return true;
    }
    static void Destroy() { ++destroys; }

    static void Install()
    {
        // Every entry used by the fake is set here and handed over as one table. A test that needs
        // another loader takes the table with Get, changes the entry and sets it again.
        GlLayerLink link;
        link.loadExtensions = &Load;
        link.getMaxTextureSize = &MaxTextureSize;
        link.setPixelAlignment = &SetAlignment;
        link.setSwapFunction = &SetSwap;
        link.swapBuffers = &Swap;
        link.destroyContext = &Destroy;
        cGlLayer::Set(link);
    }
};

// The callbacks append here in the order of arrival, so back() is the latest message.
std::vector<std::string> g_errors;
std::vector<std::string> g_warnings;

// The order in which the start calls the other families.
std::vector<std::string> g_calls;

// A host's present callback that counts and remembers its user value, then
// swaps the EGL host.
struct CountingHost {
    // First member, so CountingHost counting{&host} sets just this and leaves the count at 0.
    zntest::EglHost* host = nullptr;
    int presents = 0;
    void* lastUser = nullptr;

    static void Swap(void* user)
    {
        auto* self = static_cast<CountingHost*>(user);
        ++self->presents;
        // Stored as received, so a test can compare it with the address it passed to the start.
        self->lastUser = user;
        zntest::EglHost::swapCallback(self->host);
    }
};

class PlatformStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Mode and callbacks come before any start, so messages from the start itself are
        // recorded.
        EngineCommands::SetErrorReportMode(1);
        EngineCommands::SetErrorCallback([](const char* text) { g_errors.emplace_back(text); });
        EngineCommands::SetWarningCallback([](const char* text) { g_warnings.emplace_back(text); });
        FakeGlLayer::Install();
        // Must stay a reference: filling in a copy would leave the engine's own hooks unchanged.
        PlatformStartHooks& hooks = GetPlatformStartHooks();
        // The hooks do no work, they only note a name, so g_calls is a plain trace of the order in
        // which the platform reaches mouse, joysticks, shaders and the rest.
        hooks.createMouseZero = [] { g_calls.push_back("mouse"); };
        hooks.startJoystickThread = [] { g_calls.push_back("joysticks"); };
        hooks.waitForJoystickThread = [] { g_calls.push_back("wait joysticks"); };
        hooks.createDefaultShaders = [] { g_calls.push_back("shaders"); };
        hooks.createTextInput = [] { g_calls.push_back("text input"); };
        hooks.initSensors = [] { g_calls.push_back("sensors"); };
        hooks.releaseSensors = [] { g_calls.push_back("release sensors"); };
        hooks.deleteVideo = [] { g_calls.push_back("delete video"); };
        hooks.stopAllSounds = [] { g_calls.push_back("stop sounds"); };
        hooks.deleteAllMusic = [] { g_calls.push_back("delete music"); };
    }

    int Count(const std::vector<std::string>& list, const std::string& text)
    {
        int n = 0;
        // The comparison adds 1 for an equal string and 0 otherwise, so duplicates count
        // separately.
        for (const auto& item : list)
            n += item == text;
        return n;
    }
};

TEST_F(PlatformStart, ExternalHostPresentsThroughItsCallbackWithItsUserValue)
{
    zntest::EglHost host(64, 32);
    ASSERT_TRUE(host.ok()) << host.error();
    // Created before the start, so its aspect can only become right if the start updates cameras
    // that already exist: 64 / 32 = 2.
    cCamera camera;
    CountingHost counting{&host};

    ASSERT_TRUE(EngineCommands::PlatformInitExternal(nullptr, 64, 32, &CountingHost::Swap, &counting));
    EXPECT_TRUE(g_errors.empty());
    EXPECT_TRUE(g_warnings.empty());
    EXPECT_TRUE(EngineCommands::platformStarted);
    EXPECT_TRUE(EngineCommands::externalHost);
    EXPECT_EQ(EngineCommands::platformWindow, nullptr);

    // The GL layer was given the host's current context.
    EXPECT_EQ(FakeGlLayer::loads, 1);
    // Compares the first digit of the version text. An empty version fails too, since its
    // terminating zero is less than '2'.
    EXPECT_GE(FakeGlLayer::version[0], '2');
    EXPECT_EQ(FakeGlLayer::textureSizeQueries, 1);
    EXPECT_EQ(FakeGlLayer::alignment, 1);

    // Device and window size both come from the arguments, as the host passes no window to
    // measure.
    EXPECT_EQ(EngineCommands::deviceWidth, 64);
    EXPECT_EQ(EngineCommands::deviceHeight, 32);
    EXPECT_EQ(EngineCommands::windowWidth, 64);
    EXPECT_EQ(EngineCommands::windowHeight, 32);
    EXPECT_EQ(camera.GetAspect(), 2.0f);
    EXPECT_EQ(EngineCommands::syncPeriod, 0.005f);

    // Draw into the host's context, present three times.
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Read before presenting, as a swap may leave the back buffer undefined.
    zntest::PixelReadback pixels(64, 32);
    EXPECT_TRUE(zntest::Near(pixels.at(10, 10), {0, 255, 0, 255}));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(EngineCommands::PlatformSwap());
    EXPECT_EQ(counting.presents, 3);
    EXPECT_EQ(counting.lastUser, &counting);
    // Each present went through the GL layer's out-of-memory check.
    EXPECT_EQ(FakeGlLayer::swaps, 3);
    // The fourth swap reaches the layer but is refused there, so PlatformSwap returns false and
    // the host's count stays at 3.
    FakeGlLayer::swapSucceeds = false;
    EXPECT_FALSE(EngineCommands::PlatformSwap());
    EXPECT_EQ(counting.presents, 3);
}

// Follows three starts in one process. Warnings go 1, 2, 2, because only the first two pass no
// function, while the layer is loaded a single time.
TEST_F(PlatformStart, NoSwapFunctionWarnsOnEveryStartAndPresentsNothing)
{
    zntest::EglHost host(16, 16);
    ASSERT_TRUE(host.ok()) << host.error();
    ASSERT_TRUE(EngineCommands::PlatformInitExternal(nullptr, 16, 16, nullptr, nullptr));
    EXPECT_EQ(Count(g_warnings, kNoSwap), 1);
    // A missing swap function is not an error at present time: the call succeeds and shows
    // nothing.
    EXPECT_TRUE(EngineCommands::PlatformSwap());

    // A second start only replaces the swap function and its value.
    CountingHost counting{&host};
    // A user value without a function still draws the warning. The size 99 x 99 is ignored, so the
    // device width remains 16.
    ASSERT_TRUE(EngineCommands::PlatformInitExternal(nullptr, 99, 99, nullptr, &counting));
    EXPECT_EQ(Count(g_warnings, kNoSwap), 2);
    EXPECT_EQ(FakeGlLayer::loads, 1);
    EXPECT_EQ(EngineCommands::deviceWidth, 16);
    ASSERT_TRUE(EngineCommands::PlatformInitExternal(nullptr, 99, 99, &CountingHost::Swap, &counting));
    EXPECT_EQ(Count(g_warnings, kNoSwap), 2);
    // Shows that the function given by the latest start is the one in use.
    EngineCommands::PlatformSwap();
    EXPECT_EQ(counting.presents, 1);
}

TEST_F(PlatformStart, ExternalHostWithoutTheNeededGLGetsAnErrorNotAnExit)
{
    zntest::EglHost host(16, 16);
    ASSERT_TRUE(host.ok()) << host.error();
    // Set before the start, because the loader's answer decides whether the start goes on.
    FakeGlLayer::usable = false;
    CountingHost counting{&host};
    EXPECT_FALSE(EngineCommands::PlatformInitExternal(nullptr, 16, 16, &CountingHost::Swap, &counting));
    ASSERT_EQ(g_errors.size(), 1u);
    EXPECT_EQ(g_errors[0], kUnsupported);
    EXPECT_FALSE(EngineCommands::platformStarted);
    // The refusal comes before the shaders are created, so nothing that needs GL has been called
    // by then.
    EXPECT_EQ(Count(g_calls, "shaders"), 0);
    // With nothing started, a swap reports success without touching the host's callback.
    EXPECT_TRUE(EngineCommands::PlatformSwap());
    EXPECT_EQ(counting.presents, 0);

    // The host may try again once its context can run the engine.
    FakeGlLayer::usable = true;
    // The refused start left nothing that blocks another try with the same host and callback.
    EXPECT_TRUE(EngineCommands::PlatformInitExternal(nullptr, 16, 16, &CountingHost::Swap, &counting));
    EXPECT_TRUE(EngineCommands::platformStarted);
}

TEST_F(PlatformStart, WithoutAContextTheHostIsRefused)
{
    // No EGL or GLX context is current: the lookup finds nothing.
    FakeGlLayer::usable = true;
    // Get is followed by Set so that the other entries of the fake layer are kept and only the
    // loader differs.
    GlLayerLink link = cGlLayer::Get();
    // Succeeds only if the lookup finds glGetString, so the refusal comes from the missing context
    // and not from the usable flag.
    link.loadExtensions = [](GlProcLookup getProc) { return getProc("glGetString") != nullptr; };
    cGlLayer::Set(link);
    EXPECT_FALSE(EngineCommands::PlatformInitExternal(nullptr, 16, 16, nullptr, nullptr));
    EXPECT_EQ(Count(g_errors, kUnsupported), 1);
}

TEST_F(PlatformStart, CommonStartCallsTheFamiliesInOrder)
{
    cManualClock clock(0x123456789ABCDEFLL);
    // Replaced before the start, which reads the counter for its origin and its random seed. The
    // clock is a local, so the source is reset before the test ends.
    cMonotonicClock::SetSource(&clock);
    zntest::EglHost host(16, 16);
    ASSERT_TRUE(host.ok()) << host.error();
    ASSERT_TRUE(EngineCommands::PlatformInitExternal(nullptr, 16, 16, nullptr, nullptr));
    // The whole list is compared, so an extra, missing or reordered call fails the test.
    const std::vector<std::string> expected = {"mouse", "joysticks", "shaders", "text input", "sensors"};
    EXPECT_EQ(g_calls, expected);
    EXPECT_EQ(EngineCommands::perfCounterOrigin, 0x123456789ABCDEFLL);
    // The random generator was seeded with the counter's low 32 bits.
    const uint32_t next = EngineCommands::Random();
    EngineCommands::SetRandomSeed(0x89ABCDEFu);
    EXPECT_EQ(EngineCommands::Random(), next);

    // Removes the start's calls, leaving only the shutdown in the trace.
    g_calls.clear();
    EngineCommands::PlatformWaitForJoystickThread();
    EngineCommands::PlatformWaitForJoystickThread();  // once started, waited for once
    EngineCommands::PlatformCleanUp();
    // The joystick wait appears once for the two calls above. There is no "delete video" entry for
    // an external host, unlike the engine-owned window, where a later test expects one.
    const std::vector<std::string> cleanUp = {"wait joysticks", "release sensors", "stop sounds", "delete music"};
    EXPECT_EQ(g_calls, cleanUp);
    EXPECT_EQ(FakeGlLayer::destroys, 1);
    EXPECT_FALSE(EngineCommands::platformStarted);
    cMonotonicClock::SetSource(nullptr);
}

// Only input is set up for a console. The GL layer isn't loaded, and platformStarted stays false,
// since it stands for a start with graphics.
TEST_F(PlatformStart, ConsoleStartHasNoGraphics)
{
    EngineCommands::PlatformInitConsole();
    EXPECT_FALSE(EngineCommands::platformStarted);
    EXPECT_EQ(FakeGlLayer::loads, 0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"mouse", "joysticks"}));
    EXPECT_EQ(Count(g_calls, "shaders"), 0);
    EXPECT_EQ(Count(g_calls, "sensors"), 0);
    EXPECT_TRUE(EngineCommands::PlatformSwap());  // nothing to present
}

// Records the swap intervals asked for; answers as set.
std::vector<int> g_intervals;
// Process-wide like the list above, so a test that needs a working control sets it to true itself.
bool g_intervalWorks = true;
bool RecordInterval(int interval)
{
    // The request is recorded even when it is about to be refused.
    g_intervals.push_back(interval);
    return g_intervalWorks;
}

TEST_F(PlatformStart, VerticalSyncGoesThroughTheSwapInterval)
{
    EngineCommands::SetVSync(1);  // not started: nothing
    // A request made before the start is dropped, not remembered for later.
    EXPECT_FALSE(EngineCommands::vsyncOn);

    zntest::EglHost host(16, 16);
    ASSERT_TRUE(host.ok()) << host.error();
    ASSERT_TRUE(EngineCommands::PlatformInitExternal(nullptr, 16, 16, nullptr, nullptr));
    // Installed after the start, so the requests recorded here come only from the calls this test
    // makes.
    cPlatformGraphics::SetSwapIntervalFunction(&RecordInterval);
    cPlatformGraphics::VSyncAtStart();
    // The start-up path asks for interval 0 and then for 1, in that order.
    EXPECT_EQ(g_intervals, (std::vector<int>{0, 1}));
    EXPECT_TRUE(EngineCommands::vsyncOn);

    // An odd value that makes any write to the period visible: turning sync off keeps 0.25,
    // turning it on sets 0.005 again.
    EngineCommands::syncPeriod = 0.25f;
    EngineCommands::SetVSync(0);
    EXPECT_FALSE(EngineCommands::vsyncOn);
    EXPECT_EQ(EngineCommands::syncPeriod, 0.25f);  // a lower mode keeps the period
    EngineCommands::SetVSync(1);
    EXPECT_TRUE(EngineCommands::vsyncOn);
    EXPECT_EQ(EngineCommands::syncPeriod, 0.005f);
    EXPECT_EQ(g_intervals, (std::vector<int>{0, 1, 0, 1}));

    // A control that refuses leaves vertical sync off, and says so.
    g_intervalWorks = false;
    EngineCommands::SetVSync(1);
    // Sync was on before this call, so the refusal has to switch the flag off, not just leave it
    // as it was.
    EXPECT_FALSE(EngineCommands::vsyncOn);

    // Without a control nothing is called.
    cPlatformGraphics::SetSwapIntervalFunction(nullptr);
    // Emptied so that a single recorded request would show that the removed function was still
    // called.
    g_intervals.clear();
    EngineCommands::SetVSync(1);
    EXPECT_TRUE(g_intervals.empty());
    EXPECT_FALSE(EngineCommands::vsyncOn);
}

// ---- the engine-owned window on SDL's offscreen driver ----

class EngineWindow : public PlatformStart {
protected:
    void SetUp() override
    {
        // The base set-up goes first, so the fake layer and the hooks are in place before the
        // window and its context are made.
        PlatformStart::SetUp();
        std::string error;
        window = cWindowSystem::CreateGLWindow("Engine", 320, 200, nullptr, &error);
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use the window without checking it.
        ASSERT_NE(window, nullptr) << error;
    }
    void* window = nullptr;
};

TEST_F(EngineWindow, StartsWithItsOwnContextAndPresentsThroughTheGLLayer)
{
    // Made before the start, as in the external case; 320 / 200 = 1.6 must reach a camera that
    // already exists.
    cCamera camera;
    ASSERT_TRUE(EngineCommands::PlatformInitWindow(window));
    EXPECT_TRUE(g_errors.empty());
    EXPECT_TRUE(EngineCommands::platformStarted);
    EXPECT_FALSE(EngineCommands::externalHost);
    // Compared with the test's own pointer: the engine adopts the window it is given and does not
    // make another.
    EXPECT_EQ(EngineCommands::platformWindow, window);
    EXPECT_EQ(EngineCommands::deviceWidth, 320);
    EXPECT_EQ(EngineCommands::deviceHeight, 200);
    EXPECT_EQ(camera.GetAspect(), 1.6f);
    EXPECT_GE(FakeGlLayer::version[0], '2');
    EXPECT_EQ(Count(g_calls, "shaders"), 1);

    // The engine's context is current: a clear reads back.
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    zntest::PixelReadback pixels(320, 200);
    EXPECT_TRUE(zntest::Near(pixels.at(160, 100), {255, 0, 0, 255}));

    // Single-sampled only with the warning (the offscreen driver refuses
    // multisampling).
    GLint sampleBuffers = -1;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    // Ties the warning to the outcome: exactly one if there are no sample buffers, none otherwise,
    // whichever the driver gives.
    EXPECT_EQ(Count(g_warnings, "Multisample Choose Format Failed"), sampleBuffers == 0 ? 1 : 0);

    // The test passes no swap function here, so a non-null one must have come from the platform.
    ASSERT_NE(FakeGlLayer::swapFunction, nullptr);
    EXPECT_TRUE(EngineCommands::PlatformSwap());
    EXPECT_EQ(FakeGlLayer::swaps, 1);

    // Out of GPU memory at swap: the frame is abandoned and the caller told.
    FakeGlLayer::swapSucceeds = false;
    EXPECT_FALSE(EngineCommands::PlatformSwap());

    // The offscreen driver has no swap control: vertical sync stays off but
    // the limiter period is set.
    EXPECT_EQ(EngineCommands::syncPeriod, 0.005f);
    EngineCommands::PlatformCleanUp();
    // Expected because the engine owns this window.
    EXPECT_EQ(Count(g_calls, "delete video"), 1);
}

TEST_F(EngineWindow, MissingGLFeaturesEndTheProcessWithAFailureCode)
{
    // In this style the child process runs the test again from its beginning instead of continuing
    // from a fork, which suits a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Placed before the exit check so that the child, which repeats these lines, also sees an
    // unusable layer.
    FakeGlLayer::usable = false;
    // Code 1 and the message on the error output are both needed. An external host gets false for
    // the same failure, while an engine-owned window ends the process.
    EXPECT_EXIT(EngineCommands::PlatformInitWindow(window), ::testing::ExitedWithCode(1),
                "Your graphics card does not support one or more OpenGL features");
}

TEST_F(EngineWindow, ErrorModeThatStopsCommandsStillEndsTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    FakeGlLayer::usable = false;
    // The mode in which an error stops the running command by throwing, which must not replace the
    // exit.
    EngineCommands::SetErrorReportMode(2);
    EXPECT_EXIT(
        {
            try {
                EngineCommands::PlatformInitWindow(window);
            } catch (...) {
                // Code 0 differs from the expected 1, so a stop that escapes fails the test
                // instead of looking like the right exit.
                std::exit(0);  // an escaped stop would be a clean exit
            }
        },
        ::testing::ExitedWithCode(1), "");
}

TEST_F(EngineWindow, SizeAndPlacementFollowTheDesktop)
{
    ASSERT_TRUE(EngineCommands::PlatformInitWindow(window));
    // The offscreen desktop is 1024 x 768: room for 1009 x 688.
    EngineCommands::SetWindowSize(4000, 1000, 0, 0);
    WindowRect r = cWindowSystem::GetClientRect(window);
    // The width is cut from 4000 to 1009 and the height follows in proportion: 1000 * 1009 / 4000
    // = 252.25, giving 252. That is below 688, so the height needs no further cut.
    EXPECT_EQ(r.width, 1009);
    EXPECT_EQ(r.height, 252);
    EXPECT_LE(r.x + r.width, 1024);
    EXPECT_GE(r.x, 0);
    // The first size is kept apart from later changes, because a request for 0 x 0 goes back to
    // it.
    EXPECT_EQ(EngineCommands::initialWindowSize[0], 320);
    EXPECT_EQ(EngineCommands::initialWindowSize[1], 200);

    // The last argument turns the fitting off, so the same request now gives the full 4000 x 1000
    // on the 1024 x 768 desktop.
    EngineCommands::SetWindowSize(4000, 1000, 0, 1);  // over-size allowed
    r = cWindowSystem::GetClientRect(window);
    EXPECT_EQ(r.width, 4000);
    EXPECT_EQ(r.height, 1000);

    EngineCommands::SetWindowSize(0, 0, 0, 0);  // back to the first size
    r = cWindowSystem::GetClientRect(window);
    EXPECT_EQ(r.width, 320);
    EXPECT_EQ(r.height, 200);

    // Set close to the lower right corner on purpose, so the next resize can't fit where the
    // window stands.
    EngineCommands::SetWindowPosition(900, 700);
    r = cWindowSystem::GetClientRect(window);
    EXPECT_EQ(r.x, 900);
    EngineCommands::SetWindowSize(800, 600, 0, 0);  // pulled back onto the screen
    r = cWindowSystem::GetClientRect(window);
    // At x 900 a width of 800 would end at 1700, past 1024, so x becomes 224. At y 700 a height of
    // 600 would end at 1300, past 768, so y becomes 168.
    EXPECT_EQ(r.x, 1024 - 800);
    EXPECT_EQ(r.y, 768 - 600);

    // The dash is not an ASCII character, so the title also has to survive as UTF-8 on its way to
    // the window and back.
    EngineCommands::SetWindowTitle("Zintrake – window");
    EXPECT_EQ(cWindowSystem::GetTitle(window), "Zintrake – window");
}

TEST_F(EngineWindow, FullScreenAndBack)
{
    ASSERT_TRUE(EngineCommands::PlatformInitWindow(window));
    // Gives the window a place that can be recognised after the return from full screen.
    EngineCommands::SetWindowPosition(100, 50);
    EngineCommands::SetWindowSize(0, 0, 1, 0);
    EXPECT_TRUE(EngineCommands::fullScreen);
    // The position is saved on entering full screen, while the window still has its normal place.
    EXPECT_EQ(EngineCommands::windowedPosition[0], 100);
    EXPECT_EQ(EngineCommands::windowedPosition[1], 50);
    EngineCommands::SetWindowPosition(5, 5);  // ignored in full screen
    EngineCommands::SetWindowSize(0, 0, 1, 0);  // already: nothing
    // Still 100, so neither the ignored move nor the repeated request has overwritten the saved
    // place.
    EXPECT_EQ(EngineCommands::windowedPosition[0], 100);

    // Leaving full screen takes its size from this call but its position from the saved values,
    // 100 and 50.
    EngineCommands::SetWindowSize(640, 480, 0, 0);
    EXPECT_FALSE(EngineCommands::fullScreen);
    const WindowRect r = cWindowSystem::GetClientRect(window);
    EXPECT_EQ(r.x, 100);
    EXPECT_EQ(r.y, 50);
    EXPECT_EQ(r.width, 640);
    EXPECT_EQ(r.height, 480);
}

TEST_F(EngineWindow, SyncRefreshAfterASizeChange)
{
    ASSERT_TRUE(EngineCommands::PlatformInitWindow(window));
    cPlatformGraphics::SetSwapIntervalFunction(&RecordInterval);
    // Set here rather than assumed, since the flag is shared and another test turns it off.
    g_intervalWorks = true;
    EngineCommands::SetVSync(1);
    g_intervals.clear();
    // Replaced by a wrong value so the later check proves that the resize wrote the period again.
    EngineCommands::syncPeriod = 1;
    EngineCommands::SetWindowSize(500, 400, 0, 0);
    // With sync on, a resize asks for interval 1 exactly once and restores the period.
    EXPECT_EQ(g_intervals, std::vector<int>{1});
    EXPECT_EQ(EngineCommands::syncPeriod, 0.005f);

    EngineCommands::SetVSync(0);
    g_intervals.clear();
    EngineCommands::SetWindowSize(300, 300, 0, 0);
    // With sync off, a resize must leave the swap interval alone.
    EXPECT_TRUE(g_intervals.empty());
}

TEST_F(EngineWindow, DeviceSizeFollowsTheWindow)
{
    ASSERT_TRUE(EngineCommands::PlatformInitWindow(window));
    // Resizes through the window system, behind the engine's back, so the device size is out of
    // date until the update call below measures the window.
    cWindowSystem::SetClientRect(window, {0, 0, 400, 300});
    EngineCommands::PlatformUpdateDeviceSize();
    EXPECT_EQ(EngineCommands::deviceWidth, 400);
    EXPECT_EQ(EngineCommands::deviceHeight, 300);
    EXPECT_EQ(EngineCommands::windowWidth, 400);
    // The maximum is the desktop's size, 1024 x 768, and does not follow the window.
    EXPECT_EQ(EngineCommands::GetMaxDeviceWidth(), 1024);
    EXPECT_EQ(EngineCommands::GetMaxDeviceHeight(), 768);
}

}  // namespace

// ---- the same on a real X server (Xvfb), when the run has one ----

struct DesktopCase {
    // Key of the row: the test picks the case whose desktop equals the one it runs on.
    WindowSize desktop;
    WindowSize wideWindow;  // SetWindowSize(4000, 1000, 0, 0)
    WindowRect moved;       // a window at (1800, 900) resized to 800 x 600
};

TEST_F(PlatformStart, X11DesktopFitsAndPlacesTheWindow)
{
    // Skipping rather than failing keeps a run without a display usable.
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X server in this run";
    // Has to happen before the window is created, when the driver is chosen, and replaces a value
    // already set. The test uses the base fixture for this reason, as EngineWindow would have made
    // its window earlier.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    std::string error;
    void* window = cWindowSystem::CreateGLWindow("Engine", 320, 200, nullptr, &error);
    ASSERT_NE(window, nullptr) << error;
    ASSERT_TRUE(EngineCommands::PlatformInitWindow(window));

    // In both rows the usable width is the desktop's less 15, and the height keeps the 4:1 shape:
    // 1905 / 4 = 476.25 gives 476, and 1585 / 4 = 396.25 gives 396. The moved window ends at the
    // desktop's edges: 1920 - 800 = 1120 and 1080 - 600 = 480, or 1600 - 800 = 800 and 1000 - 600
    // = 400.
    const DesktopCase cases[] = {
        {{1920, 1080}, {1905, 476}, {1120, 480, 800, 600}},
        {{1600, 1000}, {1585, 396}, {800, 400, 800, 600}},
    };
    const WindowSize desktop = cWindowSystem::DesktopSize();
    // Stays null if no row matches, which skips the test below rather than checking against the
    // wrong numbers.
    const DesktopCase* c = nullptr;
    for (const auto& candidate : cases)
        if (candidate.desktop.width == desktop.width && candidate.desktop.height == desktop.height)
            c = &candidate;
    if (!c)
        GTEST_SKIP() << "no worked numbers for a " << desktop.width << "x" << desktop.height << " desktop";

    EngineCommands::SetWindowSize(4000, 1000, 0, 0);
    WindowRect r = cWindowSystem::GetClientRect(window);
    EXPECT_EQ(r.width, c->wideWindow.width);
    EXPECT_EQ(r.height, c->wideWindow.height);

    // On the 1600-wide desktop 1800 is already beyond the right edge, on the 1920-wide one it is
    // not; the resize has to bring the window fully back in either case.
    EngineCommands::SetWindowPosition(1800, 900);
    EngineCommands::SetWindowSize(800, 600, 0, 0);
    r = cWindowSystem::GetClientRect(window);
    EXPECT_EQ(r.x, c->moved.x);
    EXPECT_EQ(r.y, c->moved.y);
    EXPECT_EQ(r.width, 800);
    EXPECT_EQ(r.height, 600);
}
