#pragma once
// Holds a frame back until its period is over: it sleeps until 3 ms before
// the deadline, because the system's sleep overshoots by about that much,
// and spins on the engine timer for the rest, trading a little processor
// time for an exact period. Spin-only skips the sleep.

class FrameLimiter {
public:
    FrameLimiter() = delete;

    /// Milliseconds before the deadline at which sleeping stops.
    static constexpr int kSpinMilliseconds = 3;

    using SleepFunction = void (*)(unsigned int milliseconds);
    /// Replaces the sleep (tests on a hand-driven clock); null goes back to
    /// the platform's.
    static void SetSleepFunction(SleepFunction sleep);

    /// The engine timer now, in seconds.
    static double Now();
    /// Returns once period seconds have passed since stamp, with the time
    /// it returns at. A period of 0 or less returns at once.
    static double WaitUntil(double stamp, double period, bool spinOnly);
};
