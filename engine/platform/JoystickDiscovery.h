#pragma once
// The controller discovery thread: a plain thread the platform start starts
// once per process, which lists the attached controllers into the table and
// ends.

class JoystickDiscovery {
public:
    JoystickDiscovery() = delete;

    /// Starts the thread unless it was started before.
    static void Start();
    /// Waits, without a limit, until the thread has ended; at once when it
    /// never started.
    static void Wait();
};
