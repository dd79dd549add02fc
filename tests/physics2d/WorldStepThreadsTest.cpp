// The threaded world step: islands solved on worker threads give the same
// bits as islands solved one after another on the stepping thread, static
// bodies shared by islands are never written, and the worker pool is
// started, replaced and joined as asked.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <atomic>
#include <cstring>
#include <dirent.h>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "tests/physics2d/PhysicsScenes.h"

namespace {

using namespace physics_scenes;

constexpr float kStep = 1.0f / 60.0f;

struct Outcome {
    std::uint64_t hash;
    int firstIslandCount;
};

Outcome RunStacks(int workers, bool allowSleep, int steps)
{
    b2World world(b2Vec2(0.0f, -10.0f), allowSleep);
    world.SetThreadCount(workers);
    BuildStacksScene(world);
    Outcome outcome{0, 0};
    for (int i = 0; i < steps; ++i) {
        world.Step(kStep, 10, 10);
        if (i == 0)
            outcome.firstIslandCount = world.GetIslandCount();
    }
    outcome.hash = StateHash(world);
    return outcome;
}

// The threads of this process, as the kernel lists them.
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

class WorkerCounts : public ::testing::TestWithParam<int> {};

TEST_P(WorkerCounts, StacksOnOneGroundGiveTheSameBitsAsOneThread)
{
    for (bool allowSleep : {true, false}) {
        SCOPED_TRACE(allowSleep ? "sleeping allowed" : "sleeping off");
        const Outcome alone = RunStacks(1, allowSleep, 300);
        const Outcome threaded = RunStacks(GetParam(), allowSleep, 300);
        // Eight stacks, the pendulum, the jointed pair and the paddle.
        EXPECT_EQ(alone.firstIslandCount, 11);
        EXPECT_EQ(threaded.firstIslandCount, alone.firstIslandCount);
        EXPECT_EQ(threaded.hash, alone.hash);
    }
}

TEST_P(WorkerCounts, APileBigEnoughToSplitEveryPhaseGivesTheSameBits)
{
    auto run = [](int workers) {
        b2World world(b2Vec2(0.0f, -10.0f), true);
        world.SetThreadCount(workers);
        BuildPileScene(world);
        for (int i = 0; i < 120; ++i)
            world.Step(kStep, 10, 10);
        EXPECT_GT(world.GetContactCount(), 1000);
        return StateHash(world);
    };
    EXPECT_EQ(run(GetParam()), run(1));
}

// Records, in order, what the stepping thread tells a contact listener;
// impulse reports come from the workers and are only counted.
class RecordingListener : public b2ContactListener {
public:
    struct Event {
        int kind;
        const b2Body* a;
        const b2Body* b;
        int points;
    };
    std::vector<Event> events;
    std::atomic<int> postSolves{0};

    void BeginContact(b2Contact* contact) override { Record(1, contact); }
    void EndContact(b2Contact* contact) override { Record(2, contact); }
    void PreSolve(b2Contact* contact, const b2Manifold* old) override { Record(10 + old->pointCount, contact); }
    void PostSolve(b2Contact*, const b2ContactImpulse*) override { ++postSolves; }

private:
    void Record(int kind, b2Contact* contact)
    {
        events.push_back({kind, contact->GetFixtureA()->GetBody(), contact->GetFixtureB()->GetBody(),
                          contact->GetManifold()->pointCount});
    }
};

TEST_P(WorkerCounts, AContactListenerHearsTheSameInTheSameOrder)
{
    struct Run {
        std::uint64_t hash;
        std::vector<std::vector<int>> events;  // kind, the bodies' places, points
        int postSolves;
    };
    auto run = [](int workers) {
        b2World world(b2Vec2(0.0f, -10.0f), true);
        world.SetThreadCount(workers);
        RecordingListener listener;
        world.SetContactListener(&listener);
        BuildPileScene(world);
        std::map<const b2Body*, int> index;
        for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext())
            index.emplace(body, int(index.size()));
        for (int i = 0; i < 60; ++i) {
            if (i == 30) {
                // Joined bodies stop colliding: their contacts are filtered
                // away in the next update.
                for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
                    b2Body* a = c->GetFixtureA()->GetBody();
                    b2Body* b = c->GetFixtureB()->GetBody();
                    if (c->IsTouching() && a->GetType() == b2_dynamicBody && b->GetType() == b2_dynamicBody) {
                        b2RevoluteJointDef joint;
                        joint.Initialize(a, b, a->GetPosition());
                        world.CreateJoint(&joint);
                        break;
                    }
                }
            }
            world.Step(kStep, 10, 10);
        }
        Run result{StateHash(world), {}, listener.postSolves.load()};
        for (const RecordingListener::Event& e : listener.events)
            result.events.push_back({e.kind, index[e.a], index[e.b], e.points});
        return result;
    };
    const Run alone = run(1);
    const Run threaded = run(GetParam());
    EXPECT_GT(alone.events.size(), 100u);
    EXPECT_EQ(threaded.events, alone.events);
    EXPECT_EQ(threaded.postSolves, alone.postSolves);
    EXPECT_EQ(threaded.hash, alone.hash);
}

// Bullets that bounce back within a step into walls they were nowhere near
// when the step began: the impacts found later in the step are with
// contacts made during it. And a bullet into a corner, hitting both walls at
// the same moment.
b2World* BuildBouncingBullets(b2World& world)
{
    b2BodyDef wallsDefinition;
    b2Body* walls = world.CreateBody(&wallsDefinition);
    b2FixtureDef wall;
    wall.restitution = 1.0f;
    wall.friction = 0.0f;
    b2PolygonShape box;
    for (int lane = 0; lane < 4; ++lane) {
        const float y = 3.0f * float(lane);
        box.SetAsBox(0.5f, 1.0f, b2Vec2(4.0f - 0.5f, y), 0.0f);
        wall.shape = &box;
        walls->CreateFixture(&wall);
        box.SetAsBox(0.5f, 1.0f, b2Vec2(5.3f + 0.05f * float(lane) + 0.5f, y), 0.0f);
        walls->CreateFixture(&wall);
    }
    box.SetAsBox(0.5f, 4.0f, b2Vec2(20.5f, 24.0f), 0.0f);
    walls->CreateFixture(&wall);
    box.SetAsBox(4.0f, 0.5f, b2Vec2(24.0f, 20.5f), 0.0f);
    walls->CreateFixture(&wall);

    b2CircleShape ball;
    ball.m_radius = 0.1f;
    b2FixtureDef shot;
    shot.shape = &ball;
    shot.density = 1.0f;
    shot.restitution = 1.0f;
    shot.friction = 0.0f;
    auto fire = [&](float x, float y, float vx, float vy) {
        b2BodyDef definition;
        definition.type = b2_dynamicBody;
        definition.bullet = true;
        definition.position.Set(x, y);
        definition.linearVelocity.Set(vx, vy);
        world.CreateBody(&definition)->CreateFixture(&shot);
    };
    for (int lane = 0; lane < 4; ++lane)
        fire(5.0f, 3.0f * float(lane), 600.0f, 0.0f);
    fire(23.0f, 23.0f, -300.0f, -300.0f);
    return &world;
}

TEST_P(WorkerCounts, BulletsBouncingWithinAStepGiveTheSameBits)
{
    auto run = [](int workers) {
        b2World world(b2Vec2(0.0f, 0.0f), false);
        world.SetThreadCount(workers);
        BuildBouncingBullets(world);
        for (int i = 0; i < 20; ++i)
            world.Step(kStep, 10, 10);
        // Every bullet is still between its walls.
        for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
            if (body->GetType() != b2_dynamicBody)
                continue;
            const b2Vec2 p = body->GetPosition();
            if (p.x < 15.0f)
                EXPECT_TRUE(p.x > 4.0f && p.x < 6.8f) << p.x;
            else
                EXPECT_TRUE(p.x > 21.0f && p.y > 21.0f) << p.x << " " << p.y;
        }
        return StateHash(world);
    };
    EXPECT_EQ(run(GetParam()), run(1));
}

// Many small islands that the world's own changes between steps keep
// rearranging: bodies made and destroyed, a body disabled and enabled again
// (its joint drops out of its island and comes back), a fixture's filter
// changed (its contacts are destroyed), a stack put to sleep and one made
// static for a while, with joints tying some stacks together across
// islands, a kinematic bar sweeping through others and a sensor over all.
struct IslandsRun {
    std::uint64_t hash;
    std::vector<int> islandCounts;
    int contacts;
};

IslandsRun RunChangingIslands(int workers, bool allowSleep)
{
    b2World world(b2Vec2(0.0f, -10.0f), allowSleep);
    world.SetThreadCount(workers);
    b2Body* ground = AddGround(world, 200.0f);
    b2PolygonShape band;
    band.SetAsBox(200.0f, 0.5f, b2Vec2(0.0f, 2.0f), 0.0f);
    b2FixtureDef sensor;
    sensor.shape = &band;
    sensor.isSensor = true;
    ground->CreateFixture(&sensor);

    std::vector<b2Body*> bottoms;
    for (int i = 0; i < 110; ++i) {
        const float x = -190.0f + 3.4f * float(i);
        bottoms.push_back(AddBox(world, x, 0.5f, 0.0f));
        for (int k = 0; k < 1 + i % 3; ++k)
            AddBox(world, x + 0.05f, 1.52f + 1.02f * float(k), 0.0f);
    }
    // Joints between neighbouring stacks, and one to a body that is
    // disabled later.
    for (int i = 0; i + 1 < 110; i += 9) {
        b2DistanceJointDef link;
        link.Initialize(bottoms[size_t(i)], bottoms[size_t(i + 1)], bottoms[size_t(i)]->GetPosition(),
                        bottoms[size_t(i + 1)]->GetPosition());
        world.CreateJoint(&link);
    }
    b2Body* hanging = AddBox(world, 150.0f, 8.0f, 0.0f, 0.3f);
    b2RevoluteJointDef hinge;
    hinge.Initialize(bottoms[100], hanging, bottoms[100]->GetPosition());
    world.CreateJoint(&hinge);

    b2BodyDef barDefinition;
    barDefinition.type = b2_kinematicBody;
    barDefinition.position.Set(-100.0f, 1.5f);
    barDefinition.linearVelocity.Set(6.0f, 0.0f);
    b2Body* bar = world.CreateBody(&barDefinition);
    b2PolygonShape barShape;
    barShape.SetAsBox(2.0f, 0.2f);
    bar->CreateFixture(&barShape, 0.0f);

    IslandsRun run{0, {}, 0};
    for (int step = 0; step < 150; ++step) {
        switch (step) {
        case 20:
            world.DestroyBody(bottoms[3]);
            world.DestroyBody(bottoms[40]);
            break;
        case 30:
            hanging->SetEnabled(false);
            AddBox(world, -20.0f, 9.0f, 0.4f);
            AddBox(world, 60.0f, 6.0f, 0.2f);
            break;
        case 45: {
            b2Filter apart;
            apart.groupIndex = -1;
            bottoms[50]->GetFixtureList()->SetFilterData(apart);
            ground->GetFixtureList()->SetFilterData(apart);
            break;
        }
        case 60:
            bottoms[70]->SetAwake(false);
            bottoms[80]->SetType(b2_staticBody);
            break;
        case 75:
            hanging->SetEnabled(true);
            bottoms[80]->SetType(b2_dynamicBody);
            break;
        case 90:
            for (int i = 60; i < 66; ++i)
                world.DestroyBody(bottoms[size_t(i)]);
            break;
        default:
            break;
        }
        world.Step(kStep, 10, 10);
        run.islandCounts.push_back(world.GetIslandCount());
    }
    run.hash = StateHash(world);
    run.contacts = world.GetContactCount();
    return run;
}

TEST_P(WorkerCounts, IslandsRearrangedBetweenStepsGiveTheSameBits)
{
    for (bool allowSleep : {true, false}) {
        SCOPED_TRACE(allowSleep ? "sleeping allowed" : "sleeping off");
        const IslandsRun alone = RunChangingIslands(1, allowSleep);
        const IslandsRun threaded = RunChangingIslands(GetParam(), allowSleep);
        // Enough contacts that the contact update is shared out.
        EXPECT_GT(alone.contacts, 300);
        EXPECT_GT(alone.islandCounts.front(), 90);
        EXPECT_EQ(threaded.islandCounts, alone.islandCounts);
        EXPECT_EQ(threaded.hash, alone.hash);
    }
}

TEST_P(WorkerCounts, ThousandsOfSmallIslandsAndAFewLargeGiveTheSameBits)
{
    // More islands than are sorted by size: the large ones go first, the
    // small ones are handed out several at a time.
    auto run = [](int workers) {
        b2World world(b2Vec2(0.0f, -10.0f), false);
        world.SetThreadCount(workers);
        AddGround(world, 900.0f);
        for (int i = 0; i < 1500; ++i)
            AddBox(world, -880.0f + 1.1f * float(i), 0.5f + 0.3f * float(i % 4), 0.05f * float(i % 7), 0.4f);
        for (int s = 0; s < 3; ++s)
            for (int k = 0; k < 70; ++k)
                AddBox(world, 800.0f + 20.0f * float(s), 0.5f + 1.02f * float(k), 0.0f);
        std::vector<int> islandCounts;
        for (int i = 0; i < 40; ++i) {
            world.Step(kStep, 10, 10);
            islandCounts.push_back(world.GetIslandCount());
        }
        EXPECT_GT(islandCounts.back(), 1024);
        return std::make_pair(StateHash(world), islandCounts);
    };
    EXPECT_EQ(run(GetParam()), run(1));
}

TEST_P(WorkerCounts, ForcesLastOneStepWhateverTheCallbacks)
{
    // Forces and torques pushed on some bodies before some steps only: a
    // force left over into the next step would change the bits. With the
    // library's own filter the forces are cleared in an earlier pass than
    // with a filter of the caller's.
    struct Filter : b2ContactFilter {
    } filter;
    auto run = [&filter](int workers, bool ownFilter) {
        b2World world(b2Vec2(0.0f, -10.0f), true);
        world.SetThreadCount(workers);
        if (ownFilter)
            world.SetContactFilter(&filter);
        BuildPileScene(world);
        for (int i = 0; i < 90; ++i) {
            if (i % 3 == 0) {
                int k = 0;
                for (b2Body* body = world.GetBodyList(); body; body = body->GetNext(), ++k) {
                    if (body->GetType() == b2_dynamicBody && k % 5 == 0) {
                        body->ApplyForceToCenter(b2Vec2(40.0f * float(k % 7) - 120.0f, 300.0f), true);
                        body->ApplyTorque(float(k % 3) - 1.0f, true);
                    }
                }
            }
            world.Step(kStep, 10, 10);
        }
        return StateHash(world);
    };
    for (bool ownFilter : {false, true}) {
        SCOPED_TRACE(ownFilter ? "the caller's filter" : "the library's filter");
        EXPECT_EQ(run(GetParam(), ownFilter), run(1, ownFilter));
    }
}

INSTANTIATE_TEST_SUITE_P(WorldStep, WorkerCounts, ::testing::Values(2, 4, 15));

TEST(WorldStepThreads, SharedStaticGroundIsNeverWritten)
{
    b2World world(b2Vec2(0.0f, -10.0f), true);
    world.SetThreadCount(15);
    b2Body* ground = BuildStacksScene(world);
    b2Transform before = ground->GetTransform();
    const b2Vec2 centreBefore = ground->GetWorldCenter();
    for (int i = 0; i < 300; ++i)
        world.Step(kStep, 10, 10);
    const b2Transform after = ground->GetTransform();
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    EXPECT_EQ(ground->GetWorldCenter(), centreBefore);
    EXPECT_EQ(ground->GetLinearVelocity(), b2Vec2(0.0f, 0.0f));
    EXPECT_EQ(ground->GetAngularVelocity(), 0.0f);
}

TEST(WorldStepThreads, BoxesComeToRestOnTheGround)
{
    // The threaded solve still solves: a box dropped onto the ground ends
    // resting on it, and the island then falls asleep.
    b2World world(b2Vec2(0.0f, -10.0f), true);
    world.SetThreadCount(4);
    AddGround(world, 10.0f);
    b2Body* box = AddBox(world, 0.0f, 3.0f, 0.0f);
    for (int i = 0; i < 300; ++i)
        world.Step(kStep, 10, 10);
    EXPECT_NEAR(box->GetPosition().y, 0.5f, 0.02f);
    EXPECT_FALSE(box->IsAwake());
}

TEST(WorldStepThreads, ThreadCountRules)
{
    const int processors = EngineCommands::GetNumProcessorsCached();
    b2World world(b2Vec2(0.0f, 10.0f), true);
    // The constructor starts one worker per processor (none on one).
    EXPECT_EQ(world.GetThreadCount(), processors > 1 ? std::min(processors, 64) : 1);

    const struct {
        int asked;
        int workers;
    } cases[] = {
        {0, 1}, {1, 1}, {2, 2}, {15, 15}, {64, 64}, {65, 64}, {1000, 64},
        {-1, processors > 1 ? std::min(processors, 64) : 1}, {-7, processors > 1 ? std::min(processors, 64) : 1},
    };
    const int baseline = ThreadCount() - world.GetThreadCount() * (world.GetThreadCount() > 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        world.SetThreadCount(c.asked);
        EXPECT_EQ(world.GetThreadCount(), c.workers);
        // The old pool is gone before the new one starts: exactly the new
        // workers run.
        EXPECT_EQ(ThreadCount(), baseline + (c.workers > 1 ? c.workers : 0));
    }
}

TEST(WorldStepThreads, StopThreadsAndDestructionJoinTheWorkers)
{
    {
        // Sanitizer runtimes start a helper thread with the first thread
        // made; counted from here on, only the workers come and go.
        b2World first(b2Vec2(0.0f, 10.0f), true);
        first.SetThreadCount(2);
    }
    const int before = ThreadCount();
    {
        b2World world(b2Vec2(0.0f, 10.0f), true);
        world.SetThreadCount(6);
        EXPECT_EQ(ThreadCount(), before + 6);
        world.StopThreads();
        EXPECT_EQ(ThreadCount(), before);
        EXPECT_EQ(world.GetThreadCount(), 1);
        world.SetThreadCount(5);
        AddGround(world, 5.0f);
        AddBox(world, 0.0f, 0.5f, 0.0f);
        world.Step(kStep, 10, 10);
        EXPECT_EQ(world.GetIslandCount(), 1);
        EXPECT_EQ(ThreadCount(), before + 5);
    }
    // Destroyed while its workers were idle: all woken, stopped and joined.
    EXPECT_EQ(ThreadCount(), before);
}

TEST(WorldStepThreads, ThePoolStaysAsItIsWhenACallbackAsksForAnother)
{
    struct Meddler : b2ContactListener {
        b2World* world = nullptr;
        int calls = 0;
        void BeginContact(b2Contact*) override
        {
            ++calls;
            world->SetThreadCount(1);
            world->StopThreads();
        }
    } meddler;
    b2World world(b2Vec2(0.0f, -10.0f), true);
    world.SetThreadCount(3);
    meddler.world = &world;
    world.SetContactListener(&meddler);
    AddGround(world, 5.0f);
    AddBox(world, 0.0f, 0.6f, 0.0f);
    for (int i = 0; i < 20; ++i)
        world.Step(kStep, 10, 10);
    EXPECT_GT(meddler.calls, 0);
    EXPECT_EQ(world.GetThreadCount(), 3);
    world.SetContactListener(nullptr);
    world.SetThreadCount(1);
    EXPECT_EQ(world.GetThreadCount(), 1);
}

TEST(WorldStepThreads, NoAwakeBodyBuildsNoIsland)
{
    b2World world(b2Vec2(0.0f, -10.0f), true);
    world.SetThreadCount(4);
    AddGround(world, 5.0f);
    b2Body* box = AddBox(world, 0.0f, 0.5f, 0.0f);
    world.Step(kStep, 10, 10);
    EXPECT_EQ(world.GetIslandCount(), 1);
    box->SetAwake(false);
    for (int i = 0; i < 3; ++i) {
        world.Step(kStep, 10, 10);
        EXPECT_EQ(world.GetIslandCount(), 0);
    }
    EXPECT_FALSE(box->IsAwake());
}

TEST(WorldStepThreads, IslandsAreCountedPerStep)
{
    for (int workers : {1, 3}) {
        SCOPED_TRACE(workers);
        b2World world(b2Vec2(0.0f, -10.0f), false);
        world.SetThreadCount(workers);
        AddGround(world, 20.0f);
        // Three separate stacks, then two of them pushed into one.
        AddStack(world, -6.0f, 2, 0.0f);
        AddStack(world, 0.0f, 2, 0.0f);
        AddStack(world, 6.0f, 2, 0.0f);
        world.Step(kStep, 10, 10);
        EXPECT_EQ(world.GetIslandCount(), 3);
        AddBox(world, 3.0f, 2.55f, 0.0f, 2.55f);
        world.Step(kStep, 10, 10);
        world.Step(kStep, 10, 10);
        EXPECT_EQ(world.GetIslandCount(), 2);
    }
}

} // namespace
