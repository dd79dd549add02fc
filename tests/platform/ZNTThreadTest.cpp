#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/platform/ThreadEvent.h"
#include "engine/platform/ZNTThread.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Sleeps in rounds of `period` until stopped, recording how each sleep ended.
class SleepyThread : public ZNTThread {
public:
    explicit SleepyThread(uint32_t period) : period(period) {}
    ~SleepyThread() override { StopAndJoin(); }

    uint32_t Run() override
    {
        runs.fetch_add(1);
        while (!IsStopRequested()) {
            sleeping.Set();
            const Clock::time_point start = Clock::now();
            const bool woken = SleepUntilStopped(period);
            const Clock::time_point end = Clock::now();
            std::lock_guard<std::mutex> lock(mutex);
            sleeps.push_back({woken, std::chrono::duration<double, std::milli>(end - start).count()});
            wokeAt = end;
        }
        return 7;
    }

    // Exposes the entry so a test can run it on the calling thread.
    static uint32_t Enter(ZNTThread* object) { return ThreadEntry(object); }

    struct Sleep {
        bool woken;
        double milliseconds;
    };
    const uint32_t period;
    std::atomic<int> runs{0};
    cThreadEvent sleeping;
    std::mutex mutex;
    std::vector<Sleep> sleeps;
    Clock::time_point wokeAt;
};

// Returns on its own after one round.
class OneShotThread : public ZNTThread {
public:
    ~OneShotThread() override { StopAndJoin(); }
    uint32_t Run() override
    {
        runs.fetch_add(1);
        return 3;
    }
    std::atomic<int> runs{0};
};

TEST(ThreadEvent, AutoResetReleasesOneWaitAndKeepsAnEarlySignal)
{
    cThreadEvent event;
    event.Set();  // nobody waits yet: the signal is kept
    EXPECT_TRUE(event.Wait(1000));
    EXPECT_FALSE(event.Wait(5));  // the wait reset it

    cThreadEvent manual(true);
    manual.Set();
    EXPECT_TRUE(manual.Wait(0));
    EXPECT_TRUE(manual.Wait(0));
    manual.Reset();
    EXPECT_FALSE(manual.Wait(1));
}

// One Stop of a thread asleep in SleepUntilStopped(1000): the milliseconds
// from the Stop call to the worker's return from the sleep.
double WakeLatencyAfterStop()
{
    SleepyThread thread(1000);
    thread.Start();
    EXPECT_TRUE(thread.sleeping.Wait(5000));
    // Give the worker time to enter its wait on the event.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const Clock::time_point stopAt = Clock::now();
    thread.Stop();
    thread.WaitForExit();

    std::lock_guard<std::mutex> lock(thread.mutex);
    EXPECT_EQ(thread.sleeps.size(), 1u);
    EXPECT_TRUE(!thread.sleeps.empty() && thread.sleeps[0].woken);
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(thread.GetExitCode(), 7u);
    return std::chrono::duration<double, std::milli>(thread.wokeAt - stopAt).count();
}

TEST(ZNTThread, StopWakesASleepingThreadWithin20ms)
{
    // A few tries, so that a test machine too busy to schedule the worker
    // at once cannot fail it; a sleep that ignored the stop would take the
    // whole second every time.
    double best = 1e9;
    for (int attempt = 0; attempt < 5 && best >= 20.0; ++attempt) {
        const double latency = WakeLatencyAfterStop();
        EXPECT_LT(latency, 500.0);
        best = std::min(best, latency);
    }
    EXPECT_LT(best, 20.0) << "woke " << best << " ms after Stop at best";
}

TEST(ZNTThread, StopBeforeStartIsClearedByStart)
{
    SleepyThread thread(60);
    thread.Stop();
    const Clock::time_point start = Clock::now();
    thread.Start();
    ASSERT_TRUE(thread.sleeping.Wait(5000));
    // The first sleep must last its whole period: the early stop was undone.
    while (MillisecondsSince(start) < 5000) {
        {
            std::lock_guard<std::mutex> lock(thread.mutex);
            if (!thread.sleeps.empty()) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    thread.Stop();
    thread.WaitForExit();
    std::lock_guard<std::mutex> lock(thread.mutex);
    ASSERT_FALSE(thread.sleeps.empty());
    EXPECT_FALSE(thread.sleeps[0].woken);
    EXPECT_GE(thread.sleeps[0].milliseconds, 59.0);
    EXPECT_EQ(thread.runs.load(), 1);
}

TEST(ZNTThread, StopBeforeTheEntryMeansRunNeverRuns)
{
    SleepyThread thread(1000);
    thread.Stop();  // the request stands when the entry is reached
    EXPECT_EQ(SleepyThread::Enter(&thread), 0u);
    EXPECT_EQ(thread.runs.load(), 0);
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(SleepyThread::Enter(nullptr), 0u);
}

TEST(ZNTThread, SecondStartWhileRunningStartsNoThread)
{
    SleepyThread thread(1000);
    thread.Start();
    ASSERT_TRUE(thread.sleeping.Wait(5000));
    const uint32_t firstID = thread.GetThreadID();
    thread.Start();
    thread.Start();
    EXPECT_EQ(thread.GetThreadID(), firstID);
    thread.Stop();
    thread.WaitForExit();
    EXPECT_EQ(thread.runs.load(), 1);
    EXPECT_NE(firstID, 0u);
}

TEST(ZNTThread, ARunThatEndsByItselfCanBeStartedAgain)
{
    OneShotThread thread;
    thread.Start();
    thread.WaitForExit();
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(thread.GetExitCode(), 3u);
    thread.Start();
    thread.WaitForExit();
    EXPECT_EQ(thread.runs.load(), 2);
}

// Holds Run in the stopping state until the test opens the gate.
class GatedThread : public ZNTThread {
public:
    ~GatedThread() override
    {
        gate.Set();
        StopAndJoin();
    }
    uint32_t Run() override
    {
        runs.fetch_add(1);
        started.Set();
        while (!IsStopRequested()) SleepUntilStopped(1000);
        stopping.Set();
        gate.WaitForever();
        return 0;
    }
    std::atomic<int> runs{0};
    cThreadEvent started, stopping, gate;
};

TEST(ZNTThread, StartDuringStoppingDoesNothingUntilTheThreadEnds)
{
    GatedThread thread;
    thread.Start();
    ASSERT_TRUE(thread.started.Wait(5000));
    thread.Stop();
    ASSERT_TRUE(thread.stopping.Wait(5000));
    thread.Start();  // still running: nothing happens
    EXPECT_TRUE(thread.IsRunning());
    thread.gate.Set();
    thread.WaitForExit();
    EXPECT_EQ(thread.runs.load(), 1);
    EXPECT_FALSE(thread.IsRunning());

    thread.Start();  // ended now: a fresh run
    ASSERT_TRUE(thread.started.Wait(5000));
    EXPECT_EQ(thread.runs.load(), 2);
    thread.Stop();
    thread.gate.Set();
    thread.WaitForExit();
}

// A derived class whose Run works on its own members: its destructor stops
// and joins first, so the members outlive the thread (ASan and TSan check).
class Collector : public ZNTThread {
public:
    ~Collector() override { StopAndJoin(); }
    uint32_t Run() override
    {
        while (!IsStopRequested()) {
            std::lock_guard<std::mutex> lock(mutex);
            values.push_back(static_cast<int>(values.size()));
            if (values.size() > 1000) values.clear();
            started.Set();
        }
        return 0;
    }
    cThreadEvent started;
    std::mutex mutex;
    std::vector<int> values;
};

TEST(ZNTThread, DestroyingARunningDerivedThreadJoinsBeforeItsMembersGo)
{
    for (int round = 0; round < 20; ++round) {
        auto collector = std::make_unique<Collector>();
        collector->Start();
        ASSERT_TRUE(collector->started.Wait(5000));
        collector.reset();
    }
}

}  // namespace
