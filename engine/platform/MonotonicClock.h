#pragma once
// The engine's high-resolution timer source: a monotonic counter and its
// frequency. Production reads the system's monotonic clock; tests install a
// clock they advance by hand, so that timing code is checked without
// sleeping.

#include <cstdint>

class cClockSource {
public:
    virtual ~cClockSource() = default;
    // Counts since an arbitrary fixed origin; never goes backwards.
    virtual int64_t Counter() = 0;
    // Counts per second; 0 is taken as 1 by the readers.
    virtual int64_t Frequency() = 0;
};

class cMonotonicClock {
public:
    cMonotonicClock() = delete;

    static int64_t Counter() { return Source().Counter(); }
    // Never 0.
    static int64_t Frequency();
    // Installs a clock (not owned); null restores the system clock.
    static void SetSource(cClockSource* source);

private:
    static cClockSource& Source();
};

// A clock that moves only when told to, in nanosecond counts.
class cManualClock : public cClockSource {
public:
    explicit cManualClock(int64_t start = 0, int64_t frequency = 1000000000) : now_(start), frequency_(frequency) {}
    int64_t Counter() override { return now_; }
    int64_t Frequency() override { return frequency_; }
    void Advance(int64_t counts) { now_ += counts; }
    void Set(int64_t counts) { now_ = counts; }
    void SetFrequency(int64_t frequency) { frequency_ = frequency; }

private:
    int64_t now_;
    int64_t frequency_;
};

// The system's monotonic clock (defined with the platform's OS code).
cClockSource& SystemMonotonicClock();
