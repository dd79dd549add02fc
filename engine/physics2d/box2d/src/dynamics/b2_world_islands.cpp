// The island phase of a world step with workers. Built one after another,
// islands cost the stepping thread a walk over every body's contacts while
// the workers wait; here the islands come out of passes shared among the
// threads:
//
//   1. every body's and contact's island flag cleared, each body given its
//      place in the step's body array (kept in its island index until its
//      island gives it its own) and made a group of its own (b2IslandGroups);
//   2. the groups of the two bodies of every touching contact and every
//      joint joined (neither static: islands do not grow across static
//      bodies);
//   3. for every body that can seed an island, its group's first seed (the
//      body earliest in the list) and its number of seeds;
//   4. every group with a seed is an island: the thread that takes it runs
//      the library's depth-first search from that first seed, exactly the
//      search the stepping thread runs alone, builds the island, solves it
//      and puts it to sleep when it may.
//
// The first two are done in passing by the step's earlier passes over the
// bodies (the broad-phase synchronisation) and the contacts (the contact
// update) when nothing can change a contact after its update (the library's
// own listener); only the joints are joined here then.
//
// The search from the first seed finds the same bodies, contacts and joints
// in the same order as the one-by-one build, so the results do not change
// with the number of workers. Islands run in any order and at the same
// time: each writes only its own bodies, contacts and joints. The static
// bodies they share get no flag (each thread marks the ones its current
// island took in an array of its own) and are never written.
#include <algorithm>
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

// A type of its own (not a function pointer), so that the sort inlines it.
struct Larger
{
	bool operator()(const IslandJob& a, const IslandJob& b) const
	{
		return a.size > b.size || (a.size == b.size && a.seed < b.seed);
	}
};

} // namespace

void b2World::SolveIslandsInParallel(const b2TimeStep& step)
{
	b2StepScratch& scratch = *m_stepScratch;
	const std::vector<b2Body*>& bodies = scratch.allBodies;
	const std::vector<b2Contact*>& contacts = scratch.allContacts;
	b2Assert(scratch.bodiesListed && scratch.contactsListed);
	const b2IslandGroups& groups = scratch.groups;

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

	struct Pass
	{
		b2Body* const* bodies;
		b2Contact* const* contacts;
		b2Joint* const* joints;
		const b2IslandGroups* groups;
	} pass{bodies.data(), contacts.data(), joints.data(), &groups};

	// 1. Flags cleared, places given, one group per body (unless the
	// synchronisation did it in passing).
	if (scratch.bodiesPrepared == false)
	{
		RunInParallel(bodyCount, kItemGrain, [](void* context, int32 begin, int32 end, int32) {
			const Pass& p = *static_cast<Pass*>(context);
			for (int32 i = begin; i < end; ++i)
			{
				b2Body* b = p.bodies[i];
				if (b->m_flags & b2Body::e_islandFlag)
				{
					b->m_flags &= ~b2Body::e_islandFlag;
				}
				b->m_islandIndex = i;
				p.groups->Reset(i);
			}
		}, &pass);
	}

	// 2. The groups of bodies held together joined: what the search would
	// cross (a touching, enabled contact without a sensor; a joint whose
	// bodies are both enabled), except through a static body. The contact
	// update did it for the contacts when it could.
	if (scratch.contactsJoined == false)
	{
		RunInParallel(contactCount, kItemGrain, [](void* context, int32 begin, int32 end, int32) {
			const Pass& p = *static_cast<Pass*>(context);
			for (int32 i = begin; i < end; ++i)
			{
				b2Contact* c = p.contacts[i];
				if (c->m_flags & b2Contact::e_islandFlag)
				{
					c->m_flags &= ~b2Contact::e_islandFlag;
				}
				const uint32 needed = b2Contact::e_enabledFlag | b2Contact::e_touchingFlag;
				if ((c->m_flags & needed) != needed || c->m_fixtureA->m_isSensor || c->m_fixtureB->m_isSensor)
				{
					continue;
				}
				const b2Body* a = c->m_fixtureA->m_body;
				const b2Body* b = c->m_fixtureB->m_body;
				if (a->m_type != b2_staticBody && b->m_type != b2_staticBody)
				{
					p.groups->Join(a->m_islandIndex, b->m_islandIndex);
				}
			}
		}, &pass);
	}
	RunInParallel(jointCount, kItemGrain, [](void* context, int32 begin, int32 end, int32) {
		const Pass& p = *static_cast<Pass*>(context);
		for (int32 i = begin; i < end; ++i)
		{
			const b2Joint* j = p.joints[i];
			const b2Body* a = j->m_bodyA;
			const b2Body* b = j->m_bodyB;
			if (a->IsEnabled() && b->IsEnabled() && a->m_type != b2_staticBody && b->m_type != b2_staticBody)
			{
				p.groups->Join(a->m_islandIndex, b->m_islandIndex);
			}
		}
	}, &pass);

	// 3. Each group's first seed and number of seeds.
	RunInParallel(bodyCount, kItemGrain, [](void* context, int32 begin, int32 end, int32) {
		const Pass& p = *static_cast<Pass*>(context);
		for (int32 i = begin; i < end; ++i)
		{
			const b2Body* b = p.bodies[i];
			if (b->IsAwake() && b->IsEnabled() && b->m_type != b2_staticBody)
			{
				p.groups->AddSeed(i);
			}
		}
	}, &pass);

	// The islands, largest first so that a large one does not start last.
	std::vector<IslandJob>& islands = scratch.islands;
	islands.clear();
	for (int32 i = 0; i < bodyCount; ++i)
	{
		const int32 seed = groups.firstSeed[i].load(std::memory_order_relaxed);
		if (seed != b2IslandGroups::kNoSeed)
		{
			islands.push_back(IslandJob{seed, groups.seedCount[i].load(std::memory_order_relaxed)});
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
		std::sort(islands.begin(), islands.begin() + largeCount, Larger());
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
	std::vector<int32>& places = own.places;
	std::vector<b2Contact*>& contacts = own.contacts;
	std::vector<b2Joint*>& joints = own.joints;
	stack.clear();
	bodies.clear();
	places.clear();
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
			places.push_back(b->m_islandIndex);
			++staticCount;
			continue;
		}
		places.push_back(b->m_islandIndex);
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
	std::copy(bodies.begin(), bodies.end(), island->m_bodies);
	std::copy(contacts.begin(), contacts.end(), island->m_contacts);
	std::copy(joints.begin(), joints.end(), island->m_joints);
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
	// The island flags are only read while islands are built (here, and in
	// the time-of-impact phase, which starts by clearing them): cleared now,
	// while this thread holds the memory, the later passes find them clear
	// and leave the bodies and contacts alone.
	// Each body gets its place in the body array back too (nothing reads
	// its island index after the solve), which the next step gives it.
	for (int32 i = 0; i < bodyCount; ++i)
	{
		b2Body* b = bodies[size_t(i)];
		if (b->m_type != b2_staticBody)
		{
			b->m_flags &= ~b2Body::e_islandFlag;
			b->m_islandIndex = places[size_t(i)];
		}
	}
	for (b2Contact* c : contacts)
	{
		c->m_flags &= ~b2Contact::e_islandFlag;
	}
	island->~b2Island();
	allocator.Reset();
}
