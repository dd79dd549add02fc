// The pre-cache queue and its thread without GL: the busy flag that keeps
// "finished" false while a job runs, first-in-first-out order, and a stop
// that wakes the thread where it waits for work.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageCacheQueue.h"
#include "engine/renderer/ImageCacher.h"
#include "engine/renderer/ImagePreCache.h"
#include "tests/support/PrivateEnvironment.h"
#include "tests/renderer/ReportCapture.h"

namespace {

using namespace std::chrono_literals;

ImageCacheRequest Request(const char* path)
{
    ImageCacheRequest request;
    request.sourcePath.SetStr(path);
    request.scaleX = 0.5f;
    request.scaleY = 0.5f;
    request.maxSize = 4096;
    return request;
}

TEST(ImageCacheQueue, IsIdleOnlyWhenNothingWaitsAndNothingRuns)
{
    ImageCacheQueue queue;
    EXPECT_TRUE(queue.IsIdle());
    queue.Push(Request("/a.png"));
    queue.Push(Request("/b.png"));
    EXPECT_FALSE(queue.IsIdle());

    ImageCacheRequest taken;
    ASSERT_TRUE(queue.WaitForNext(taken, [] { return false; }));
    EXPECT_STREQ(taken.sourcePath.GetStr(), "/a.png");
    ASSERT_TRUE(queue.WaitForNext(taken, [] { return false; }));
    EXPECT_STREQ(taken.sourcePath.GetStr(), "/b.png");
    // The list is empty, but a job is running.
    EXPECT_EQ(queue.PendingCount(), 0u);
    EXPECT_FALSE(queue.IsIdle());
    queue.FinishJob();
    EXPECT_TRUE(queue.IsIdle());
}

TEST(ImageCacheQueue, AStopLeavesTheWaitWithoutTakingAJob)
{
    ImageCacheQueue queue;
    queue.Push(Request("/a.png"));
    ImageCacheRequest taken;
    EXPECT_FALSE(queue.WaitForNext(taken, [] { return true; }));
    EXPECT_TRUE(taken.sourcePath.IsEmpty());
    EXPECT_EQ(queue.PendingCount(), 1u);
    queue.DropPending();
    EXPECT_TRUE(queue.IsIdle());
}

// Holds the cache thread at the start of each job until released, and
// records the jobs in the order they began.
class JobGate {
public:
    static JobGate& Get()
    {
        static JobGate gate;
        return gate;
    }
    static void Hook(const ImageCacheRequest& request) { Get().Enter(request.sourcePath.GetStr()); }

    void Enter(const std::string& path)
    {
        std::unique_lock<std::mutex> lock(mutex);
        started.push_back(path);
        changed.notify_all();
        changed.wait(lock, [&] { return open; });
    }
    bool WaitForStarted(size_t count)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, 10s, [&] { return started.size() >= count; });
    }
    void Open()
    {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        changed.notify_all();
    }
    std::vector<std::string> Started()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return started;
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> started;
    bool open = false;
};

bool WaitUntilIdle(const ImageCacheQueue& queue)
{
    const auto limit = std::chrono::steady_clock::now() + 10s;
    while (!queue.IsIdle()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

class ImageCacherThread : public ::testing::Test {
protected:
    void SetUp() override { ImageCacher::SetJobStartHook(&JobGate::Hook); }
    void TearDown() override { ImageCacher::SetJobStartHook(nullptr); }

    zntest::ReportCapture reports;
};

TEST_F(ImageCacherThread, RunsJobsInOrderAndIsBusyUntilTheLastEnds)
{
    ImageCacheQueue queue;
    ImageCacher cacher(queue);
    cacher.Start();
    queue.Push(Request("/first.png"));
    queue.Push(Request("/second.png"));
    ASSERT_TRUE(JobGate::Get().WaitForStarted(1));
    // The thread holds the first job: one waits, and the queue is not idle.
    EXPECT_EQ(queue.PendingCount(), 1u);
    EXPECT_FALSE(queue.IsIdle());

    JobGate::Get().Open();
    ASSERT_TRUE(WaitUntilIdle(queue));
    EXPECT_EQ(JobGate::Get().Started(), (std::vector<std::string>{"/first.png", "/second.png"}));
    // Neither file exists: each job ends with the reader's message and
    // nothing else.
    EXPECT_EQ(reports.errors(), (std::vector<std::string>{"Could not find image: /first.png",
                                                          "Could not find image: /second.png"}));
    EXPECT_TRUE(cacher.IsRunning());
}

TEST_F(ImageCacherThread, StopWakesTheWaitingThreadAtOnce)
{
    ImageCacheQueue queue;
    ImageCacher cacher(queue);
    cacher.Start();
    // Let the thread reach its wait for work.
    std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(cacher.IsRunning());

    const auto before = std::chrono::steady_clock::now();
    cacher.Stop();
    cacher.WaitForExit();
    const auto took = std::chrono::steady_clock::now() - before;
    EXPECT_FALSE(cacher.IsRunning());
    EXPECT_LT(took, 2s);
    EXPECT_EQ(cacher.GetExitCode(), 0u);
}

TEST_F(ImageCacherThread, DestroyingTheCacherMidJobFinishesTheJobAndJoins)
{
    ImageCacheQueue queue;
    auto cacher = std::make_unique<ImageCacher>(queue);
    cacher->Start();
    queue.Push(Request("/held.png"));
    queue.Push(Request("/never.png"));
    ASSERT_TRUE(JobGate::Get().WaitForStarted(1));

    std::thread opener([] {
        std::this_thread::sleep_for(50ms);
        JobGate::Get().Open();
    });
    cacher.reset();  // stops, then waits for the held job to end
    opener.join();
    // The job after the stop was never begun.
    EXPECT_EQ(JobGate::Get().Started(), std::vector<std::string>{"/held.png"});
    EXPECT_EQ(queue.PendingCount(), 1u);
}

TEST_F(ImageCacherThread, StartsAgainAfterAStop)
{
    ImageCacheQueue queue;
    ImageCacher cacher(queue);
    JobGate::Get().Open();
    cacher.Start();
    cacher.Stop();
    cacher.WaitForExit();
    ASSERT_FALSE(cacher.IsRunning());

    cacher.Start();
    queue.Push(Request("/again.png"));
    ASSERT_TRUE(JobGate::Get().WaitForStarted(1));
    ASSERT_TRUE(WaitUntilIdle(queue));
    EXPECT_TRUE(cacher.IsRunning());
}

// At the end of the process the pre-cache thread is stopped and joined
// before the statics it uses go: a job it is running is finished (the
// marker file is written), and the process ends normally.
std::atomic<bool> exitJobEntered{false};

void SlowJobThenMarker(const ImageCacheRequest&)
{
    exitJobEntered.store(true);
    std::this_thread::sleep_for(200ms);
    std::ofstream(zntest::TestRoot() + "/exit-job-ended") << "ended";
}

TEST(ImagePreCacheExit, ProcessExitStopsAndJoinsTheThread)
{
    // Forked without re-running the binary, so the child writes into this
    // process's test folder; no thread exists here before the fork.
    GTEST_FLAG_SET(death_test_style, "fast");
    const std::string marker = zntest::TestRoot() + "/exit-job-ended";
    std::filesystem::remove(marker);
    EXPECT_EXIT(
        {
            EngineCommands::SetErrorReportMode(1);
            ImageCacher::SetJobStartHook(&SlowJobThenMarker);
            QueuePreCacheRequest("/none.png", 0.5f, 0.5f);
            while (!exitJobEntered.load()) std::this_thread::sleep_for(1ms);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_TRUE(std::filesystem::exists(marker));
}

} // namespace
