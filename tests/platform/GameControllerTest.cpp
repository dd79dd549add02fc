// Game controllers found and polled through SDL, with SDL's virtual
// joysticks standing in for devices: they are attached before the platform
// starts, as devices plugged in before an app starts would be.

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/platform/JoystickDevice.h"

namespace {

using E = EngineCommands;

// Nothing in the fixture empties these two lists. A check such as g_errors.empty() therefore
// covers everything reported since the test began, and a test that looks at single messages clears
// the list itself.
std::vector<std::string> g_errors;
std::vector<std::string> g_warnings;

// One attached virtual device and the test's own handle on it, through which
// it moves the device's axes and buttons.
struct VirtualDevice {
    // The index SDL gave at attach time, needed to detach the device again. SDL may renumber
    // devices when one goes, so use it for the first removal only.
    int deviceIndex = -1;
    SDL_Joystick* handle = nullptr;
};

// Brings up SDL's joystick side and collects the engine's errors and warnings. A test attaches its
// devices, calls StartAndDiscover, moves axes and buttons through its own handles, and calls Frame
// before reading, because the getters see a new device state only after a poll.
class GameControllers : public ::testing::Test {
protected:
    void SetUp() override
    {
        E::SetErrorReportMode(1);
        // The callbacks are lambdas without captures, as a plain function pointer requires, so
        // they can reach only the file's global lists and not members of the fixture. The text is
        // copied into a std::string, so it need not outlive the call.
        E::SetErrorCallback([](const char* text) { g_errors.emplace_back(text); });
        E::SetWarningCallback([](const char* text) { g_warnings.emplace_back(text); });
        // SDL looks at this hint while it initializes, so it has to be set before the next line.
        // It keeps SDL from replacing the process's signal handlers.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // Virtual devices can be attached only once the joystick subsystem is up, and the tests
        // attach theirs before PlatformInitConsole runs.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    }

    void TearDown() override
    {
        E::SetErrorCallback(nullptr);
        E::SetWarningCallback(nullptr);
    }

    static SDL_VirtualJoystickDesc PlainDesc(const char* name, int axes = 6, int buttons = 32,
                                             SDL_JoystickType type = SDL_JOYSTICK_TYPE_UNKNOWN)
    {
        SDL_VirtualJoystickDesc desc;
        // Fields not set below, such as the callbacks and the vendor and product numbers, must be
        // zero and not stack garbage, since SDL reads the whole descriptor.
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = static_cast<Uint16>(type);
        desc.naxes = static_cast<Uint16>(axes);
        desc.nbuttons = static_cast<Uint16>(buttons);
        // Only the pointer is stored here, so the name must live as long as the descriptor is
        // used. The tests pass string literals.
        desc.name = name;
        return desc;
    }

    // The axis and button counts are SDL's own controller maxima, so a constant such as
    // SDL_CONTROLLER_AXIS_LEFTX serves directly as the raw index when a test moves the virtual
    // device.
    static SDL_VirtualJoystickDesc PadDesc(const char* name)
    {
        SDL_VirtualJoystickDesc desc = PlainDesc(name, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX,
                                                 SDL_JOYSTICK_TYPE_GAMECONTROLLER);
        return desc;
    }

    VirtualDevice Attach(const SDL_VirtualJoystickDesc& desc)
    {
        VirtualDevice device;
        device.deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
        // EXPECT is used because gtest's ASSERT macros return without a value, which a function
        // returning VirtualDevice does not allow. After a failure the test goes on with a bad
        // index or a null handle.
        EXPECT_GE(device.deviceIndex, 0) << SDL_GetError();
        device.handle = SDL_JoystickOpen(device.deviceIndex);
        EXPECT_NE(device.handle, nullptr) << SDL_GetError();
        return device;
    }

    // The platform start as an app without graphics makes it, then the wait
    // for discovery.
    void StartAndDiscover()
    {
        E::PlatformInitConsole();
        E::WaitForJoystickDetection();
    }

    // The input's end-of-frame step, which polls every controller.
    static void Frame() { E::ResetFrameInput(); }

    // Controller numbers in the commands start at 1 and table slots at 0, so Entry(1) reads
    // Slot(0). The result is null for an empty entry and has to be checked before it is
    // dereferenced.
    static const cJoystickDevice* Entry(int number) { return cJoystickDevice::Slot(number - 1); }

    static bool Errored(const std::string& text)
    {
        for (const std::string& error : g_errors)
            if (error == text)
                return true;
        return false;
    }
};

// The devices are attached as pad, stick, wheel, pad, stick on purpose: the expected numbers 1 to
// 4 are stick A, stick B, pad A, pad B, so plain joysticks move ahead while each group keeps its
// attach order.
TEST_F(GameControllers, PlainJoysticksComeFirstThenPadsAndOtherDevicesAreLeftOut)
{
    VirtualDevice padA = Attach(PadDesc("pad A"));
    VirtualDevice stickA = Attach(PlainDesc("stick A"));
    Attach(PlainDesc("wheel", 6, 32, SDL_JOYSTICK_TYPE_WHEEL));
    VirtualDevice padB = Attach(PadDesc("pad B"));
    VirtualDevice stickB = Attach(PlainDesc("stick B", 2, 4, SDL_JOYSTICK_TYPE_FLIGHT_STICK));
    // Each device is told apart by its first axis.
    SDL_JoystickSetVirtualAxis(stickA.handle, 0, 8192);
    // Raw values are divided by 32768, so 16384 reads as 0.5 and 8192 as 0.25. Both are exact in a
    // float, which lets the loop below compare with EXPECT_EQ.
    SDL_JoystickSetVirtualAxis(stickB.handle, 0, 16384);
    SDL_JoystickSetVirtualAxis(padA.handle, SDL_CONTROLLER_AXIS_LEFTX, -8192);
    SDL_JoystickSetVirtualAxis(padB.handle, SDL_CONTROLLER_AXIS_LEFTX, -16384);

    // The devices are already attached at this point, yet detection counts as done only after the
    // platform has started and discovery has finished.
    EXPECT_EQ(E::GetJoystickDetected(), 0);
    StartAndDiscover();
    Frame();
    EXPECT_TRUE(g_warnings.empty());
    EXPECT_EQ(E::GetJoystickDetected(), 1);

    struct Expected {
        std::int32_t api;
        float x;
    };
    const Expected expected[] = {
        {cJoystickDevice::kDirectInput, 0.25f},
        {cJoystickDevice::kDirectInput, 0.5f},
        {cJoystickDevice::kXInput, -0.25f},
        {cJoystickDevice::kXInput, -0.5f},
    };
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        // ASSERT ends the test here on an empty entry, because the lines below dereference the
        // pointer.
        ASSERT_NE(Entry(n), nullptr);
        EXPECT_EQ(E::GetJoystickExists(n), 1);
        EXPECT_EQ(E::GetJoystickConnected(n), 1);
        EXPECT_EQ(Entry(n)->api, expected[n - 1].api);
        EXPECT_EQ(E::GetJoystickX(n), expected[n - 1].x);
    }
    // The pads are numbered 0 and 1 for the host's joystick events.
    EXPECT_EQ(Entry(3)->device, 0u);
    EXPECT_EQ(Entry(4)->device, 1u);
    EXPECT_EQ(E::GetJoystickExists(5), 0);  // the wheel

    // Controllers are found once: a later start lists nothing new.
    Attach(PlainDesc("late stick"));
    StartAndDiscover();
    EXPECT_EQ(E::GetJoystickExists(5), 0);
    EXPECT_TRUE(g_errors.empty());
}

// Seven sticks and two pads make nine devices for eight entries. Device n gets 1024 * n on its Y
// axis, which reads as n / 32, so a value shows which device landed in which entry.
TEST_F(GameControllers, TheNinthControllerIsIgnored)
{
    std::vector<VirtualDevice> sticks;
    for (int i = 0; i < 7; ++i)
        sticks.push_back(Attach(PlainDesc("stick")));
    VirtualDevice firstPad = Attach(PadDesc("pad"));
    VirtualDevice secondPad = Attach(PadDesc("pad"));
    for (int i = 0; i < 7; ++i)
        SDL_JoystickSetVirtualAxis(sticks[i].handle, 1, static_cast<Sint16>(1024 * (i + 1)));
    SDL_JoystickSetVirtualAxis(firstPad.handle, SDL_CONTROLLER_AXIS_LEFTY, 1024 * 8);
    SDL_JoystickSetVirtualAxis(secondPad.handle, SDL_CONTROLLER_AXIS_LEFTY, 1024 * 9);
    // The smallest value used is 1/32, which a larger dead zone would turn into 0.
    E::SetJoystickDeadZone(0.0f);

    StartAndDiscover();
    Frame();
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(E::GetJoystickY(n), static_cast<float>(n) / 32.0f) << n;
    // Entry 8 is the first pad, reading 8/32. Had the second pad taken the place, Y would have
    // been 9/32. Number 9 lies outside the range and so reports an error, unlike an empty number
    // within 1 to 8.
    EXPECT_EQ(Entry(8)->api, cJoystickDevice::kXInput);
    EXPECT_EQ(E::GetJoystickExists(9), 0);
    EXPECT_TRUE(Errored("Invalid joystick index, valid range is 1-8"));
}

TEST_F(GameControllers, AnAxisAtTheDeadZoneIsReturnedAndJustBelowItIsZero)
{
    VirtualDevice stick = Attach(PlainDesc("stick"));
    StartAndDiscover();
    E::SetJoystickDeadZone(0.25f);

    SDL_JoystickSetVirtualAxis(stick.handle, 0, 8192);  // exactly 0.25
    SDL_JoystickSetVirtualAxis(stick.handle, 1, -8192);
    SDL_JoystickSetVirtualAxis(stick.handle, 2, 8191);  // just below
    // Axis 5 is the one GetJoystickRZ reads. -8191 / 32768 is about -0.24997, so its size is just
    // under 0.25 and it reads as zero, which shows that the dead zone works alike on both signs.
    SDL_JoystickSetVirtualAxis(stick.handle, 5, -8191);
    Frame();
    EXPECT_EQ(E::GetJoystickX(1), 0.25f);
    EXPECT_EQ(E::GetJoystickY(1), -0.25f);
    EXPECT_EQ(E::GetJoystickZ(1), 0.0f);
    EXPECT_EQ(E::GetJoystickRZ(1), 0.0f);
    // The value under the dead zone is still there for a smaller one.
    E::SetJoystickDeadZone(0.1f);
    // No Frame runs between the new dead zone and this read, so the zone is applied when the
    // getter is called, and the stored axis keeps its full value.
    EXPECT_EQ(E::GetJoystickZ(1), 8191.0f / 32768.0f);
}

TEST_F(GameControllers, EmptyEntriesAndBadNumbersReportAndReadZero)
{
    Attach(PlainDesc("stick"));
    StartAndDiscover();
    Frame();

    EXPECT_EQ(E::GetJoystickConnected(3), 0);
    EXPECT_EQ(E::GetJoystickExists(3), 0);
    EXPECT_TRUE(g_errors.empty());  // neither reports for an empty entry

    EXPECT_EQ(E::GetJoystickX(3), 0.0f);
    ASSERT_EQ(g_errors.size(), 1u);
    EXPECT_EQ(g_errors[0], "Joystick 3 does not exist");

    // Getters that return int are cast to float inside the lambdas, so one function pointer type
    // covers every row.
    struct BadCall {
        const char* name;
        float (*call)();
        const char* message;
    };
    const BadCall calls[] = {
        {"axis of 0", [] { return E::GetJoystickRX(0); }, "Invalid joystick index, valid range is 1-8"},
        {"axis of 9", [] { return E::GetJoystickRY(9); }, "Invalid joystick index, valid range is 1-8"},
        {"connected of 9", [] { return float(E::GetJoystickConnected(9)); },
         "Invalid joystick index, valid range is 1-8"},
        {"exists of 0", [] { return float(E::GetJoystickExists(0)); }, "Invalid joystick index, valid range is 1-8"},
        {"button 0", [] { return float(E::GetJoystickButtonState(1, 0)); },
         "Invalid joystick button index, valid range is 1-32"},
        {"button 33", [] { return float(E::GetJoystickButtonPressed(1, 33)); },
         "Invalid joystick button index, valid range is 1-32"},
        // The button is checked before the entry.
        {"button 33 of an empty entry", [] { return float(E::GetJoystickButtonReleased(3, 33)); },
         "Invalid joystick button index, valid range is 1-32"},
        {"button of an empty entry", [] { return float(E::GetJoystickButtonState(4, 1)); },
         "Joystick 4 does not exist"},
    };
    for (const BadCall& bad : calls) {
        SCOPED_TRACE(bad.name);
        // Clearing before each call makes the size check below mean that this one call reported
        // exactly once.
        g_errors.clear();
        EXPECT_EQ(bad.call(), 0.0f);
        ASSERT_EQ(g_errors.size(), 1u);
        EXPECT_EQ(g_errors[0], bad.message);
    }
}

// Follows one pad through the whole mapping: first sticks and triggers, then each button in the
// table pressed, held and released on its own, with all 32 engine buttons checked after the press.
TEST_F(GameControllers, PadSticksTriggersAndButtonsFollowTheButtonTable)
{
    VirtualDevice pad = Attach(PadDesc("pad"));
    StartAndDiscover();
    E::SetJoystickDeadZone(0.0f);

    SDL_JoystickSetVirtualAxis(pad.handle, SDL_CONTROLLER_AXIS_LEFTX, 16384);
    SDL_JoystickSetVirtualAxis(pad.handle, SDL_CONTROLLER_AXIS_LEFTY, -16384);  // up stays negative
    SDL_JoystickSetVirtualAxis(pad.handle, SDL_CONTROLLER_AXIS_RIGHTX, -32768);
    SDL_JoystickSetVirtualAxis(pad.handle, SDL_CONTROLLER_AXIS_RIGHTY, 8192);
    SDL_JoystickSetVirtualAxis(pad.handle, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    // A virtual pad's trigger spans its whole raw axis: the lowest value is
    // a released trigger.
    SDL_JoystickSetVirtualAxis(pad.handle, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    Frame();
    EXPECT_EQ(E::GetJoystickX(1), 0.5f);
    EXPECT_EQ(E::GetJoystickY(1), -0.5f);
    EXPECT_EQ(E::GetJoystickRX(1), -1.0f);
    EXPECT_EQ(E::GetJoystickRY(1), 0.25f);
    // The trigger's raw range from -32768 to 32767 becomes 0 to 1, and its top reads as exactly
    // 1.0. A plain joystick axis at 32767 reads 32767 / 32768 instead.
    EXPECT_EQ(E::GetJoystickZ(1), 1.0f);
    EXPECT_EQ(E::GetJoystickRZ(1), 0.0f);

    // Buttons without a pad button keep what the host's events put there.
    E::JoystickButton(reinterpret_cast<void*>(Entry(1)->device), 10, 1);  // button 11
    // The event takes a button index from 0 while the getters count from 1, so index 20 is button
    // 21. The pad's device number travels as the pointer value, the way the host names a
    // controller.
    E::JoystickButton(reinterpret_cast<void*>(Entry(1)->device), 20, 1);  // button 21

    struct Place {
        int button;
        SDL_GameControllerButton padButton;
    };
    // Numbers 11, 12 and 17 to 32 have no pad button. That is why 11 and 21, set by events above,
    // stay down through every poll in the loop.
    const Place table[] = {
        {1, SDL_CONTROLLER_BUTTON_A},           {2, SDL_CONTROLLER_BUTTON_B},
        {3, SDL_CONTROLLER_BUTTON_X},           {4, SDL_CONTROLLER_BUTTON_Y},
        {5, SDL_CONTROLLER_BUTTON_LEFTSHOULDER}, {6, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
        {7, SDL_CONTROLLER_BUTTON_BACK},        {8, SDL_CONTROLLER_BUTTON_START},
        {9, SDL_CONTROLLER_BUTTON_LEFTSTICK},   {10, SDL_CONTROLLER_BUTTON_RIGHTSTICK},
        {13, SDL_CONTROLLER_BUTTON_DPAD_LEFT},  {14, SDL_CONTROLLER_BUTTON_DPAD_UP},
        {15, SDL_CONTROLLER_BUTTON_DPAD_RIGHT}, {16, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    };
    for (const Place& place : table) {
        SCOPED_TRACE(place.button);
        SDL_JoystickSetVirtualButton(pad.handle, place.padButton, 1);
        Frame();
        // All 32 buttons are compared, so a pad button that also set a wrong number would fail
        // here.
        for (int b = 1; b <= 32; ++b) {
            const int expected = b == place.button || b == 11 || b == 21 ? 1 : 0;
            ASSERT_EQ(E::GetJoystickButtonState(1, b), expected) << "button " << b;
        }
        EXPECT_EQ(E::GetJoystickButtonPressed(1, place.button), 1);
        // A second poll without a change moves the press into the previous state: pressed drops to
        // 0 while state stays 1.
        Frame();
        EXPECT_EQ(E::GetJoystickButtonPressed(1, place.button), 0);
        EXPECT_EQ(E::GetJoystickButtonState(1, place.button), 1);
        SDL_JoystickSetVirtualButton(pad.handle, place.padButton, 0);
        Frame();
        EXPECT_EQ(E::GetJoystickButtonReleased(1, place.button), 1);
        EXPECT_EQ(E::GetJoystickButtonState(1, place.button), 0);
    }
    EXPECT_TRUE(g_errors.empty());
}

// The stick has fewer axes and buttons than the engine reads, so the test covers both the direct
// order and the missing rest. Raw buttons 0 and 4 read as numbers 1 and 5, and every other number
// up to 32 reads 0.
TEST_F(GameControllers, PlainJoystickAxesAndButtonsReadInOrder)
{
    VirtualDevice stick = Attach(PlainDesc("stick", 3, 5));
    StartAndDiscover();
    E::SetJoystickDeadZone(0.0f);
    SDL_JoystickSetVirtualAxis(stick.handle, 0, -32768);
    SDL_JoystickSetVirtualAxis(stick.handle, 1, 32767);
    SDL_JoystickSetVirtualAxis(stick.handle, 2, 4096);
    SDL_JoystickSetVirtualButton(stick.handle, 0, 1);
    SDL_JoystickSetVirtualButton(stick.handle, 4, 1);
    Frame();
    EXPECT_EQ(E::GetJoystickX(1), -1.0f);
    EXPECT_EQ(E::GetJoystickY(1), 32767.0f / 32768.0f);
    EXPECT_EQ(E::GetJoystickZ(1), 0.125f);
    EXPECT_EQ(E::GetJoystickRX(1), 0.0f);  // axes the stick lacks read 0
    EXPECT_EQ(E::GetJoystickRZ(1), 0.0f);
    for (int b = 1; b <= 32; ++b)
        EXPECT_EQ(E::GetJoystickButtonState(1, b), b == 1 || b == 5 ? 1 : 0) << b;
}

TEST_F(GameControllers, AnUnpluggedPadIsLookedForOnceInAHundredAndOneFramesWithoutTouchingRandomNumbers)
{
    const SDL_VirtualJoystickDesc desc = PadDesc("pad");
    VirtualDevice pad = Attach(desc);
    StartAndDiscover();
    E::SetJoystickDeadZone(0.0f);
    SDL_JoystickSetVirtualAxis(pad.handle, SDL_CONTROLLER_AXIS_LEFTX, 16384);
    Frame();
    ASSERT_EQ(E::GetJoystickConnected(1), 1);

    SDL_JoystickClose(pad.handle);
    ASSERT_EQ(SDL_JoystickDetachVirtual(pad.deviceIndex), 0);
    // The seed is set before the frame that notices the unplugging, so all the frames that wait or
    // search fall between it and the Random call at the end.
    E::SetRandomSeed(77);
    Frame();
    EXPECT_EQ(E::GetJoystickConnected(1), 0);
    // An unplugged controller keeps its entry: connected goes to 0, but exists stays 1 and its
    // number is not given to another device.
    EXPECT_EQ(E::GetJoystickExists(1), 1);
    EXPECT_EQ(E::GetJoystickX(1), 0.5f);  // the last values stay

    // Plugged in again: found by its GUID, but only on the frame the pad is
    // looked for.
    VirtualDevice again = Attach(desc);
    SDL_JoystickSetVirtualAxis(again.handle, SDL_CONTROLLER_AXIS_LEFTX, -16384);
    // The frame that noticed the loss is not counted. The loop runs kReconnectPeriod - 1 frames
    // that must not find the pad, and the Frame after it completes the period and must both
    // reconnect and poll, since X already reads -0.5.
    for (int frame = 1; frame < cJoystickDevice::kReconnectPeriod; ++frame) {
        Frame();
        ASSERT_EQ(E::GetJoystickConnected(1), 0) << "frame " << frame;
    }
    Frame();
    EXPECT_EQ(E::GetJoystickConnected(1), 1);
    EXPECT_EQ(E::GetJoystickX(1), -0.5f);

    // Looking for the pad drew nothing from the app's random sequence.
    const std::uint32_t next = E::Random();
    // Seeding again with the same number and drawing once gives the first value of that sequence.
    // It equals the value drawn above only if nothing else drew in between.
    E::SetRandomSeed(77);
    EXPECT_EQ(next, E::Random());
}

// Unlike a pad, a plain joystick has no waiting period. Two frames pass with nothing to find, and
// the first frame after the device returns reconnects it and already reports raw button 2 as
// button 3 pressed.
TEST_F(GameControllers, AnUnpluggedJoystickIsLookedForEveryFrame)
{
    const SDL_VirtualJoystickDesc desc = PlainDesc("stick");
    VirtualDevice stick = Attach(desc);
    StartAndDiscover();
    Frame();
    SDL_JoystickClose(stick.handle);
    ASSERT_EQ(SDL_JoystickDetachVirtual(stick.deviceIndex), 0);
    Frame();
    EXPECT_EQ(E::GetJoystickConnected(1), 0);
    Frame();
    EXPECT_EQ(E::GetJoystickConnected(1), 0);

    VirtualDevice again = Attach(desc);
    SDL_JoystickSetVirtualButton(again.handle, 2, 1);
    Frame();
    EXPECT_EQ(E::GetJoystickConnected(1), 1);
    EXPECT_EQ(E::GetJoystickButtonPressed(1, 3), 1);
}

// Both devices come from one descriptor, so nothing in it tells them apart. Only the second one's
// axis value of 0.5 shows which device a record is reading.
TEST_F(GameControllers, TwoAlikeDevicesKeepOneRecordEachAcrossAReconnect)
{
    const SDL_VirtualJoystickDesc desc = PlainDesc("twin");
    VirtualDevice first = Attach(desc);
    VirtualDevice second = Attach(desc);
    StartAndDiscover();
    E::SetJoystickDeadZone(0.0f);
    SDL_JoystickSetVirtualAxis(second.handle, 0, 16384);
    Frame();
    ASSERT_EQ(E::GetJoystickX(2), 0.5f);

    // The first twin goes: the second's device is held by record 2 and is
    // not taken for record 1.
    SDL_JoystickClose(first.handle);
    ASSERT_EQ(SDL_JoystickDetachVirtual(first.deviceIndex), 0);
    Frame();
    EXPECT_EQ(E::GetJoystickConnected(1), 0);
    EXPECT_EQ(E::GetJoystickConnected(2), 1);
    EXPECT_EQ(E::GetJoystickX(2), 0.5f);
}

// The discovery thread publishes records while frames read the table.
TEST_F(GameControllers, FramesRunWhileDiscoveryFillsTheTable)
{
    for (int i = 0; i < 6; ++i)
        Attach(PlainDesc("stick"));
    for (int i = 0; i < 2; ++i)
        Attach(PadDesc("pad"));
    // WaitForJoystickDetection is left out here on purpose, so that the frames below can overlap
    // with the discovery thread. Where the overlap falls differs from run to run, so nothing in
    // the loop expects a certain count.
    E::PlatformInitConsole();
    int seen = 0;
    for (int frame = 0; frame < 200; ++frame) {
        Frame();
        seen = 0;
        for (std::uint32_t n = 1; n <= 8; ++n)
            if (E::GetJoystickExists(n)) {
                ++seen;
                // The values are dropped, as it is the reading during publishing that matters.
                // GetJoystickExists is asked first because these getters report an error for an
                // empty entry.
                E::GetJoystickX(n);
                E::GetJoystickButtonState(n, 1);
            }
    }
    E::WaitForJoystickDetection();
    Frame();
    EXPECT_EQ(E::GetJoystickDetected(), 1);
    for (std::uint32_t n = 1; n <= 8; ++n)
        EXPECT_EQ(E::GetJoystickConnected(n), 1) << n;
    EXPECT_LE(seen, 8);
}

} // namespace
