// The engine's world step. Each step builds the constraint islands on the
// stepping thread and, with workers, hands every island to the pool of
// island workers, waits until all are solved and then runs the
// time-of-impact phase itself. The results do not depend on the number of
// workers: an island's solve reads only its own bodies, contacts and joints
// and the static bodies it touches (never written by a solve), and the
// decisions that change bodies outside the island's own state (sleeping)
// are applied on the stepping thread after the wait.
#include <algorithm>
#include <cstring>
#include <new>
#include <typeinfo>

#include "box2d/b2_body.h"
#include "box2d/b2_broad_phase.h"
#include "box2d/b2_contact.h"
#include "box2d/b2_fixture.h"
#include "box2d/b2_joint.h"
#include "box2d/b2_time_of_impact.h"
#include "box2d/b2_timer.h"
#include "box2d/b2_world.h"

#include "b2_contact_solver.h"
#include "b2_island.h"
#include "b2_island_worker.h"
#include "b2_step_scratch.h"

#include "engine/core/EngineCommands.h"

namespace
{

// Pieces much smaller than this cost more to hand out than to do.
constexpr int32 kContactGrain = 256;
constexpr int32 kBodyGrain = 256;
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
	StopThreads();
	if (count < 0)
	{
		count = EngineCommands::GetNumProcessorsCached();
	}
	// More workers than that only cost threads: no step has more islands
	// solving at once than a machine has cores to run them.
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

void b2World::SynchronizeAndFindContacts()
{
	b2Timer timer;
	if (m_workerCount < 2 || m_bodyCount <= kBodyGrain)
	{
		for (b2Body* b = m_bodyList; b; b = b->GetNext())
		{
			if (b->IsAwake() && b->IsEnabled() && b->GetType() != b2_staticBody)
			{
				b->SynchronizeFixtures();
			}
		}
		m_contactManager.FindNewContacts();
		m_profile.broadphase = timer.GetMilliseconds();
		return;
	}

	// The swept boxes of the bodies' fixtures depend on each body alone and
	// are worked out in parallel; the broad phase then takes the moves in
	// body-list order, as the library's own synchronisation makes them.
	std::vector<b2Body*>& bodies = m_stepScratch->bodies;
	std::vector<int32>& proxyStart = m_stepScratch->proxyStart;
	bodies.clear();
	proxyStart.clear();
	int32 proxies = 0;
	for (b2Body* b = m_bodyList; b; b = b->m_next)
	{
		if (b->IsAwake() && b->IsEnabled() && b->m_type != b2_staticBody)
		{
			bodies.push_back(b);
			proxyStart.push_back(proxies);
			for (const b2Fixture* f = b->m_fixtureList; f; f = f->m_next)
			{
				proxies += f->m_proxyCount;
			}
		}
	}
	std::vector<b2Vec2>& displacements = m_stepScratch->displacements;
	if (displacements.size() < size_t(proxies))
	{
		displacements.resize(size_t(proxies));
	}

	struct Pass
	{
		b2Body* const* bodies;
		const int32* proxyStart;
		b2Vec2* displacements;
	} pass{bodies.data(), proxyStart.data(), displacements.data()};
	RunInParallel(int32(bodies.size()), kBodyGrain, [](void* context, int32 begin, int32 end) {
		const Pass& p = *static_cast<Pass*>(context);
		for (int32 i = begin; i < end; ++i)
		{
			const b2Body* b = p.bodies[i];
			b2Transform xf1;
			xf1.q.Set(b->m_sweep.a0);
			xf1.p = b->m_sweep.c0 - b2Mul(xf1.q, b->m_sweep.localCenter);
			b2Vec2* displacement = p.displacements + p.proxyStart[i];
			for (b2Fixture* f = b->m_fixtureList; f; f = f->m_next)
			{
				for (int32 k = 0; k < f->m_proxyCount; ++k)
				{
					b2FixtureProxy* proxy = f->m_proxies + k;
					b2AABB aabb1;
					b2AABB aabb2;
					f->m_shape->ComputeAABB(&aabb1, xf1, proxy->childIndex);
					f->m_shape->ComputeAABB(&aabb2, b->m_xf, proxy->childIndex);
					proxy->aabb.Combine(aabb1, aabb2);
					*displacement++ = aabb2.GetCenter() - aabb1.GetCenter();
				}
			}
		}
	}, &pass);

	b2BroadPhase& broadPhase = m_contactManager.m_broadPhase;
	for (size_t i = 0; i < bodies.size(); ++i)
	{
		const b2Vec2* displacement = displacements.data() + proxyStart[i];
		for (b2Fixture* f = bodies[i]->m_fixtureList; f; f = f->m_next)
		{
			for (int32 k = 0; k < f->m_proxyCount; ++k)
			{
				broadPhase.MoveProxy(f->m_proxies[k].proxyId, f->m_proxies[k].aabb, *displacement++);
			}
		}
	}
	m_contactManager.FindNewContacts();
	m_profile.broadphase = timer.GetMilliseconds();
}

void b2World::Step(float dt, int32 velocityIterations, int32 positionIterations)
{
	b2Timer stepTimer;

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
		ClearForces();
	}

	m_locked = false;
	m_profile.step = stepTimer.GetMilliseconds();
}

b2Island* b2World::BuildIsland(b2Body* seed, const b2TimeStep& step, b2Body** stack, b2Body** bodies,
							   b2Contact** contacts, b2Joint** joints)
{
	int32 stackCount = 0;
	int32 bodyCount = 0;
	int32 staticCount = 0;
	int32 contactCount = 0;
	int32 jointCount = 0;

	stack[stackCount++] = seed;
	seed->m_flags |= b2Body::e_islandFlag;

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
			other->m_flags |= b2Body::e_islandFlag;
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
			other->m_flags |= b2Body::e_islandFlag;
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

	for (b2Body* b = m_bodyList; b; b = b->m_next)
	{
		b->m_flags &= ~b2Body::e_islandFlag;
	}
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
	IslandJob* lastBuilt = nullptr;
	for (b2Body* seed = m_bodyList; seed; seed = seed->m_next)
	{
		if (seed->m_flags & b2Body::e_islandFlag)
		{
			continue;
		}
		if (seed->IsAwake() == false || seed->IsEnabled() == false || seed->GetType() == b2_staticBody)
		{
			continue;
		}

		b2Island* island = BuildIsland(seed, step, stack, bodies, contacts, joints);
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

float b2World::ImpactAlpha(b2Contact* c, b2Body* bA, b2Body* bB)
{
	// Both sweeps on the same interval (at the start of the phase they all
	// are, which is what lets the first search run in parallel).
	float alpha0 = bA->m_sweep.alpha0;
	if (bA->m_sweep.alpha0 < bB->m_sweep.alpha0)
	{
		alpha0 = bB->m_sweep.alpha0;
		bA->m_sweep.Advance(alpha0);
	}
	else if (bB->m_sweep.alpha0 < bA->m_sweep.alpha0)
	{
		alpha0 = bA->m_sweep.alpha0;
		bB->m_sweep.Advance(alpha0);
	}
	b2Assert(alpha0 < 1.0f);

	b2TOIInput input;
	input.proxyA.Set(c->m_fixtureA->GetShape(), c->GetChildIndexA());
	input.proxyB.Set(c->m_fixtureB->GetShape(), c->GetChildIndexB());
	input.sweepA = bA->m_sweep;
	input.sweepB = bB->m_sweep;
	input.tMax = 1.0f;

	b2TOIOutput output;
	b2TimeOfImpact(&output, &input);

	// The fraction of what was left of the step.
	const float beta = output.t;
	if (output.state == b2TOIOutput::e_touching)
	{
		return b2Min(alpha0 + (1.0f - alpha0) * beta, 1.0f);
	}
	return 1.0f;
}

inline int32 b2World::ComputeTimeOfImpact(b2Contact* c, float* alpha)
{
	const b2Fixture* fA = c->m_fixtureA;
	const b2Fixture* fB = c->m_fixtureB;
	if (fA->m_isSensor || fB->m_isSensor)
	{
		return kImpactNever;
	}

	b2Body* bA = fA->m_body;
	b2Body* bB = fB->m_body;
	const b2BodyType typeA = bA->m_type;
	const b2BodyType typeB = bB->m_type;

	const bool activeA = bA->IsAwake() && typeA != b2_staticBody;
	const bool activeB = bB->IsAwake() && typeB != b2_staticBody;
	if (activeA == false && activeB == false)
	{
		// Until one of them wakes.
		return kImpactNotNow;
	}

	// Only bullets, or bodies against static and kinematic ones (neither
	// changes within a step).
	const bool collideA = bA->IsBullet() || typeA != b2_dynamicBody;
	const bool collideB = bB->IsBullet() || typeB != b2_dynamicBody;
	if (collideA == false && collideB == false)
	{
		return kImpactNever;
	}

	*alpha = ImpactAlpha(c, bA, bB);
	c->m_toi = *alpha;
	c->m_flags |= b2Contact::e_toiFlag;
	return kImpactComputed;
}

void b2World::SolveTOI(const b2TimeStep& step)
{
	// Runs on the stepping thread alone, so its island needs no static-body
	// list: the bodies' own island indices are right.
	void* memory = m_tempAllocator.Allocate(sizeof(b2Island));
	b2Island* island = new (memory) b2Island(2 * b2_maxTOIContacts, b2_maxTOIContacts, 0, &m_tempAllocator,
											 m_contactManager.m_contactListener);

	// With workers, the search keeps the contacts that can have an impact
	// in an array and works out the first times of impact in parallel;
	// alone, it walks the contact list as the library does. Both find the
	// same impacts in the same order (the bit-identity tests hold them to
	// it).
	const bool tracked = m_workerCount >= 2;
	if (m_stepComplete)
	{
		for (b2Body* b = m_bodyList; b; b = b->m_next)
		{
			b->m_flags &= ~b2Body::e_islandFlag;
			b->m_sweep.alpha0 = 0.0f;
		}
		m_stepScratch->impacts.clear();
		for (b2Contact* c = m_contactManager.m_contactList; c; c = c->m_next)
		{
			c->m_flags &= ~(b2Contact::e_toiFlag | b2Contact::e_islandFlag);
			c->m_toiCount = 0;
			c->m_toi = 1.0f;
			if (tracked)
			{
				m_stepScratch->impacts.push_back(c);
			}
		}
	}

	if (tracked)
	{
		GatherImpactContacts(m_stepComplete);
	}
	b2Contact* knownHead = m_contactManager.m_contactList;

	for (;;)
	{
		// The earliest time of impact.
		b2Contact* minContact = nullptr;
		float minAlpha = 1.0f;
		if (tracked)
		{
			FindEarliestImpact(&minContact, &minAlpha);
		}
		else
		{
			for (b2Contact* c = m_contactManager.m_contactList; c; c = c->m_next)
			{
				if (c->IsEnabled() == false)
				{
					continue;
				}
				// No contact takes part in more than the library's sub-steps.
				if (c->m_toiCount > b2_maxSubSteps)
				{
					continue;
				}

				float alpha = 1.0f;
				if (c->m_flags & b2Contact::e_toiFlag)
				{
					alpha = c->m_toi;
				}
				else if (ComputeTimeOfImpact(c, &alpha) != kImpactComputed)
				{
					continue;
				}

				if (alpha < minAlpha)
				{
					minContact = c;
					minAlpha = alpha;
				}
			}
		}

		if (minContact == nullptr || 1.0f - 10.0f * b2_epsilon < minAlpha)
		{
			m_stepComplete = true;
			break;
		}

		// The two bodies to the time of impact.
		b2Fixture* fA = minContact->GetFixtureA();
		b2Fixture* fB = minContact->GetFixtureB();
		b2Body* bA = fA->GetBody();
		b2Body* bB = fB->GetBody();

		const b2Sweep backup1 = bA->m_sweep;
		const b2Sweep backup2 = bB->m_sweep;
		bA->Advance(minAlpha);
		bB->Advance(minAlpha);

		minContact->Update(m_contactManager.m_contactListener);
		minContact->m_flags &= ~b2Contact::e_toiFlag;
		++minContact->m_toiCount;

		if (minContact->IsEnabled() == false || minContact->IsTouching() == false)
		{
			// Not solid after all: back to where they were.
			minContact->SetEnabled(false);
			bA->m_sweep = backup1;
			bB->m_sweep = backup2;
			bA->SynchronizeTransform();
			bB->SynchronizeTransform();
			continue;
		}

		bA->SetAwake(true);
		bB->SetAwake(true);

		island->Clear();
		island->Add(bA);
		island->Add(bB);
		island->Add(minContact);
		bA->m_flags |= b2Body::e_islandFlag;
		bB->m_flags |= b2Body::e_islandFlag;
		minContact->m_flags |= b2Contact::e_islandFlag;

		// Their contacts with static, kinematic and bullet bodies.
		b2Body* pair[2] = {bA, bB};
		for (b2Body* body : pair)
		{
			if (body->m_type != b2_dynamicBody)
			{
				continue;
			}
			for (b2ContactEdge* ce = body->m_contactList; ce; ce = ce->next)
			{
				if (island->m_bodyCount == island->m_bodyCapacity ||
					island->m_contactCount == island->m_contactCapacity)
				{
					break;
				}

				b2Contact* contact = ce->contact;
				if (contact->m_flags & b2Contact::e_islandFlag)
				{
					continue;
				}

				b2Body* other = ce->other;
				if (other->m_type == b2_dynamicBody && body->IsBullet() == false && other->IsBullet() == false)
				{
					continue;
				}
				if (contact->m_fixtureA->m_isSensor || contact->m_fixtureB->m_isSensor)
				{
					continue;
				}

				// Tentatively to the time of impact.
				const b2Sweep backup = other->m_sweep;
				if ((other->m_flags & b2Body::e_islandFlag) == 0)
				{
					other->Advance(minAlpha);
				}

				contact->Update(m_contactManager.m_contactListener);

				if (contact->IsEnabled() == false || contact->IsTouching() == false)
				{
					other->m_sweep = backup;
					other->SynchronizeTransform();
					continue;
				}

				contact->m_flags |= b2Contact::e_islandFlag;
				island->Add(contact);

				if (other->m_flags & b2Body::e_islandFlag)
				{
					continue;
				}
				other->m_flags |= b2Body::e_islandFlag;
				if (other->m_type != b2_staticBody)
				{
					other->SetAwake(true);
				}
				island->Add(other);
			}
		}

		b2TimeStep subStep;
		subStep.dt = (1.0f - minAlpha) * step.dt;
		subStep.inv_dt = 1.0f / subStep.dt;
		subStep.dtRatio = 1.0f;
		subStep.positionIterations = 20;
		subStep.velocityIterations = step.velocityIterations;
		subStep.warmStarting = false;
		island->SolveTOI(subStep, bA->m_islandIndex, bB->m_islandIndex);

		// Island flags off, broad phase up to date, and every time of
		// impact of a moved body worked out again.
		for (int32 i = 0; i < island->m_bodyCount; ++i)
		{
			b2Body* body = island->m_bodies[i];
			body->m_flags &= ~b2Body::e_islandFlag;
			if (body->m_type != b2_dynamicBody)
			{
				continue;
			}
			body->SynchronizeFixtures();
			for (b2ContactEdge* ce = body->m_contactList; ce; ce = ce->next)
			{
				ce->contact->m_flags &= ~(b2Contact::e_toiFlag | b2Contact::e_islandFlag);
			}
		}

		// New contacts from the moves.
		m_contactManager.FindNewContacts();
		if (tracked)
		{
			AddNewImpactContacts(knownHead);
			knownHead = m_contactManager.m_contactList;
		}

		if (m_subStepping)
		{
			m_stepComplete = false;
			break;
		}
	}

	island->~b2Island();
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

void b2World::GatherImpactContacts(bool phaseStart)
{
	// At the start of the phase the reset of every contact has put them all
	// in the array already.
	std::vector<b2Contact*>& live = m_stepScratch->impacts;
	if (phaseStart == false)
	{
		// Contacts past their sub-steps never come back within the step.
		live.clear();
		for (b2Contact* c = m_contactManager.m_contactList; c; c = c->m_next)
		{
			if (c->m_toiCount <= b2_maxSubSteps)
			{
				live.push_back(c);
			}
		}
		return;
	}

	// Every sweep starts the phase at 0, so no contact's search moves a body
	// and each contact's time of impact depends only on its own two bodies:
	// worked out here all at once, the first search finds them cached, just
	// as it would have worked them out itself one after another. Contacts
	// that can never have an impact this step leave the array.
	std::vector<int32>& outcomes = m_stepScratch->outcomes;
	outcomes.assign(live.size(), kImpactNotNow);
	struct Pass
	{
		b2World* world;
		b2Contact* const* contacts;
		int32* outcomes;
	} pass{this, live.data(), outcomes.data()};
	RunInParallel(int32(live.size()), kContactGrain, [](void* context, int32 begin, int32 end) {
		const Pass& p = *static_cast<Pass*>(context);
		for (int32 i = begin; i < end; ++i)
		{
			b2Contact* c = p.contacts[i];
			if (c->IsEnabled() && (c->m_flags & b2Contact::e_toiFlag) == 0)
			{
				float alpha = 1.0f;
				p.outcomes[i] = p.world->ComputeTimeOfImpact(c, &alpha);
			}
		}
	}, &pass);

	size_t kept = 0;
	for (size_t i = 0; i < live.size(); ++i)
	{
		if (outcomes[i] != kImpactNever)
		{
			live[kept++] = live[i];
		}
	}
	live.resize(kept);
}

void b2World::FindEarliestImpact(b2Contact** minContact, float* minAlpha)
{
	// The library's search over the contact list, over the contacts that
	// can still have an impact, in the same order.
	std::vector<b2Contact*>& live = m_stepScratch->impacts;
	size_t kept = 0;
	for (size_t i = 0; i < live.size(); ++i)
	{
		b2Contact* c = live[i];
		if (c->IsEnabled() == false)
		{
			// Enabled again only by an update, which also clears its time.
			live[kept++] = c;
			continue;
		}
		if (c->m_toiCount > b2_maxSubSteps)
		{
			continue;
		}

		float alpha = 1.0f;
		if (c->m_flags & b2Contact::e_toiFlag)
		{
			alpha = c->m_toi;
		}
		else
		{
			const int32 outcome = ComputeTimeOfImpact(c, &alpha);
			if (outcome == kImpactNever)
			{
				continue;
			}
			if (outcome != kImpactComputed)
			{
				live[kept++] = c;
				continue;
			}
		}
		live[kept++] = c;

		if (alpha < *minAlpha)
		{
			*minContact = c;
			*minAlpha = alpha;
		}
	}
	live.resize(kept);
}

void b2World::AddNewImpactContacts(b2Contact* knownHead)
{
	// New contacts go to the head of the list, newest first.
	std::vector<b2Contact*>& fresh = m_stepScratch->contacts;
	fresh.clear();
	for (b2Contact* c = m_contactManager.m_contactList; c != knownHead; c = c->m_next)
	{
		fresh.push_back(c);
	}
	if (fresh.empty() == false)
	{
		std::vector<b2Contact*>& live = m_stepScratch->impacts;
		live.insert(live.begin(), fresh.begin(), fresh.end());
	}
}

void b2World::CollideContacts()
{
	b2ContactManager& manager = m_contactManager;
	if (m_workerCount < 2 || manager.m_contactCount <= kContactGrain)
	{
		manager.Collide();
		return;
	}

	// The contacts the manager's update will surely reach: no filtering
	// pending, a body awake and not static (an update can only wake more
	// bodies, never put one to sleep), and still overlapping in the broad
	// phase. Each one's update depends only on its own two bodies'
	// transforms, which nothing in the update changes, so they are updated
	// first, in parallel; what an update does beyond its own contact (waking
	// the bodies when touching begins or ends, telling the listener) is then
	// done in list order, as the manager would have done it.
	std::vector<b2Contact*>& candidates = m_stepScratch->contacts;
	candidates.clear();
	for (b2Contact* c = manager.m_contactList; c; c = c->m_next)
	{
		if (c->m_flags & b2Contact::e_filterFlag)
		{
			continue;
		}
		const b2Fixture* fixtureA = c->m_fixtureA;
		const b2Fixture* fixtureB = c->m_fixtureB;
		const b2Body* bodyA = fixtureA->m_body;
		const b2Body* bodyB = fixtureB->m_body;
		const bool activeA = bodyA->IsAwake() && bodyA->m_type != b2_staticBody;
		const bool activeB = bodyB->IsAwake() && bodyB->m_type != b2_staticBody;
		if (activeA == false && activeB == false)
		{
			continue;
		}
		if (manager.m_broadPhase.TestOverlap(fixtureA->m_proxies[c->m_indexA].proxyId,
											  fixtureB->m_proxies[c->m_indexB].proxyId))
		{
			candidates.push_back(c);
		}
	}

	b2ContactListener* listener = manager.m_contactListener;
	// The library's own listener does nothing: no old manifold need be kept
	// for it.
	const bool quietListener = listener == nullptr || typeid(*listener) == typeid(b2ContactListener);
	std::vector<b2ContactUpdate>& updates = m_stepScratch->updates;
	std::vector<uint8_t>& woke = m_stepScratch->woke;
	if (quietListener == false && updates.size() < candidates.size())
	{
		updates.resize(candidates.size());
	}
	woke.assign(candidates.size(), 0);

	struct Pass
	{
		b2Contact* const* contacts;
		b2ContactUpdate* updates;  // null: write into the contacts
		uint8_t* woke;
	} pass{candidates.data(), quietListener ? nullptr : updates.data(), woke.data()};
	RunInParallel(int32(candidates.size()), kContactGrain, [](void* context, int32 begin, int32 end) {
		const Pass& p = *static_cast<Pass*>(context);
		for (int32 i = begin; i < end; ++i)
		{
			b2Contact* c = p.contacts[i];
			const b2Transform& xfA = c->m_fixtureA->m_body->GetTransform();
			const b2Transform& xfB = c->m_fixtureB->m_body->GetTransform();
			const bool sensor = c->m_fixtureA->IsSensor() || c->m_fixtureB->IsSensor();
			const bool wasTouching = (c->m_flags & b2Contact::e_touchingFlag) == b2Contact::e_touchingFlag;
			b2Manifold fresh;
			b2Manifold& manifold = p.updates != nullptr ? p.updates[i].manifold : fresh;
			bool touching = false;
			if (sensor)
			{
				touching = b2TestOverlap(c->m_fixtureA->GetShape(), c->m_indexA, c->m_fixtureB->GetShape(),
										 c->m_indexB, xfA, xfB);
			}
			else
			{
				c->Evaluate(&manifold, xfA, xfB);
				touching = manifold.pointCount > 0;
				// The stored impulses of matching points carry over.
				const b2Manifold& old = c->m_manifold;
				for (int32 k = 0; k < manifold.pointCount; ++k)
				{
					b2ManifoldPoint& point = manifold.points[k];
					point.normalImpulse = 0.0f;
					point.tangentImpulse = 0.0f;
					for (int32 j = 0; j < old.pointCount; ++j)
					{
						if (old.points[j].id.key == point.id.key)
						{
							point.normalImpulse = old.points[j].normalImpulse;
							point.tangentImpulse = old.points[j].tangentImpulse;
							break;
						}
					}
				}
				p.woke[i] = touching != wasTouching;
			}
			if (p.updates != nullptr)
			{
				p.updates[i].touching = touching;
				continue;
			}
			c->m_flags |= b2Contact::e_enabledFlag;
			if (sensor)
			{
				c->m_manifold.pointCount = 0;
			}
			else
			{
				c->m_manifold = manifold;
			}
			if (touching)
			{
				c->m_flags |= b2Contact::e_touchingFlag;
			}
			else
			{
				c->m_flags &= ~b2Contact::e_touchingFlag;
			}
		}
	}, &pass);

	// With every contact updated above and a quiet listener, what is left is
	// waking bodies, in any order.
	if (quietListener && candidates.size() == size_t(manager.m_contactCount))
	{
		for (size_t i = 0; i < candidates.size(); ++i)
		{
			if (woke[i])
			{
				candidates[i]->m_fixtureA->m_body->SetAwake(true);
				candidates[i]->m_fixtureB->m_body->SetAwake(true);
			}
		}
		return;
	}

	// The manager's own pass, in list order, with the updates above taken
	// as they are.
	size_t next = 0;
	b2Contact* c = manager.m_contactList;
	while (c)
	{
		size_t ready = candidates.size();
		if (next < candidates.size() && candidates[next] == c)
		{
			ready = next++;
		}

		b2Fixture* fixtureA = c->GetFixtureA();
		b2Fixture* fixtureB = c->GetFixtureB();
		b2Body* bodyA = fixtureA->GetBody();
		b2Body* bodyB = fixtureB->GetBody();

		if (ready < candidates.size() && quietListener)
		{
			if (woke[ready])
			{
				bodyA->SetAwake(true);
				bodyB->SetAwake(true);
			}
			c = c->GetNext();
			continue;
		}

		if (c->m_flags & b2Contact::e_filterFlag)
		{
			if (bodyB->ShouldCollide(bodyA) == false ||
				(manager.m_contactFilter && manager.m_contactFilter->ShouldCollide(fixtureA, fixtureB) == false))
			{
				b2Contact* doomed = c;
				c = c->GetNext();
				manager.Destroy(doomed);
				continue;
			}
			c->m_flags &= ~b2Contact::e_filterFlag;
		}

		const bool activeA = bodyA->IsAwake() && bodyA->m_type != b2_staticBody;
		const bool activeB = bodyB->IsAwake() && bodyB->m_type != b2_staticBody;
		if (activeA == false && activeB == false)
		{
			c = c->GetNext();
			continue;
		}

		const bool overlap = manager.m_broadPhase.TestOverlap(fixtureA->m_proxies[c->m_indexA].proxyId,
															  fixtureB->m_proxies[c->m_indexB].proxyId);
		if (overlap == false)
		{
			b2Contact* doomed = c;
			c = c->GetNext();
			manager.Destroy(doomed);
			continue;
		}

		if (ready == candidates.size())
		{
			c->Update(listener);
			c = c->GetNext();
			continue;
		}

		// What b2Contact::Update does, with the manifold already made.
		const b2ContactUpdate& update = updates[ready];
		const b2Manifold oldManifold = c->m_manifold;
		c->m_flags |= b2Contact::e_enabledFlag;
		const bool wasTouching = (c->m_flags & b2Contact::e_touchingFlag) == b2Contact::e_touchingFlag;
		const bool sensor = fixtureA->IsSensor() || fixtureB->IsSensor();
		const bool touching = update.touching;
		if (sensor)
		{
			c->m_manifold.pointCount = 0;
		}
		else
		{
			c->m_manifold = update.manifold;
			if (touching != wasTouching)
			{
				bodyA->SetAwake(true);
				bodyB->SetAwake(true);
			}
		}
		if (touching)
		{
			c->m_flags |= b2Contact::e_touchingFlag;
		}
		else
		{
			c->m_flags &= ~b2Contact::e_touchingFlag;
		}
		if (wasTouching == false && touching)
		{
			listener->BeginContact(c);
		}
		if (wasTouching && touching == false)
		{
			listener->EndContact(c);
		}
		if (sensor == false && touching)
		{
			listener->PreSolve(c, &oldManifold);
		}
		c = c->GetNext();
	}
}
