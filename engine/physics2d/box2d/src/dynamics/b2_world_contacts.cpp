// The world step's broad-phase and contact phases with workers: the swept
// boxes of the bodies' fixtures and the contacts' new manifolds depend on
// one body or one contact alone and are worked out in parallel; everything
// that depends on order (the broad phase's tree, contacts destroyed, bodies
// woken, the listener told) is then done in list order, exactly as the
// library's own passes do it.
#include <algorithm>
#include <cstring>
#include <typeinfo>
#include <vector>

#include "box2d/b2_body.h"
#include "box2d/b2_broad_phase.h"
#include "box2d/b2_collision.h"
#include "box2d/b2_contact.h"
#include "box2d/b2_fixture.h"
#include "box2d/b2_timer.h"
#include "box2d/b2_world.h"

#include "b2_step_scratch.h"

namespace
{

// Pieces much smaller than this cost more to hand out than to do.
constexpr int32 kContactGrain = 256;
constexpr int32 kBodyGrain = 256;

} // namespace

namespace
{

// Whether the broad-phase tree keeps a proxy where it is: its box in the
// tree still holds the new one and is not too large for it (the tree's own
// test, made here for many proxies at once; when it says keep, moving the
// proxy would change nothing).
bool TreeKeeps(const b2AABB& treeAABB, const b2AABB& aabb, const b2Vec2& displacement)
{
	if (treeAABB.Contains(aabb) == false)
	{
		return false;
	}
	const b2Vec2 r(b2_aabbExtension, b2_aabbExtension);
	b2AABB fatAABB;
	fatAABB.lowerBound = aabb.lowerBound - r;
	fatAABB.upperBound = aabb.upperBound + r;
	const b2Vec2 d = b2_aabbMultiplier * displacement;
	if (d.x < 0.0f)
	{
		fatAABB.lowerBound.x += d.x;
	}
	else
	{
		fatAABB.upperBound.x += d.x;
	}
	if (d.y < 0.0f)
	{
		fatAABB.lowerBound.y += d.y;
	}
	else
	{
		fatAABB.upperBound.y += d.y;
	}
	b2AABB hugeAABB;
	hugeAABB.lowerBound = fatAABB.lowerBound - 4.0f * r;
	hugeAABB.upperBound = fatAABB.upperBound + 4.0f * r;
	return hugeAABB.Contains(treeAABB);
}

// The first place from `from` on whose mark is set (1), or the size: the
// marks are mostly clear, and the library's byte search skips them many at
// a time.
size_t NextMarked(const std::vector<uint8_t>& marks, size_t from)
{
	if (from >= marks.size())
	{
		return marks.size();
	}
	const void* found = memchr(marks.data() + from, 1, marks.size() - from);
	return found != nullptr ? size_t(static_cast<const uint8_t*>(found) - marks.data()) : marks.size();
}

} // namespace

void b2World::SynchronizeAndFindContacts()
{
	b2Timer timer;
	if (m_stepScratch->bodiesListed == false)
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
	// are worked out in parallel, with whether the tree must move any of a
	// body's proxies; the broad phase then takes the moves in body-list
	// order, as the library's own synchronisation makes them (the proxies it
	// leaves where they are it would not have touched).
	// (A class of this function's own, for the access the world has.)
	struct Sweep
	{
		// The body's transform at the sweep's start.
		static b2Transform Start(const b2Body* b)
		{
			b2Transform xf1;
			xf1.q.Set(b->m_sweep.a0);
			xf1.p = b->m_sweep.c0 - b2Mul(xf1.q, b->m_sweep.localCenter);
			return xf1;
		}

		// The box of one proxy swept from xf1 to xf2, and how far its
		// centre moved.
		static void Box(const b2Fixture* f, const b2FixtureProxy* proxy, const b2Transform& xf1,
						const b2Transform& xf2, b2AABB* swept, b2Vec2* displacement)
		{
			b2AABB aabb1;
			b2AABB aabb2;
			f->m_shape->ComputeAABB(&aabb1, xf1, proxy->childIndex);
			f->m_shape->ComputeAABB(&aabb2, xf2, proxy->childIndex);
			swept->Combine(aabb1, aabb2);
			*displacement = aabb2.GetCenter() - aabb1.GetCenter();
		}
	};
	const std::vector<b2Body*>& bodies = m_stepScratch->allBodies;
	std::vector<uint8_t>& moved = m_stepScratch->moved;
	moved.resize(bodies.size());
	struct Pass
	{
		b2Body* const* bodies;
		uint8_t* moved;
		const b2BroadPhase* broadPhase;
		bool reset;
		bool clearForces;
		const b2IslandGroups* groups;  // null unless the islands are readied too
	} pass{bodies.data(), moved.data(), &m_contactManager.m_broadPhase, m_stepScratch->resetForImpacts,
		   m_stepScratch->clearForces, m_stepScratch->prepareIslands ? &m_stepScratch->groups : nullptr};
	RunInParallel(int32(bodies.size()), kBodyGrain, [](void* context, int32 begin, int32 end, int32) {
		const Pass& p = *static_cast<Pass*>(context);
		for (int32 i = begin; i < end; ++i)
		{
			b2Body* b = p.bodies[i];
			// Flags and sweeps are mostly clear already (the island phase
			// clears what it sets): written only when they are not, so that
			// the bodies' memory is not pulled over to this thread for
			// nothing.
			if ((p.reset || p.groups != nullptr) && (b->m_flags & b2Body::e_islandFlag))
			{
				b->m_flags &= ~b2Body::e_islandFlag;
			}
			if (p.reset && b->m_sweep.alpha0 != 0.0f)
			{
				// What the time-of-impact phase starts with.
				b->m_sweep.alpha0 = 0.0f;
			}
			if (p.clearForces && (b->m_force.x != 0.0f || b->m_force.y != 0.0f || b->m_torque != 0.0f))
			{
				b->m_force.SetZero();
				b->m_torque = 0.0f;
			}
			if (p.groups != nullptr)
			{
				// Nothing reads a body's island index before the island
				// phase: readied here, in passing.
				if (b->m_islandIndex != i)
				{
					b->m_islandIndex = i;
				}
				p.groups->Reset(i);
			}
			p.moved[i] = 0;
			if (b->IsAwake() == false || b->IsEnabled() == false || b->m_type == b2_staticBody)
			{
				continue;
			}
			const b2Transform xf1 = Sweep::Start(b);
			for (b2Fixture* f = b->m_fixtureList; f; f = f->m_next)
			{
				for (int32 k = 0; k < f->m_proxyCount; ++k)
				{
					b2FixtureProxy* proxy = f->m_proxies + k;
					b2Vec2 displacement;
					Sweep::Box(f, proxy, xf1, b->m_xf, &proxy->aabb, &displacement);
					if (!TreeKeeps(p.broadPhase->GetFatAABB(proxy->proxyId), proxy->aabb, displacement))
					{
						p.moved[i] = 1;
					}
				}
			}
		}
	}, &pass);

	b2BroadPhase& broadPhase = m_contactManager.m_broadPhase;
	for (size_t i = NextMarked(moved, 0); i < bodies.size(); i = NextMarked(moved, i + 1))
	{
		const b2Body* b = bodies[i];
		const b2Transform xf1 = Sweep::Start(b);
		for (b2Fixture* f = b->m_fixtureList; f; f = f->m_next)
		{
			for (int32 k = 0; k < f->m_proxyCount; ++k)
			{
				b2FixtureProxy* proxy = f->m_proxies + k;
				b2AABB swept;
				b2Vec2 displacement;
				Sweep::Box(f, proxy, xf1, b->m_xf, &swept, &displacement);
				broadPhase.MoveProxy(proxy->proxyId, proxy->aabb, displacement);
			}
		}
	}
	m_contactManager.FindNewContacts();
	m_stepScratch->bodiesPrepared = m_stepScratch->bodiesPrepared || pass.groups != nullptr;
	m_profile.broadphase = timer.GetMilliseconds();
}

void b2World::ListContacts()
{
	b2StepScratch& scratch = *m_stepScratch;
	std::vector<b2Contact*>& all = scratch.allContacts;
	const b2ContactManager& manager = m_contactManager;
	// With no contact destroyed since the array was made, every contact in
	// it still is in the list, in the same order, behind the ones made since
	// (new contacts go to the head).
	if (scratch.contactsDestroyCount == manager.m_destroyCount && all.empty() == false)
	{
		b2Contact* knownHead = all.front();
		std::vector<b2Contact*>& fresh = scratch.contacts;
		fresh.clear();
		b2Contact* c = manager.m_contactList;
		for (; c != nullptr && c != knownHead; c = c->m_next)
		{
			fresh.push_back(c);
		}
		if (c == knownHead && fresh.size() + all.size() == size_t(manager.m_contactCount))
		{
			all.insert(all.begin(), fresh.begin(), fresh.end());
			return;
		}
	}
	all.clear();
	for (b2Contact* c = manager.m_contactList; c; c = c->m_next)
	{
		all.push_back(c);
	}
}

void b2World::CollideContacts()
{
	b2ContactManager& manager = m_contactManager;
	b2StepScratch& scratch = *m_stepScratch;
	scratch.contactsListed = false;
	if (m_workerCount < 2)
	{
		manager.Collide();
		return;
	}

	ListContacts();
	std::vector<b2Contact*>& all = scratch.allContacts;
	if (all.size() <= size_t(kContactGrain))
	{
		// Too few to share out: the manager's own update, then the list
		// again as it left it.
		manager.Collide();
		all.clear();
		for (b2Contact* c = manager.m_contactList; c; c = c->m_next)
		{
			all.push_back(c);
		}
		scratch.contactsDestroyCount = manager.m_destroyCount;
		scratch.contactsListed = true;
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
	b2ContactListener* listener = manager.m_contactListener;
	// The library's own listener does nothing: no old manifold need be kept
	// for it.
	const bool quietListener = listener == nullptr || typeid(*listener) == typeid(b2ContactListener);
	std::vector<uint8_t>& ahead = scratch.ahead;
	std::vector<b2ContactUpdate>& updates = scratch.updates;
	std::vector<uint8_t>& woke = scratch.woke;
	ahead.resize(all.size());
	woke.resize(all.size());
	if (quietListener == false && updates.size() < all.size())
	{
		updates.resize(all.size());
	}

	// With the library's own listener nothing can disable a contact after
	// its update, so the island phase's groups are joined here too: over
	// each contact updated ahead, in this pass, and over the others in the
	// list-order pass below, once it is done with them. Every contact's
	// island flag is cleared in passing (nothing reads it before the island
	// phase).
	const bool join = quietListener && scratch.bodiesPrepared;
	struct Pass
	{
		const b2BroadPhase* broadPhase;
		b2Contact* const* contacts;
		uint8_t* ahead;
		b2ContactUpdate* updates;  // null: write into the contacts
		uint8_t* woke;
		const b2IslandGroups* groups;  // null: not joined here
	} pass{&manager.m_broadPhase, all.data(), ahead.data(), quietListener ? nullptr : updates.data(), woke.data(),
		   join ? &scratch.groups : nullptr};
	RunInParallel(int32(all.size()), kContactGrain, [](void* context, int32 begin, int32 end, int32) {
		const Pass& p = *static_cast<Pass*>(context);
		for (int32 i = begin; i < end; ++i)
		{
			b2Contact* c = p.contacts[i];
			p.ahead[i] = 0;
			p.woke[i] = 0;
			if (p.groups != nullptr && (c->m_flags & b2Contact::e_islandFlag))
			{
				c->m_flags &= ~b2Contact::e_islandFlag;
			}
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
			if (p.broadPhase->TestOverlap(fixtureA->m_proxies[c->m_indexA].proxyId,
										  fixtureB->m_proxies[c->m_indexB].proxyId) == false)
			{
				continue;
			}
			p.ahead[i] = 1;

			const b2Transform& xfA = bodyA->GetTransform();
			const b2Transform& xfB = bodyB->GetTransform();
			const bool sensor = fixtureA->IsSensor() || fixtureB->IsSensor();
			const bool wasTouching = (c->m_flags & b2Contact::e_touchingFlag) == b2Contact::e_touchingFlag;
			b2Manifold fresh;
			b2Manifold& manifold = p.updates != nullptr ? p.updates[i].manifold : fresh;
			bool touching = false;
			if (sensor)
			{
				touching = b2TestOverlap(fixtureA->GetShape(), c->m_indexA, fixtureB->GetShape(), c->m_indexB,
										 xfA, xfB);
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
			if (p.groups != nullptr && touching && sensor == false && bodyA->m_type != b2_staticBody &&
				bodyB->m_type != b2_staticBody)
			{
				p.groups->Join(bodyA->m_islandIndex, bodyB->m_islandIndex);
			}
		}
	}, &pass);

	// With every contact updated above and a quiet listener, what is left is
	// waking bodies, in any order.
	if (quietListener && std::find(ahead.begin(), ahead.end(), uint8_t(0)) == ahead.end())
	{
		for (size_t i = NextMarked(woke, 0); i < all.size(); i = NextMarked(woke, i + 1))
		{
			all[i]->m_fixtureA->m_body->SetAwake(true);
			all[i]->m_fixtureB->m_body->SetAwake(true);
		}
		scratch.contactsDestroyCount = manager.m_destroyCount;
		scratch.contactsListed = true;
		scratch.contactsJoined = join;
		return;
	}

	// What the island phase's search would cross, when not through a static
	// body: the contact's final state in this update.
	auto joinHeld = [this, join](const b2Contact* c) {
		if (join == false || c->IsEnabled() == false || c->IsTouching() == false)
		{
			return;
		}
		const b2Fixture* fixtureA = c->m_fixtureA;
		const b2Fixture* fixtureB = c->m_fixtureB;
		if (fixtureA->m_isSensor || fixtureB->m_isSensor || fixtureA->m_body->m_type == b2_staticBody ||
			fixtureB->m_body->m_type == b2_staticBody)
		{
			return;
		}
		m_stepScratch->groups.Join(fixtureA->m_body->m_islandIndex, fixtureB->m_body->m_islandIndex);
	};

	// The manager's own pass, in list order, with the updates above taken
	// as they are. The array holds the list as it was; a contact destroyed
	// leaves a gap.
	for (size_t k = 0; k < all.size(); ++k)
	{
		b2Contact* c = all[k];
		const bool ready = ahead[k] != 0;

		b2Fixture* fixtureA = c->GetFixtureA();
		b2Fixture* fixtureB = c->GetFixtureB();
		b2Body* bodyA = fixtureA->GetBody();
		b2Body* bodyB = fixtureB->GetBody();

		if (ready && quietListener)
		{
			if (woke[k])
			{
				bodyA->SetAwake(true);
				bodyB->SetAwake(true);
			}
			continue;
		}

		if (c->m_flags & b2Contact::e_filterFlag)
		{
			if (bodyB->ShouldCollide(bodyA) == false ||
				(manager.m_contactFilter && manager.m_contactFilter->ShouldCollide(fixtureA, fixtureB) == false))
			{
				manager.Destroy(c);
				all[k] = nullptr;
				continue;
			}
			c->m_flags &= ~b2Contact::e_filterFlag;
		}

		const bool activeA = bodyA->IsAwake() && bodyA->m_type != b2_staticBody;
		const bool activeB = bodyB->IsAwake() && bodyB->m_type != b2_staticBody;
		if (activeA == false && activeB == false)
		{
			joinHeld(c);
			continue;
		}

		const bool overlap = manager.m_broadPhase.TestOverlap(fixtureA->m_proxies[c->m_indexA].proxyId,
															  fixtureB->m_proxies[c->m_indexB].proxyId);
		if (overlap == false)
		{
			manager.Destroy(c);
			all[k] = nullptr;
			continue;
		}

		if (ready == false)
		{
			c->Update(listener);
			joinHeld(c);
			continue;
		}

		// What b2Contact::Update does, with the manifold already made.
		const b2ContactUpdate& update = updates[k];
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
	}
	all.erase(std::remove(all.begin(), all.end(), nullptr), all.end());
	scratch.contactsDestroyCount = manager.m_destroyCount;
	scratch.contactsListed = true;
	scratch.contactsJoined = join;
}
