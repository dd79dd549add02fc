// How a world step's task hands its items out: every item runs exactly
// once, in pieces that start at multiples of the grain, whichever threads
// come and in whatever order, and exactly one thread sees the last piece
// done. A piece lost or run twice would leave bodies unsolved or solve them
// twice.
#include <gtest/gtest.h>

#include <box2d/b2_worker_task.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

struct Case {
    int32 count;
    int32 grain;
    int32 threads;
};

// What the run function saw: how often each item ran, and any piece that
// started off the grain or was longer than it.
struct Seen {
    explicit Seen(int32 count) : runs(new std::atomic<int>[size_t(count)]), count(count)
    {
        for (int32 i = 0; i < count; ++i)
            runs[size_t(i)].store(0);
    }
    std::unique_ptr<std::atomic<int>[]> runs;
    int32 count;
    int32 grain = 1;
    std::atomic<int> badPieces{0};
    std::atomic<int> badThreads{0};
    int32 threads = 1;
};

void Record(void* context, int32 begin, int32 end, int32 thread)
{
    Seen& seen = *static_cast<Seen*>(context);
    if (begin % seen.grain != 0 || end - begin > seen.grain || end <= begin || end > seen.count)
        seen.badPieces.fetch_add(1);
    if (thread < 0 || thread >= seen.threads)
        seen.badThreads.fetch_add(1);
    for (int32 i = begin; i < end; ++i)
        seen.runs[size_t(i)].fetch_add(1);
}

void ExpectEveryItemOnce(const Seen& seen)
{
    int wrong = 0;
    for (int32 i = 0; i < seen.count; ++i)
        wrong += seen.runs[size_t(i)].load() != 1;
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(seen.badPieces.load(), 0);
    EXPECT_EQ(seen.badThreads.load(), 0);
}

void Open(WorkerTask& task, Seen& seen, const Case& c)
{
    seen.grain = c.grain;
    seen.threads = c.threads;
    task.run = Record;
    task.context = &seen;
    task.Cut(c.count, c.grain, c.threads);
    task.done.store(0);
}

class WorkerTaskCases : public testing::TestWithParam<Case> {};

// One thread alone (the others never came, or came too late), each thread
// of the pool in turn: it takes its own portion and every other one.
TEST_P(WorkerTaskCases, AnyThreadAloneRunsEveryItemOnceAndFinishesTheTask)
{
    const Case c = GetParam();
    for (int32 thread = 0; thread < c.threads; ++thread) {
        WorkerTask task;
        Seen seen(c.count);
        Open(task, seen, c);
        EXPECT_TRUE(task.Work(thread)) << "thread " << thread;
        ExpectEveryItemOnce(seen);
        EXPECT_EQ(task.done.load(), c.count);
        // A thread that comes once everything is taken finds nothing.
        EXPECT_FALSE(task.Work((thread + 1) % c.threads));
        ExpectEveryItemOnce(seen);
    }
}

TEST_P(WorkerTaskCases, AllThreadsAtOnceRunEveryItemOnceAndOneSeesTheEnd)
{
    const Case c = GetParam();
    for (int round = 0; round < 20; ++round) {
        WorkerTask task;
        Seen seen(c.count);
        Open(task, seen, c);
        std::atomic<int> finishers{0};
        std::vector<std::thread> threads;
        for (int32 t = 1; t < c.threads; ++t)
            threads.emplace_back([&task, &finishers, t] { finishers += task.Work(t) ? 1 : 0; });
        finishers += task.Work(0) ? 1 : 0;
        for (std::thread& thread : threads)
            thread.join();
        ExpectEveryItemOnce(seen);
        EXPECT_EQ(finishers.load(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cuts, WorkerTaskCases,
                         testing::Values(Case{1, 1, 1},          // one item, one thread
                                         Case{1000, 256, 16},    // last piece short
                                         Case{1024, 256, 16},    // fewer pieces than threads
                                         Case{400, 1, 16},       // islands one by one
                                         Case{5, 1, 16},         // threads without a portion
                                         Case{4097, 64, 3},      // uneven portions
                                         Case{20000, 256, WorkerTask::kMaxPortions}));

} // namespace
