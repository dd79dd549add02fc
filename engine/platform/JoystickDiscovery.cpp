#include "engine/platform/JoystickDiscovery.h"

#include <mutex>
#include <thread>

#include "engine/core/EngineCommands.h"

namespace {

// Joins a thread still running when the process ends, so that it never
// outlives the table it writes.
struct DiscoveryThread {
    std::mutex lock;
    std::thread thread;
    bool started = false;

    ~DiscoveryThread()
    {
        if (thread.joinable())
            thread.join();
    }
};

DiscoveryThread& Discovery()
{
    static DiscoveryThread discovery;
    return discovery;
}

} // namespace

void JoystickDiscovery::Start()
{
    DiscoveryThread& discovery = Discovery();
    const std::lock_guard<std::mutex> guard(discovery.lock);
    // Controllers are found once: a later start keeps what the first found.
    if (discovery.started)
        return;
    discovery.started = true;
    discovery.thread = std::thread([] { EngineCommands::PlatformJoystickThread(EngineCommands::joysticks); });
}

void JoystickDiscovery::Wait()
{
    DiscoveryThread& discovery = Discovery();
    const std::lock_guard<std::mutex> guard(discovery.lock);
    if (discovery.thread.joinable())
        discovery.thread.join();
}
