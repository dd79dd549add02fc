// The engine's world step. Each step builds the constraint islands on the
// stepping thread and, with workers, hands every island to the pool of
// island workers, waits until all are solved and then runs the
// time-of-impact phase itself. The results do not depend on the number of
// workers: an island's solve reads only its own bodies, contacts and joints
// and the static bodies it touches (never written by a solve), and the
// decisions that change bodies outside the island's own state (sleeping)
// are applied on the stepping thread after the wait. The step's other
// phases split the work that depends on one contact or one body alone among
// the workers too (b2_world_contacts.cpp, b2_world_impacts.cpp).
#include <cstring>
#include <new>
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
constexpr int32 kContactGrain = 256;
constexpr int32 kBodyGrain = 256;
// Fewer bodies than this are walked in their list.
constexpr int32 kListedBodies = 256;
// Jobs per thread of a parallel phase: enough that a thread held up
// elsewhere leaves its share to the others.
constexpr int32 kPiecesPerThread = 4;
constexpr int32 kMostPieces = 256;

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
		m_workers[i].Attach(&m_startSignal, &m_doneSignal, &m_jobLock, &m_islandJobs);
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
		std::lock_guard<std::mutex> hold(m_jobLock);
		m_islandJobs.head.store(nullptr, std::memory_order_relaxed);
		m_islandJobs.busyWorkers = 0;
		m_islandJobs.islandsDone.store(true, std::memory_order_relaxed);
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

	// With workers the step's phases walk an array of the bodies (the list
	// does not change within a step) and split it among the workers.
	m_stepScratch->bodiesListed = m_workerCount >= 2 && m_bodyCount > kListedBodies;
	m_stepScratch->contactsListed = false;
	if (m_stepScratch->bodiesListed)
	{
		std::vector<b2Body*>& all = m_stepScratch->allBodies;
		all.clear();
		for (b2Body* b = m_bodyList; b; b = b->m_next)
		{
			all.push_back(b);
		}
	}

	// The broad phase catches up with everything that moved since the last
	// search (fixtures added, bodies moved by the last solve).
	m_newContacts = false;
	SynchronizeAndFindContacts();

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
			SynchronizeAndFindContacts();
		}
		b2Timer timer;
		SolveTOI(step);
		m_profile.solveTOI = timer.GetMilliseconds();
	}

	if (step.dt > 0.0f)
	{
		m_inv_dt0 = step.inv_dt;
	}

	if (m_clearForces)
	{
		if (m_stepScratch->bodiesListed)
		{
			std::vector<b2Body*>& all = m_stepScratch->allBodies;
			RunInParallel(int32(all.size()), kBodyGrain, [](void* context, int32 begin, int32 end) {
				b2Body* const* bodies = static_cast<b2Body* const*>(context);
				for (int32 i = begin; i < end; ++i)
				{
					bodies[i]->m_force.SetZero();
					bodies[i]->m_torque = 0.0f;
				}
			}, all.data());
		}
		else
		{
			ClearForces();
		}
	}

	m_locked = false;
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

IslandJob* b2World::PushIslandJob(b2Island* island, const b2TimeStep& step, IslandJob* builtBefore)
{
	void* memory = m_tempAllocator.Allocate(sizeof(IslandJob));
	IslandJob* job = new (memory) IslandJob;
	job->island = island;
	job->step = step;
	job->gravity = m_gravity;
	job->allowSleep = m_allowSleep;
	job->built = builtBefore;

	job->run = nullptr;
	job->context = nullptr;
	job->begin = 0;
	job->end = 0;
	{
		std::lock_guard<std::mutex> hold(m_jobLock);
		job->next = m_islandJobs.head.load(std::memory_order_relaxed);
		m_islandJobs.head.store(job, std::memory_order_relaxed);
		m_islandJobs.islandsDone.store(false, std::memory_order_relaxed);
	}
	// An idle worker starts on it while further islands are built; once all
	// are busy this costs no more than a look at the waiter count.
	m_startSignal.WakeOne();
	return job;
}

void b2World::FinishIslandJobs(IslandJob* lastBuilt)
{
	if (lastBuilt == nullptr)
	{
		return;
	}
	m_startSignal.Broadcast();
	m_doneSignal.Wait([this] { return m_islandJobs.islandsDone.load(std::memory_order_relaxed); });

	// Sleeping writes the bodies' flags, which island building reads; done
	// here, after every solve, it races with nothing. The islands share no
	// dynamic body, so the order does not matter.
	for (IslandJob* job = lastBuilt; job; job = job->built)
	{
		if (job->island->ReadyToSleep())
		{
			job->island->PutToSleep();
		}
		job->island->~b2Island();
	}
}

void b2World::Solve(const b2TimeStep& step)
{
	b2Timer solveTimer;
	m_profile.solveInit = 0.0f;
	m_profile.solveVelocity = 0.0f;
	m_profile.solvePosition = 0.0f;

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
	if (m_stepScratch->bodiesListed)
	{
		for (b2Body* b : m_stepScratch->allBodies)
		{
			sortBody(b);
		}
	}
	else
	{
		for (b2Body* b = m_bodyList; b; b = b->m_next)
		{
			sortBody(b);
		}
	}
	std::vector<uint8_t>& seedTaken = m_stepScratch->seedTaken;
	seedTaken.assign(seeds.size(), 0);
	if (m_stepScratch->contactsListed)
	{
		std::vector<b2Contact*>& all = m_stepScratch->allContacts;
		RunInParallel(int32(all.size()), kContactGrain, [](void* context, int32 begin, int32 end) {
			b2Contact* const* contacts = static_cast<b2Contact* const*>(context);
			for (int32 i = begin; i < end; ++i)
			{
				contacts[i]->m_flags &= ~b2Contact::e_islandFlag;
			}
		}, all.data());
	}
	else
	{
		for (b2Contact* c = m_contactManager.m_contactList; c; c = c->m_next)
		{
			c->m_flags &= ~b2Contact::e_islandFlag;
		}
	}
	for (b2Joint* j = m_jointList; j; j = j->m_next)
	{
		j->m_islandFlag = false;
	}
	m_islandCount = 0;

	b2Timer buildTimer;
	IslandJob* lastBuilt = nullptr;
	for (size_t i = 0; i < seeds.size(); ++i)
	{
		if (seedTaken[i])
		{
			continue;
		}
		b2Island* island = BuildIsland(seeds[i], step, stack, bodies, contacts, joints, seedTaken.data());
		++m_islandCount;

		if (m_workerCount < 2)
		{
			b2Profile profile;
			island->Solve(&profile, step, m_gravity, m_allowSleep);
			if (island->ReadyToSleep())
			{
				island->PutToSleep();
			}
			island->~b2Island();
			m_tempAllocator.Reset();
		}
		else
		{
			lastBuilt = PushIslandJob(island, step, lastBuilt);
		}
	}
	m_profile.solveInit = buildTimer.GetMilliseconds();

	m_stackAllocator.Free(joints);
	m_stackAllocator.Free(contacts);
	m_stackAllocator.Free(bodies);
	m_stackAllocator.Free(stack);

	FinishIslandJobs(lastBuilt);

	m_profile.solve = solveTimer.GetMilliseconds();
	m_tempAllocator.Reset();
}

void b2World::RunInParallel(int32 count, int32 grain, void (*run)(void*, int32, int32), void* context)
{
	if (count <= 0)
	{
		return;
	}
	if (m_workerCount < 2 || count <= grain)
	{
		run(context, 0, count);
		return;
	}

	int32 pieces = b2Min(b2Min((count + grain - 1) / grain, (m_workerCount + 1) * kPiecesPerThread), kMostPieces);
	IslandJob jobs[kMostPieces];
	{
		std::lock_guard<std::mutex> hold(m_jobLock);
		for (int32 i = pieces - 1; i >= 0; --i)
		{
			IslandJob& job = jobs[i];
			job = IslandJob{};
			job.run = run;
			job.context = context;
			job.begin = int32(int64_t(count) * i / pieces);
			job.end = int32(int64_t(count) * (i + 1) / pieces);
			job.next = m_islandJobs.head.load(std::memory_order_relaxed);
			m_islandJobs.head.store(&job, std::memory_order_relaxed);
		}
		m_islandJobs.islandsDone.store(false, std::memory_order_relaxed);
	}
	m_startSignal.Broadcast();
	// This thread takes pieces too rather than wait idle.
	RunIslandJobs(TakeIslandJob(m_jobLock, m_islandJobs), m_jobLock, m_islandJobs, m_doneSignal);
	m_doneSignal.Wait([this] { return m_islandJobs.islandsDone.load(std::memory_order_relaxed); });
}
