// The world step's broad-phase and contact phases with workers: the swept
// boxes of the bodies' fixtures and the contacts' new manifolds depend on
// one body or one contact alone and are worked out in parallel; everything
// that depends on order (the broad phase's tree, contacts destroyed, bodies
// woken, the listener told) is then done in list order, exactly as the
// library's own passes do it.
#include <algorithm>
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
	auto take = [&](b2Body* b) {
		if (b->IsAwake() && b->IsEnabled() && b->m_type != b2_staticBody)
		{
			bodies.push_back(b);
			proxyStart.push_back(proxies);
			for (const b2Fixture* f = b->m_fixtureList; f; f = f->m_next)
			{
				proxies += f->m_proxyCount;
			}
		}
	};
	if (m_stepScratch->bodiesListed)
	{
		for (b2Body* b : m_stepScratch->allBodies)
		{
			take(b);
		}
	}
	else
	{
		for (b2Body* b = m_bodyList; b; b = b->m_next)
		{
			take(b);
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

void b2World::CollideContacts()
{
	b2ContactManager& manager = m_contactManager;
	m_stepScratch->contactsListed = false;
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
	std::vector<b2Contact*>& all = m_stepScratch->allContacts;
	all.clear();
	for (b2Contact* c = manager.m_contactList; c; c = c->m_next)
	{
		all.push_back(c);
	}
	std::vector<uint8_t>& ahead = m_stepScratch->ahead;
	ahead.assign(all.size(), 0);
	struct Sort
	{
		const b2BroadPhase* broadPhase;
		b2Contact* const* contacts;
		uint8_t* ahead;
	} sort{&manager.m_broadPhase, all.data(), ahead.data()};
	RunInParallel(int32(all.size()), kContactGrain, [](void* context, int32 begin, int32 end) {
		const Sort& p = *static_cast<Sort*>(context);
		for (int32 i = begin; i < end; ++i)
		{
			const b2Contact* c = p.contacts[i];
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
			p.ahead[i] = p.broadPhase->TestOverlap(fixtureA->m_proxies[c->m_indexA].proxyId,
												   fixtureB->m_proxies[c->m_indexB].proxyId);
		}
	}, &sort);
	std::vector<b2Contact*>& candidates = m_stepScratch->contacts;
	candidates.clear();
	for (size_t i = 0; i < all.size(); ++i)
	{
		if (ahead[i])
		{
			candidates.push_back(all[i]);
		}
	}
	m_stepScratch->contactsListed = true;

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
	// as they are. The array holds the list as it was; a contact destroyed
	// leaves a gap.
	size_t next = 0;
	for (size_t k = 0; k < all.size(); ++k)
	{
		b2Contact* c = all[k];
		size_t ready = candidates.size();
		if (ahead[k])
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

		if (ready == candidates.size())
		{
			c->Update(listener);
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
	}
	all.erase(std::remove(all.begin(), all.end(), nullptr), all.end());
}
