// The 2D world's island workers over the engine's life: started with the
// world, replaced with it by the reset, stopped and joined by the shut-down.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <dirent.h>

#include <algorithm>

#include "engine/core/EngineCommands.h"
#include "tests/support/EngineHostFixture.h"

namespace {

using E = EngineCommands;

int ThreadCount()
{
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return -1;
    int count = 0;
    while (dirent* entry = readdir(tasks))
        if (entry->d_name[0] != '.')
            ++count;
    closedir(tasks);
    return count;
}

class PhysicsWorkersLifecycle : public zntest::EngineOnHost {};

TEST_F(PhysicsWorkersLifecycle, ResetReplacesThePoolAndShutDownJoinsIt)
{
    Start(64, 64);
    const int processors = E::GetNumProcessorsCached();
    ASSERT_NE(E::physicsWorld, nullptr);
    EXPECT_EQ(E::physicsWorld->GetThreadCount(), processors > 1 ? std::min(processors, 64) : 1);

    E::SetPhysicsThreads(6);
    const int withSix = ThreadCount();
    E::SetPhysicsThreads(2);
    EXPECT_EQ(ThreadCount(), withSix - 4);

    // The reset's new world starts its own pool; the old one is joined.
    E::ResetEngine();
    const int perProcessor = processors > 1 ? std::min(processors, 64) : 1;
    EXPECT_EQ(E::physicsWorld->GetThreadCount(), perProcessor);
    E::SetPhysicsThreads(3);
    const int withThree = ThreadCount();
    EXPECT_EQ(withThree, withSix - 3);

    E::ShutdownEngine();
    EXPECT_EQ(E::physicsWorld->GetThreadCount(), 1);
    EXPECT_LE(ThreadCount(), withThree - 3);
}

} // namespace
