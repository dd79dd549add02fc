// The island phase of a world step with workers. Built one after another,
// islands cost the stepping thread a walk over every body's contacts while
// the workers wait; here the stepping thread only shares out four passes:
//
//   1. every body's and contact's island flag cleared, each body given its
//      place in the step's body array (kept in its island index until its
//      island gives it its own) and made a group of its own;
//   2. the groups of the two bodies of every touching contact and every
//      joint joined (neither static: islands do not grow across static
//      bodies), a lock-free union of disjoint sets;
//   3. for every body that can seed an island, its group's first seed (the
//      body earliest in the list) and its number of seeds;
//   4. every group with a seed is an island: the thread that takes it runs
//      the library's depth-first search from that first seed, exactly the
//      search the stepping thread runs alone, builds the island, solves it
//      and puts it to sleep when it may.
//
// The search from the first seed finds the same bodies, contacts and joints
// in the same order as the one-by-one build, so the results do not change
// with the number of workers. Islands run in any order and at the same
// time: each writes only its own bodies, contacts and joints. The static
// bodies they share get no flag (each thread marks the ones its current
// island took in an array of its own) and are never written.
#include <algorithm>
#include <climits>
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
#include "b2_step_scratch.h"

namespace
{

constexpr int32 kItemGrain = 256;
// Islands up to this many are sorted largest first; beyond it only the
// large ones are moved ahead (a sort would cost more than it balances).
constexpr int32 kMostSortedIslands = 1024;
constexpr int32 kLargeIsland = 64;
// Many islands are handed out a few at a time, the large ones one by one.
constexpr int32 kSmallIslandsPerThread = 16;

// The root of a body's group, halving the path on the way.
int32 FindGroup(std::atomic<int32>* parents, int32 i)
{
	for (;;)
	{
		int32 parent = parents[i].load(std::memory_order_relaxed);
		if (parent == i)
		{
			return i;
		}
		const int32 grandparent = parents[parent].load(std::memory_order_relaxed);
		if (grandparent != parent)
		{
			parents[i].compare_exchange_weak(parent, grandparent, std::memory_order_relaxed);
		}
		i = grandparent;
	}
}

// A root is only ever hung under a smaller one, so no thread can close a
// loop, and every place's parent is at most itself.
void JoinGroups(std::atomic<int32>* parents, int32 a, int32 b)
{
	for (;;)
	{
		a = FindGroup(parents, a);
		b = FindGroup(parents, b);
		if (a == b)
		{
			return;
		}
		if (a > b)
		{
			std::swap(a, b);
		}
		int32 expected = b;
		if (parents[b].compare_exchange_strong(expected, a, std::memory_order_relaxed))
		{
			return;
		}
	}
}

void KeepSmaller(std::atomic<int32>& value, int32 candidate)
{
	int32 current = value.load(std::memory_order_relaxed);
	while (candidate < current &&
		   !value.compare_exchange_weak(current, candidate, std::memory_order_relaxed))
	{
	}
}

bool Larger(const IslandJob& a, const IslandJob& b)
{
	return a.size > b.size || (a.size == b.size && a.seed < b.seed);
}

} // namespace

void b2World::SolveIslandsInParallel(const b2TimeStep& step)
{
	b2StepScratch& scratch = *m_stepScratch;
	const std::vector<b2Body*>& bodies = scratch.allBodies;
	const std::vector<b2Contact*>& contacts = scratch.allContacts;
	b2Assert(scratch.bodiesListed && scratch.contactsListed);

	b2Timer buildTimer;
	std::vector<b2Joint*>& joints = scratch.joints;
	joints.clear();
	for (b2Joint* j = m_jointList; j; j = j->m_next)
	{
		j->m_islandFlag = false;
		joints.push_back(j);
	}

	const int32 bodyCount = int32(bodies.size());
	const int32 contactCount = int32(contacts.size());
	const int32 jointCount = int32(joints.size());
	scratch.canSeed.resize(size_t(bodyCount));

	struct Pass
	{
		b2Body* const* bodies;
		b2Contact* const* contacts;
		b2Joint* const* joints;
		int32 bodyCount;
		int32 contactCount;
		std::atomic<int32>* parents;
		std::atomic<int32>* firstSeed;
		std::atomic<int32>* seedCount;
		uint8_t* canSeed;
	} pass{bodies.data(), contacts.data(), joints.data(), bodyCount, contactCount,
		   scratch.parents.Reserve(size_t(bodyCount)), scratch.firstSeed.Reserve(size_t(bodyCount)),
		   scratch.seedCount.Reserve(size_t(bodyCount)), scratch.canSeed.data()};

	// 1. Flags cleared, places given, one group per body.
	RunInParallel(bodyCount + contactCount, kItemGrain, [](void* context, int32 begin, int32 end, int32) {
		const Pass& p = *static_cast<Pass*>(context);
		for (int32 i = begin; i < end; ++i)
		{
			if (i >= p.bodyCount)
			{
				p.contacts[i - p.bodyCount]->m_flags &= ~b2Contact::e_islandFlag;
				continue;
			}
			b2Body* b = p.bodies[i];
			b->m_flags &= ~b2Body::e_islandFlag;
			b->m_islandIndex = i;
			p.parents[i].store(i, std::memory_order_relaxed);
			p.firstSeed[i].store(INT_MAX, std::memory_order_relaxed);
			p.seedCount[i].store(0, std::memory_order_relaxed);
			p.canSeed[i] = b->IsAwake() && b->IsEnabled() && b->m_type != b2_staticBody;
		}
	}, &pass);

	// 2. The groups of bodies held together joined: what the search would
	// cross (a touching, enabled contact without a sensor; a joint whose
	// bodies are both enabled), except through a static body.
	RunInParallel(contactCount + jointCount, kItemGrain, [](void* context, int32 begin, int32 end, int32) {
		const Pass& p = *static_cast<Pass*>(context);
		for (int32 i = begin; i < end; ++i)
		{
			const b2Body* a;
			const b2Body* b;
			if (i < p.contactCount)
			{
				const b2Contact* c = p.contacts[i];
				const uint32 needed = b2Contact::e_enabledFlag | b2Contact::e_touchingFlag;
				if ((c->m_flags & needed) != needed || c->m_fixtureA->m_isSensor || c->m_fixtureB->m_isSensor)
				{
					continue;
				}
				a = c->m_fixtureA->m_body;
				b = c->m_fixtureB->m_body;
			}
			else
			{
				const b2Joint* j = p.joints[i - p.contactCount];
				a = j->m_bodyA;
				b = j->m_bodyB;
				if (a->IsEnabled() == false || b->IsEnabled() == false)
				{
					continue;
				}
			}
			if (a->m_type == b2_staticBody || b->m_type == b2_staticBody)
			{
				continue;
			}
			JoinGroups(p.parents, a->m_islandIndex, b->m_islandIndex);
		}
	}, &pass);

	// 3. Each group's first seed and number of seeds.
	RunInParallel(bodyCount, kItemGrain, [](void* context, int32 begin, int32 end, int32) {
		const Pass& p = *static_cast<Pass*>(context);
		for (int32 i = begin; i < end; ++i)
		{
			if (p.canSeed[i])
			{
				const int32 root = FindGroup(p.parents, i);
				KeepSmaller(p.firstSeed[root], i);
				p.seedCount[root].fetch_add(1, std::memory_order_relaxed);
			}
		}
	}, &pass);

	// The islands, largest first so that a large one does not start last.
	std::vector<IslandJob>& islands = scratch.islands;
	islands.clear();
	for (int32 i = 0; i < bodyCount; ++i)
	{
		const int32 seed = pass.firstSeed[i].load(std::memory_order_relaxed);
		if (seed != INT_MAX)
		{
			islands.push_back(IslandJob{seed, pass.seedCount[i].load(std::memory_order_relaxed)});
		}
	}
	m_islandCount = int32(islands.size());
	int32 largeCount = m_islandCount;
	if (m_islandCount > kMostSortedIslands)
	{
		largeCount = int32(std::stable_partition(islands.begin(), islands.end(), [](const IslandJob& job) {
			return job.size >= kLargeIsland;
		}) - islands.begin());
	}
	if (largeCount <= kMostSortedIslands)
	{
		std::sort(islands.begin(), islands.begin() + largeCount, Larger);
	}
	m_profile.solveInit = buildTimer.GetMilliseconds();

	// Every thread's search arrays and island memory.
	std::vector<std::unique_ptr<b2IslandThreadScratch>>& threads = scratch.threads;
	while (threads.size() < size_t(m_workerCount) + 1)
	{
		threads.push_back(std::make_unique<b2IslandThreadScratch>());
	}

	// 4. Built and solved where they are taken.
	struct IslandPass
	{
		b2World* world;
		const IslandJob* islands;
		const b2TimeStep* step;
	};
	auto solve = [](void* context, int32 begin, int32 end, int32 thread) {
		const IslandPass& p = *static_cast<IslandPass*>(context);
		for (int32 i = begin; i < end; ++i)
		{
			p.world->BuildAndSolveIsland(p.islands[i], *p.step, thread);
		}
	};
	IslandPass large{this, islands.data(), &step};
	RunInParallel(largeCount, 1, solve, &large);
	const int32 smallCount = m_islandCount - largeCount;
	if (smallCount > 0)
	{
		IslandPass small{this, islands.data() + largeCount, &step};
		const int32 grain = b2Max(1, smallCount / ((m_workerCount + 1) * kSmallIslandsPerThread));
		RunInParallel(smallCount, grain, solve, &small);
	}
}

void b2World::BuildAndSolveIsland(const IslandJob& job, const b2TimeStep& step, int32 thread)
{
	b2StepScratch& scratch = *m_stepScratch;
	b2IslandThreadScratch& own = *scratch.threads[size_t(thread)];
	std::vector<b2Body*>& stack = own.stack;
	std::vector<b2Body*>& bodies = own.bodies;
	std::vector<b2Contact*>& contacts = own.contacts;
	std::vector<b2Joint*>& joints = own.joints;
	stack.clear();
	bodies.clear();
	contacts.clear();
	joints.clear();

	// A fresh mark for this island's static bodies (found by their places
	// in the body array, which they keep in their island index all step).
	std::vector<uint32_t>& marks = own.staticMarks;
	if (marks.size() < scratch.allBodies.size())
	{
		marks.resize(scratch.allBodies.size(), 0);
	}
	if (++own.mark == 0)
	{
		std::fill(marks.begin(), marks.end(), 0u);
		own.mark = 1;
	}
	const uint32_t mark = own.mark;
	auto take = [&marks, mark](b2Body* body) {
		if (body->m_type == b2_staticBody)
		{
			uint32_t& seen = marks[size_t(body->m_islandIndex)];
			if (seen == mark)
			{
				return false;
			}
			seen = mark;
			return true;
		}
		if (body->m_flags & b2Body::e_islandFlag)
		{
			return false;
		}
		body->m_flags |= b2Body::e_islandFlag;
		return true;
	};

	b2Body* seed = scratch.allBodies[size_t(job.seed)];
	stack.push_back(seed);
	take(seed);
	int32 staticCount = 0;

	// The library's depth-first search over the constraint graph.
	while (stack.empty() == false)
	{
		b2Body* b = stack.back();
		stack.pop_back();

		// Islands do not grow across static bodies, which keeps them small;
		// their island index stays their place in the body array, and the
		// solver finds them through the island's static-body list.
		if (b->GetType() == b2_staticBody)
		{
			bodies.push_back(b);
			++staticCount;
			continue;
		}
		b->m_islandIndex = int32(bodies.size());
		bodies.push_back(b);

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
			contacts.push_back(contact);
			contact->m_flags |= b2Contact::e_islandFlag;

			b2Body* other = ce->other;
			if (take(other))
			{
				stack.push_back(other);
			}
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
			joints.push_back(je->joint);
			je->joint->m_islandFlag = true;
			if (take(other))
			{
				stack.push_back(other);
			}
		}
	}

	const int32 bodyCount = int32(bodies.size());
	const int32 contactCount = int32(contacts.size());
	const int32 jointCount = int32(joints.size());
	b2TempAllocator& allocator = own.allocator;
	void* memory = allocator.Allocate(sizeof(b2Island));
	b2Island* island = new (memory) b2Island(bodyCount, contactCount, jointCount, &allocator,
											 m_contactManager.m_contactListener);
	memcpy(island->m_bodies, bodies.data(), size_t(bodyCount) * sizeof(b2Body*));
	memcpy(island->m_contacts, contacts.data(), size_t(contactCount) * sizeof(b2Contact*));
	memcpy(island->m_joints, joints.data(), size_t(jointCount) * sizeof(b2Joint*));
	island->m_bodyCount = bodyCount;
	island->m_staticBodyCount = staticCount;
	island->m_contactCount = contactCount;
	island->m_jointCount = jointCount;
	island->ReserveStaticBodies(staticCount);
	island->InitContactSolver(step);

	b2Profile profile;
	island->Solve(&profile, step, m_gravity, m_allowSleep);
	// Only this island's own bodies change: no other thread reads them
	// during this phase.
	if (island->ReadyToSleep())
	{
		island->PutToSleep();
	}
	island->~b2Island();
	allocator.Reset();
}
