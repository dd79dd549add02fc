// The engine's world step. Without workers each island is built and solved
// on the stepping thread, one after another, as the library does. With
// workers every phase of the step is shared out between the stepping thread
// and the island workers (RunInParallel): the islands are found by joining
// the bodies that touch, then each is built from its seed and solved by the
// thread that takes it (b2_world_islands.cpp); the contact and broad-phase
// work that depends on one contact or one body alone is split among the
// threads too (b2_world_contacts.cpp, b2_world_impacts.cpp). The results do
// not depend on the number of workers: an island holds the same bodies,
// contacts and joints in the same order whichever thread builds it, its
// solve reads only its own bodies, contacts and joints and the static bodies
// it touches (never written by a solve), and everything that depends on
// order (the broad phase, contacts made and destroyed, the listener told,
// the time-of-impact search) runs on the stepping thread in list order.
#include <cstring>
#include <new>
#include <typeinfo>
#include <vector>

#include "box2d/b2_body.h"
#include "box2d/b2_contact.h"
#include "box2d/b2_fixture.h"
#include "box2d/b2_joint.h"
#include "box2d/b2_timer.h"
#include "box2d/b2_world.h"

#include "b2_island.h"
#include "b2_island_worker.h"
#include "b2_step_scratch.h"

#include "engine/core/EngineCommands.h"

namespace
{

// Pieces much smaller than this cost more to hand out than to do.
constexpr int32 kBodyGrain = 256;

static_assert(b2World::maxWorkerCount + 1 <= WorkerTask::kMaxPortions, "a portion for every thread of the largest pool");

} // namespace

b2World::b2World(const b2Vec2& gravity, bool allowSleep)
{
	m_destructionListener = nullptr;
	m_debugDraw = nullptr;

	m_bodyList = nullptr;
	m_jointList = nullptr;
	m_bodyCount = 0;
	m_jointCount = 0;

	m_warmStarting = true;
	m_continuousPhysics = true;
	m_subStepping = false;
	m_stepComplete = true;

	m_allowSleep = allowSleep;
	m_gravity = gravity;

	m_newContacts = false;
	m_locked = false;
	m_clearForces = true;
	m_inv_dt0 = 0.0f;

	m_contactManager.m_allocator = &m_blockAllocator;
	memset(&m_profile, 0, sizeof(b2Profile));

	m_workers = nullptr;
	m_workerCount = 1;
	m_islandCount = 0;
	m_stepScratch = new b2StepScratch;
	m_bodyListVersion = 0;
	SetThreadCount(EngineCommands::GetNumProcessorsCached());
}

b2World::~b2World()
{
	// Some shapes allocate their own memory.
	for (b2Body* b = m_bodyList; b; b = b->m_next)
	{
		b2Fixture* f = b->m_fixtureList;
		while (f)
		{
			b2Fixture* next = f->m_next;
			f->m_proxyCount = 0;
			f->Destroy(&m_blockAllocator);
			f = next;
		}
	}
	StopThreads();
	delete m_stepScratch;
}

void b2World::SetThreadCount(int count)
{
	// Inside a step (from a callback) the pool may be holding islands.
	if (m_locked)
	{
		return;
	}
	StopThreads();
	if (count < 0)
	{
		count = EngineCommands::GetNumProcessorsCached();
	}
	// A count far beyond any machine's cores would only use up the process's
	// threads (each worker is one); the pool stops at maxWorkerCount.
	if (count > maxWorkerCount)
	{
		count = maxWorkerCount;
	}
	if (count < 2)
	{
		return;
	}

	m_workers = new IslandWorkerThread[count];
	m_workerCount = count;
	int32 started = 0;
	for (int32 i = 0; i < count; ++i)
	{
		m_workers[i].Attach(&m_task, &m_startSignal, &m_doneSignal, i + 1);
		m_workers[i].Start();
		if (m_workers[i].IsRunning())
		{
			++started;
		}
	}
	// Without a single thread the jobs would wait for ever.
	if (started == 0)
	{
		StopThreads();
	}
}

void b2World::StopThreads()
{
	if (m_locked)
	{
		return;
	}
	if (m_workers != nullptr)
	{
		const int32 count = m_workerCount;
		for (int32 i = 0; i < count; ++i)
		{
			m_workers[i].Stop();
		}
		EngineCommands::Sleep(1);
		// Idle workers see their stop flag only when woken.
		m_startSignal.Broadcast();
		for (int32 i = 0; i < count; ++i)
		{
			if (m_workers[i].IsRunning())
			{
				m_workers[i].WaitForExit();
			}
		}
		delete[] m_workers;
	}
	m_workers = nullptr;
	m_workerCount = 1;
}

void b2World::SetAllowSleeping(bool flag)
{
	// Bodies asleep stay asleep and awake ones awake: the flag only decides
	// what later steps may do.
	m_allowSleep = flag;
}

void b2World::Step(float dt, int32 velocityIterations, int32 positionIterations)
{
	b2Timer stepTimer;
	m_task.stepping.store(1, std::memory_order_relaxed);

	// With workers the step's phases walk an array of the bodies (the list
	// does not change within a step) and split it among the workers.
	m_stepScratch->bodiesListed = m_workerCount >= 2;
	m_stepScratch->contactsListed = false;
	m_stepScratch->resetForImpacts = false;
	m_stepScratch->bodiesPrepared = false;
	m_stepScratch->contactsJoined = false;
	m_stepScratch->clearForces = false;
	m_stepScratch->forcesCleared = false;
	if (m_stepScratch->bodiesListed)
	{
		ListBodies();
		// The island phase's groups, readied by the synchronisation's pass
		// over the bodies and joined by the contact update's pass over the
		// contacts, each in passing.
		b2StepScratch& scratch = *m_stepScratch;
		const size_t count = scratch.allBodies.size();
		scratch.groups.parents = scratch.parents.Reserve(count);
		scratch.groups.firstSeed = scratch.firstSeed.Reserve(count);
		scratch.groups.seedCount = scratch.seedCount.Reserve(count);
		scratch.prepareIslands = true;
	}

	// The broad phase catches up with everything that moved since the last
	// search (fixtures added, bodies moved by the last solve).
	m_newContacts = false;
	SynchronizeAndFindContacts();
	m_stepScratch->prepareIslands = false;

	m_locked = true;

	b2TimeStep step;
	step.dt = dt;
	step.velocityIterations = velocityIterations;
	step.positionIterations = positionIterations;
	step.inv_dt = dt > 0.0f ? 1.0f / dt : 0.0f;
	step.dtRatio = m_inv_dt0 * dt;
	step.warmStarting = m_warmStarting;

	{
		b2Timer timer;
		CollideContacts();
		m_profile.collide = timer.GetMilliseconds();
	}

	if (m_stepComplete && step.dt > 0.0f)
	{
		Solve(step);
	}

	if (m_continuousPhysics && step.dt > 0.0f)
	{
		if (m_stepComplete)
		{
			// With workers, the bodies' time-of-impact state is reset in the
			// same pass over them, and their forces cleared when nothing can
			// read or add forces before the step ends: nothing in the phase
			// reads them, and with the library's own listener and filter no
			// code of the caller's runs in it.
			m_stepScratch->resetForImpacts = m_stepScratch->bodiesListed;
			m_stepScratch->clearForces = m_stepScratch->bodiesListed && m_clearForces && QuietCallbacks();
			SynchronizeAndFindContacts();
			m_stepScratch->forcesCleared = m_stepScratch->clearForces;
			m_stepScratch->resetForImpacts = false;
			m_stepScratch->clearForces = false;
		}
		b2Timer timer;
		SolveTOI(step);
		m_profile.solveTOI = timer.GetMilliseconds();
	}

	if (step.dt > 0.0f)
	{
		m_inv_dt0 = step.inv_dt;
	}

	if (m_clearForces && m_stepScratch->forcesCleared == false)
	{
		if (m_stepScratch->bodiesListed)
		{
			std::vector<b2Body*>& all = m_stepScratch->allBodies;
			RunInParallel(int32(all.size()), kBodyGrain, [](void* context, int32 begin, int32 end, int32) {
				b2Body* const* bodies = static_cast<b2Body* const*>(context);
				for (int32 i = begin; i < end; ++i)
				{
					// Most bodies have no force: written only when there is one.
					b2Body* b = bodies[i];
					if (b->m_force.x != 0.0f || b->m_force.y != 0.0f || b->m_torque != 0.0f)
					{
						b->m_force.SetZero();
						b->m_torque = 0.0f;
					}
				}
			}, all.data());
		}
		else
		{
			ClearForces();
		}
	}

	m_locked = false;
	m_task.stepping.store(0, std::memory_order_relaxed);
	m_profile.step = stepTimer.GetMilliseconds();
}

b2Island* b2World::BuildIsland(b2Body* seed, const b2TimeStep& step, b2Body** stack, b2Body** bodies,
							   b2Contact** contacts, b2Joint** joints, uint8* seedTaken)
{
	// A body that is not static enters the stack once per step, still
	// holding its place among the seeds (or -1).
	auto take = [seedTaken](b2Body* body) {
		body->m_flags |= b2Body::e_islandFlag;
		if (body->m_type != b2_staticBody && body->m_islandIndex >= 0)
		{
			seedTaken[body->m_islandIndex] = 1;
		}
	};

	int32 stackCount = 0;
	int32 bodyCount = 0;
	int32 staticCount = 0;
	int32 contactCount = 0;
	int32 jointCount = 0;

	stack[stackCount++] = seed;
	take(seed);

	// Depth-first search over the constraint graph.
	while (stackCount > 0)
	{
		b2Body* b = stack[--stackCount];
		b->m_islandIndex = bodyCount;
		bodies[bodyCount++] = b;

		// Islands do not grow across static bodies, which keeps them small.
		if (b->GetType() == b2_staticBody)
		{
			++staticCount;
			continue;
		}

		// Awake, without touching the sleep time.
		b->m_flags |= b2Body::e_awakeFlag;

		for (b2ContactEdge* ce = b->m_contactList; ce; ce = ce->next)
		{
			b2Contact* contact = ce->contact;
			if (contact->m_flags & b2Contact::e_islandFlag)
			{
				continue;
			}
			if (contact->IsEnabled() == false || contact->IsTouching() == false)
			{
				continue;
			}
			if (contact->m_fixtureA->m_isSensor || contact->m_fixtureB->m_isSensor)
			{
				continue;
			}
			contacts[contactCount++] = contact;
			contact->m_flags |= b2Contact::e_islandFlag;

			b2Body* other = ce->other;
			if (other->m_flags & b2Body::e_islandFlag)
			{
				continue;
			}
			stack[stackCount++] = other;
			take(other);
		}

		for (b2JointEdge* je = b->m_jointList; je; je = je->next)
		{
			if (je->joint->m_islandFlag)
			{
				continue;
			}
			b2Body* other = je->other;
			if (other->IsEnabled() == false)
			{
				continue;
			}
			joints[jointCount++] = je->joint;
			je->joint->m_islandFlag = true;

			if (other->m_flags & b2Body::e_islandFlag)
			{
				continue;
			}
			stack[stackCount++] = other;
			take(other);
		}
	}

	void* memory = m_tempAllocator.Allocate(sizeof(b2Island));
	b2Island* island = new (memory) b2Island(bodyCount, contactCount, jointCount, &m_tempAllocator,
											 m_contactManager.m_contactListener);
	memcpy(island->m_bodies, bodies, bodyCount * sizeof(b2Body*));
	memcpy(island->m_contacts, contacts, contactCount * sizeof(b2Contact*));
	memcpy(island->m_joints, joints, jointCount * sizeof(b2Joint*));
	island->m_bodyCount = bodyCount;
	island->m_staticBodyCount = staticCount;
	island->m_contactCount = contactCount;
	island->m_jointCount = jointCount;
	island->ReserveStaticBodies(staticCount);
	island->InitContactSolver(step);

	// Later islands may take the static bodies too.
	for (int32 i = 0; i < bodyCount && staticCount > 0; ++i)
	{
		if (bodies[i]->GetType() == b2_staticBody)
		{
			bodies[i]->m_flags &= ~b2Body::e_islandFlag;
			--staticCount;
		}
	}
	return island;
}

void b2World::Solve(const b2TimeStep& step)
{
	b2Timer solveTimer;
	m_profile.solveInit = 0.0f;
	m_profile.solveVelocity = 0.0f;
	m_profile.solvePosition = 0.0f;

	if (m_workerCount >= 2)
	{
		SolveIslandsInParallel(step);
		m_profile.solve = solveTimer.GetMilliseconds();
		return;
	}

	// Worst-case search arrays; each island then takes exactly its size.
	b2Body** stack = static_cast<b2Body**>(m_stackAllocator.Allocate(m_bodyCount * sizeof(b2Body*)));
	b2Body** bodies = static_cast<b2Body**>(m_stackAllocator.Allocate(m_bodyCount * sizeof(b2Body*)));
	b2Contact** contacts = static_cast<b2Contact**>(
		m_stackAllocator.Allocate(m_contactManager.m_contactCount * sizeof(b2Contact*)));
	b2Joint** joints = static_cast<b2Joint**>(m_stackAllocator.Allocate(m_jointCount * sizeof(b2Joint*)));

	// The bodies that can seed an island are known before any island is
	// built: building wakes and flags only bodies it takes in. Walking an
	// array of them, and marking them off beside it, the search never reads
	// a body of an island that is being solved meanwhile.
	std::vector<b2Body*>& seeds = m_stepScratch->seeds;
	seeds.clear();
	auto sortBody = [&seeds](b2Body* b) {
		b->m_flags &= ~b2Body::e_islandFlag;
		if (b->IsAwake() && b->IsEnabled() && b->m_type != b2_staticBody)
		{
			b->m_islandIndex = int32(seeds.size());
			seeds.push_back(b);
		}
		else
		{
			b->m_islandIndex = -1;
		}
	};
	for (b2Body* b = m_bodyList; b; b = b->m_next)
	{
		sortBody(b);
	}
	std::vector<uint8_t>& seedTaken = m_stepScratch->seedTaken;
	seedTaken.assign(seeds.size(), 0);
	for (b2Contact* c = m_contactManager.m_contactList; c; c = c->m_next)
	{
		c->m_flags &= ~b2Contact::e_islandFlag;
	}
	for (b2Joint* j = m_jointList; j; j = j->m_next)
	{
		j->m_islandFlag = false;
	}
	m_islandCount = 0;

	b2Timer buildTimer;
	for (size_t i = 0; i < seeds.size(); ++i)
	{
		if (seedTaken[i])
		{
			continue;
		}
		b2Island* island = BuildIsland(seeds[i], step, stack, bodies, contacts, joints, seedTaken.data());
		++m_islandCount;

		b2Profile profile;
		island->Solve(&profile, step, m_gravity, m_allowSleep);
		if (island->ReadyToSleep())
		{
			island->PutToSleep();
		}
		island->~b2Island();
		m_tempAllocator.Reset();
	}
	m_profile.solveInit = buildTimer.GetMilliseconds();

	m_stackAllocator.Free(joints);
	m_stackAllocator.Free(contacts);
	m_stackAllocator.Free(bodies);
	m_stackAllocator.Free(stack);

	m_profile.solve = solveTimer.GetMilliseconds();
	m_tempAllocator.Reset();
}

void b2World::RunInParallel(int32 count, int32 grain, WorkerTask::RunFunction run, void* context)
{
	if (count <= 0)
	{
		return;
	}
	if (m_workerCount < 2 || count <= grain)
	{
		run(context, 0, count, 0);
		return;
	}

	// Closed (odd) while it is rewritten, once no worker is inside it.
	WorkerTask& task = m_task;
	const uint32_t generation = task.generation.load(std::memory_order_relaxed);
	task.generation.store(generation + 1, std::memory_order_seq_cst);
	while (task.users.load(std::memory_order_seq_cst) != 0)
	{
		WorkerPause();
	}
	task.run = run;
	task.context = context;
	task.Cut(count, grain, m_workerCount + 1);
	task.done.store(0, std::memory_order_relaxed);
	task.generation.store(generation + 2, std::memory_order_seq_cst);
	if (task.sleepers.load(std::memory_order_seq_cst) > 0)
	{
		m_startSignal.Broadcast();
	}
	// This thread takes items too rather than wait idle.
	task.Work(0);
	WaitForTaskDone(task, m_doneSignal);
}

bool b2World::QuietCallbacks() const
{
	const b2ContactListener* listener = m_contactManager.m_contactListener;
	const b2ContactFilter* filter = m_contactManager.m_contactFilter;
	return (listener == nullptr || typeid(*listener) == typeid(b2ContactListener)) &&
		   (filter == nullptr || typeid(*filter) == typeid(b2ContactFilter));
}

void b2World::ListBodies()
{
	b2StepScratch& scratch = *m_stepScratch;
	std::vector<b2Body*>& all = scratch.allBodies;
	if (scratch.bodiesVersion == m_bodyListVersion && all.size() == size_t(m_bodyCount))
	{
		return;
	}
	all.clear();
	for (b2Body* b = m_bodyList; b; b = b->m_next)
	{
		all.push_back(b);
	}
	scratch.bodiesVersion = m_bodyListVersion;
}
