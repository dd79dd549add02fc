// cControllerSystem over SDL2's joystick and game-controller API. Any
// joystick SDL's controller database does not know is a plain joystick, read
// axis by axis and button by button; a known one is a game pad, read by the
// named buttons and sticks of the pad layout.
//
// SDL was started on the engine's thread (cOsServices::StartControllers);
// discovery runs on its own thread, polling on the engine thread. A record
// keeps its device's SDL GUID, so that a device unplugged and plugged in
// again is found once more.

#include <SDL.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/ControllerSystem.h"
#include "engine/platform/JoystickDevice.h"

namespace {

constexpr int kMaxPads = 4;

// The devices records hold, by SDL instance ID. Discovery and the engine
// thread's reconnects both claim devices, so that two records never share
// one. Taken before SDL's own joystick lock, never after.
std::mutex g_claimLock;
std::vector<SDL_JoystickID> g_claimed;

bool ClaimedLocked(SDL_JoystickID id)
{
    return std::find(g_claimed.begin(), g_claimed.end(), id) != g_claimed.end();
}

void ReleaseLocked(SDL_JoystickID id)
{
    g_claimed.erase(std::remove(g_claimed.begin(), g_claimed.end(), id), g_claimed.end());
}

// Holds SDL's joystick lock: the device list cannot change under the caller
// while the engine thread updates the devices.
class SdlJoystickListLock {
public:
    SdlJoystickListLock() { SDL_LockJoysticks(); }
    ~SdlJoystickListLock() { SDL_UnlockJoysticks(); }
    SdlJoystickListLock(const SdlJoystickListLock&) = delete;
    SdlJoystickListLock& operator=(const SdlJoystickListLock&) = delete;
};

// The device index of an attached device of that kind and GUID that no
// record holds; -1 when none. Called under both locks.
int FindUnclaimedLocked(const SDL_JoystickGUID& guid, bool pad)
{
    const int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index) {
        if ((SDL_IsGameController(index) == SDL_TRUE) != pad)
            continue;
        const SDL_JoystickGUID candidate = SDL_JoystickGetDeviceGUID(index);
        if (std::equal(std::begin(candidate.data), std::end(candidate.data), std::begin(guid.data)) &&
            !ClaimedLocked(SDL_JoystickGetDeviceInstanceID(index)))
            return index;
    }
    return -1;
}

float Stick(Sint16 value)
{
    return static_cast<float>(value) / 32768.0f;
}

float Trigger(Sint16 value)
{
    return static_cast<float>(value) / 32767.0f;
}

// Sticks and pads are listed; wheels, throttles, dance mats, guitars and
// drum kits are other kinds of device.
bool PlainJoystickKind(SDL_JoystickType type)
{
    switch (type) {
    case SDL_JOYSTICK_TYPE_UNKNOWN:
    case SDL_JOYSTICK_TYPE_GAMECONTROLLER:
    case SDL_JOYSTICK_TYPE_ARCADE_STICK:
    case SDL_JOYSTICK_TYPE_ARCADE_PAD:
    case SDL_JOYSTICK_TYPE_FLIGHT_STICK:
        return true;
    default:
        return false;
    }
}

class cSdlJoystickLink final : public cControllerLink {
public:
    explicit cSdlJoystickLink(SDL_Joystick* opened)
        : joystick(opened), guid(SDL_JoystickGetGUID(opened)), instance(SDL_JoystickInstanceID(opened))
    {
    }

    ~cSdlJoystickLink() override
    {
        const std::lock_guard<std::mutex> lock(g_claimLock);
        ReleaseLocked(instance);
        SDL_JoystickClose(joystick);
    }

    bool Poll(cJoystickDevice& record) override
    {
        if (!SDL_JoystickGetAttached(joystick) && !Reopen())
            return false;
        const int axisCount = SDL_JoystickNumAxes(joystick);
        for (int axis = 0; axis < cJoystickDevice::kAxes; ++axis)
            record.axes[axis] = axis < axisCount ? Stick(SDL_JoystickGetAxis(joystick, axis)) : 0.0f;
        const int buttonCount = SDL_JoystickNumButtons(joystick);
        for (int button = 0; button < cJoystickDevice::kButtons; ++button)
            record.buttons[button] = button < buttonCount && SDL_JoystickGetButton(joystick, button) ? 1 : 0;
        return true;
    }

private:
    bool Reopen()
    {
        const std::lock_guard<std::mutex> lock(g_claimLock);
        const SdlJoystickListLock list;
        const int index = FindUnclaimedLocked(guid, false);
        if (index < 0)
            return false;
        SDL_Joystick* found = SDL_JoystickOpen(index);
        if (!found)
            return false;
        ReleaseLocked(instance);
        SDL_JoystickClose(joystick);
        joystick = found;
        instance = SDL_JoystickInstanceID(found);
        g_claimed.push_back(instance);
        return true;
    }

    SDL_Joystick* joystick;
    SDL_JoystickGUID guid;
    SDL_JoystickID instance;
};

class cSdlPadLink final : public cControllerLink {
public:
    explicit cSdlPadLink(SDL_GameController* opened)
        : pad(opened),
          guid(SDL_JoystickGetGUID(SDL_GameControllerGetJoystick(opened))),
          instance(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(opened)))
    {
    }

    ~cSdlPadLink() override
    {
        const std::lock_guard<std::mutex> lock(g_claimLock);
        ReleaseLocked(instance);
        SDL_GameControllerClose(pad);
    }

    bool Poll(cJoystickDevice& record) override
    {
        if (!SDL_GameControllerGetAttached(pad) && !Reopen())
            return false;
        // SDL's y axes already grow downwards, as the engine's do.
        record.axes[cJoystickDevice::kX] = Stick(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX));
        record.axes[cJoystickDevice::kY] = Stick(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY));
        record.axes[cJoystickDevice::kRX] = Stick(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX));
        record.axes[cJoystickDevice::kRY] = Stick(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY));
        record.axes[cJoystickDevice::kZ] = Trigger(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
        record.axes[cJoystickDevice::kRZ] =
            Trigger(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        // Buttons 11, 12 and 17-32 have no pad button and keep their values.
        struct ButtonPlace {
            int button;  // 1-based
            SDL_GameControllerButton padButton;
        };
        static constexpr ButtonPlace kButtonTable[] = {
            {1, SDL_CONTROLLER_BUTTON_A},
            {2, SDL_CONTROLLER_BUTTON_B},
            {3, SDL_CONTROLLER_BUTTON_X},
            {4, SDL_CONTROLLER_BUTTON_Y},
            {5, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
            {6, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
            {7, SDL_CONTROLLER_BUTTON_BACK},
            {8, SDL_CONTROLLER_BUTTON_START},
            {9, SDL_CONTROLLER_BUTTON_LEFTSTICK},
            {10, SDL_CONTROLLER_BUTTON_RIGHTSTICK},
            {13, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
            {14, SDL_CONTROLLER_BUTTON_DPAD_UP},
            {15, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
            {16, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
        };
        for (const ButtonPlace& place : kButtonTable)
            record.buttons[place.button - 1] = SDL_GameControllerGetButton(pad, place.padButton) ? 1 : 0;
        return true;
    }

private:
    bool Reopen()
    {
        const std::lock_guard<std::mutex> lock(g_claimLock);
        const SdlJoystickListLock list;
        const int index = FindUnclaimedLocked(guid, true);
        if (index < 0)
            return false;
        SDL_GameController* found = SDL_GameControllerOpen(index);
        if (!found)
            return false;
        ReleaseLocked(instance);
        SDL_GameControllerClose(pad);
        pad = found;
        instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(found));
        g_claimed.push_back(instance);
        return true;
    }

    SDL_GameController* pad;
    SDL_JoystickGUID guid;
    SDL_JoystickID instance;
};

int FirstEmptyEntry(std::atomic<cJoystickDevice*>* table)
{
    for (int i = 0; i < cJoystickDevice::kSlots; ++i)
        if (!table[i].load(std::memory_order_acquire))
            return i;
    return -1;
}

void Publish(std::atomic<cJoystickDevice*>* table, int entry, cJoystickDevice* record)
{
    table[entry].store(record, std::memory_order_release);
}

void Warn(const char* text, const char* detail)
{
    Utf8String message(text);
    message.Append(detail ? detail : "");
    EngineCommands::ReportWarning(message);
}

// Plain joysticks in device order while entries are free; false when the
// table filled up.
bool ListPlainJoysticks(std::atomic<cJoystickDevice*>* table, int count)
{
    for (int index = 0; index < count; ++index) {
        if (SDL_IsGameController(index) || !PlainJoystickKind(SDL_JoystickGetDeviceType(index)))
            continue;
        const int entry = FirstEmptyEntry(table);
        if (entry < 0)
            return false;
        if (ClaimedLocked(SDL_JoystickGetDeviceInstanceID(index)))
            continue;
        SDL_Joystick* joystick = SDL_JoystickOpen(index);
        if (!joystick) {
            Warn("Failed to create DirectInput device: ", SDL_JoystickNameForIndex(index));
            continue;
        }
        g_claimed.push_back(SDL_JoystickInstanceID(joystick));
        auto* record = new cJoystickDevice(reinterpret_cast<std::uintptr_t>(joystick), cJoystickDevice::kDirectInput,
                                           std::make_unique<cSdlJoystickLink>(joystick));
        Publish(table, entry, record);
    }
    return true;
}

// Then the game pads, numbered 0-3 in device order, while entries are free.
void ListPads(std::atomic<cJoystickDevice*>* table, int count)
{
    int padNumber = 0;
    for (int index = 0; index < count && padNumber < kMaxPads; ++index) {
        if (!SDL_IsGameController(index) || ClaimedLocked(SDL_JoystickGetDeviceInstanceID(index)))
            continue;
        const int entry = FirstEmptyEntry(table);
        if (entry < 0)
            return;
        SDL_GameController* pad = SDL_GameControllerOpen(index);
        if (!pad)
            continue;
        g_claimed.push_back(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)));
        auto* record = new cJoystickDevice(static_cast<std::uintptr_t>(padNumber), cJoystickDevice::kXInput,
                                           std::make_unique<cSdlPadLink>(pad));
        ++padNumber;
        Publish(table, entry, record);
    }
}

} // namespace

void cControllerSystem::Discover(std::atomic<cJoystickDevice*>* table)
{
    const std::lock_guard<std::mutex> lock(g_claimLock);
    const SdlJoystickListLock list;
    const int count = SDL_NumJoysticks();
    if (count < 0) {
        Warn("Failed to enumerate DirectInput devices", nullptr);
        return;
    }
    if (ListPlainJoysticks(table, count))
        ListPads(table, count);
}

void cControllerSystem::UpdateDevices()
{
    SDL_JoystickUpdate();
}
