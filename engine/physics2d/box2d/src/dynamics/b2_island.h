// One constraint island of a world step: its bodies, contacts and joints,
// the solver state arrays, its static bodies with their places in it, and
// its contact solver. Sized exactly and built on the stepping thread from
// the allocator it is given; solved once, on any thread, while other
// islands that share its static bodies are solved elsewhere. A solve never
// writes a static body.
#ifndef B2_ISLAND_H
#define B2_ISLAND_H

#include "box2d/b2_body.h"
#include "box2d/b2_math.h"
#include "box2d/b2_static_body_list.h"
#include "box2d/b2_time_step.h"

class b2Allocator;
class b2Contact;
class b2ContactListener;
class b2ContactSolver;
class b2Joint;
struct b2ContactVelocityConstraint;
struct b2Profile;

/// This is an internal class.
class b2Island
{
public:
	b2Island(int32 bodyCapacity, int32 contactCapacity, int32 jointCapacity,
			b2Allocator* allocator, b2ContactListener* listener);
	~b2Island();
	b2Island(const b2Island&) = delete;
	b2Island& operator=(const b2Island&) = delete;

	void Clear()
	{
		m_bodyCount = 0;
		m_staticBodyCount = 0;
		m_contactCount = 0;
		m_jointCount = 0;
	}

	void Add(b2Body* body)
	{
		b2Assert(m_bodyCount < m_bodyCapacity);
		body->m_islandIndex = m_bodyCount;
		m_bodies[m_bodyCount] = body;
		++m_bodyCount;
		if (body->m_type == b2_staticBody)
		{
			++m_staticBodyCount;
		}
	}

	void Add(b2Contact* contact)
	{
		b2Assert(m_contactCount < m_contactCapacity);
		m_contacts[m_contactCount++] = contact;
	}

	void Add(b2Joint* joint)
	{
		b2Assert(m_jointCount < m_jointCapacity);
		m_joints[m_jointCount++] = joint;
	}

	/// Room for this many static-body entries, filled by Solve.
	void ReserveStaticBodies(int32 count);

	/// Makes the contact solver for this step (replacing an earlier one).
	/// Allocates, so it runs where the island was built.
	void InitContactSolver(const b2TimeStep& step);

	/// Integrates, solves the constraints and writes the results to the
	/// island's dynamic and kinematic bodies; decides whether the island may
	/// sleep (see ReadyToSleep) without touching any body's flags, so that
	/// the thread building further islands can read them meanwhile.
	void Solve(b2Profile* profile, const b2TimeStep& step, const b2Vec2& gravity, bool allowSleep);

	/// True after a Solve that found every body at rest long enough, with
	/// the positions solved.
	bool ReadyToSleep() const { return m_readyToSleep; }

	/// Puts every body of the island that is not static to sleep. Runs on
	/// the stepping thread after the solve.
	void PutToSleep();

	/// One time-of-impact sub-step of the island (stepping thread only).
	void SolveTOI(const b2TimeStep& subStep, int32 toiIndexA, int32 toiIndexB);

	void Report(const b2ContactVelocityConstraint* constraints);

	b2Allocator* m_allocator;
	b2ContactListener* m_listener;

	b2Body** m_bodies;
	b2Contact** m_contacts;
	b2Joint** m_joints;

	b2Position* m_positions;
	b2Velocity* m_velocities;

	b2StaticBodyList m_staticBodies;

	int32 m_bodyCount;
	int32 m_staticBodyCount;
	int32 m_jointCount;
	int32 m_contactCount;

	int32 m_bodyCapacity;
	int32 m_contactCapacity;
	int32 m_jointCapacity;

	b2ContactSolver* m_contactSolver;

private:
	void DestroyContactSolver();
	// Velocity integration and the state arrays; collects the static bodies.
	void LoadState(const b2TimeStep& step, const b2Vec2& gravity);
	// Integration of the positions with the library's translation and
	// rotation limits, measured over limitTime.
	void IntegratePositions(float h, float limitTime);
	// The arrays back to the island's dynamic and kinematic bodies.
	void StoreState();
	void DecideSleep(float h, bool positionSolved);

	bool m_readyToSleep;
};

#endif
