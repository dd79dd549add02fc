/*
 * Solves one group of bodies connected by contacts and joints, working on copies of their
 * positions and velocities rather than on the bodies. Solve loads the copies, applies forces,
 * iterates joints and contacts, moves the bodies, writes the result back, reports impulses and
 * judges whether the island may sleep. Static bodies can be shared with islands being solved on
 * other threads, so Solve never writes to them and finds their places through a sorted list.
 * SolveTOI is the time-of-impact variant: it handles contacts only, builds its own contact solver
 * and relies on running alone. All arrays and solvers come from the allocator given at
 * construction.
 */
#include "b2_island.h"

#include <new>

#include "box2d/b2_allocator.h"
#include "box2d/b2_body.h"
#include "box2d/b2_contact.h"
#include "box2d/b2_joint.h"
#include "box2d/b2_timer.h"
#include "box2d/b2_world.h"
#include "box2d/b2_world_callbacks.h"

#include "dynamics/b2_contact_solver.h"

namespace
{

// The time step over which the time-of-impact sub-step limits speeds: a
// frame of about 60 Hz, whatever the sub-step's own length, so a body that
// hit something fast never leaves the sub-step faster than a normal step
// would allow.
constexpr float kTOISpeedLimitTime = 0.016f;

float DampingFactor(float h, float damping)
{
	// With h = 0.02 a damping of 5 gives 0.9. A damping of 100 would give -1, and the clamp makes
	// it 0, so strong damping stops a body instead of reversing it.
	return b2Clamp(1.0f - h * damping, 0.0f, 1.0f);
}

// Raw storage: no constructors run, so entries must be written before they are read.
template <typename T>
T* AllocateArray(b2Allocator* allocator, int32 count)
{
	return static_cast<T*>(allocator->Allocate(count * int32(sizeof(T))));
}

} // namespace

// The capacities are final, as the arrays do not grow. The allocator must outlive the island,
// whose destructor gives the memory back through it.
b2Island::b2Island(int32 bodyCapacity, int32 contactCapacity, int32 jointCapacity,
				   b2Allocator* allocator, b2ContactListener* listener)
	: m_allocator(allocator),
	  m_listener(listener),
	  m_bodyCount(0),
	  m_staticBodyCount(0),
	  m_jointCount(0),
	  m_contactCount(0),
	  m_bodyCapacity(bodyCapacity),
	  m_contactCapacity(contactCapacity),
	  m_jointCapacity(jointCapacity),
	  m_contactSolver(nullptr),
	  m_readyToSleep(false)
{
	m_bodies = AllocateArray<b2Body*>(m_allocator, bodyCapacity);
	m_contacts = AllocateArray<b2Contact*>(m_allocator, contactCapacity);
	m_joints = AllocateArray<b2Joint*>(m_allocator, jointCapacity);
	m_velocities = AllocateArray<b2Velocity>(m_allocator, bodyCapacity);
	m_positions = AllocateArray<b2Position>(m_allocator, bodyCapacity);
}

b2Island::~b2Island()
{
	// The reverse of the order of allocation, for the stack allocator.
	DestroyContactSolver();
	if (m_staticBodies.entries != nullptr)
	{
		m_allocator->Free(m_staticBodies.entries);
	}
	m_allocator->Free(m_positions);
	m_allocator->Free(m_velocities);
	m_allocator->Free(m_joints);
	m_allocator->Free(m_contacts);
	m_allocator->Free(m_bodies);
}

// count must be at least m_staticBodyCount, since LoadState takes that number as the room in the
// list. Call this before InitContactSolver: the destructor frees the solver first and then this
// list, which is the order a stack allocator needs.
void b2Island::ReserveStaticBodies(int32 count)
{
	b2Assert(m_staticBodies.entries == nullptr);
	if (count > 0)
	{
		m_staticBodies.entries = AllocateArray<b2StaticBodyEntry>(m_allocator, count);
	}
	m_staticBodies.count = 0;
}

// Call this once the island's contacts are all in, because the solver is given the contact count
// as it stands now. A solver from an earlier call is destroyed first.
void b2Island::InitContactSolver(const b2TimeStep& step)
{
	DestroyContactSolver();
	b2ContactSolverDef def;
	def.step = step;
	def.contacts = m_contacts;
	def.count = m_contactCount;
	def.positions = m_positions;
	def.velocities = m_velocities;
	def.staticBodies = &m_staticBodies;
	def.allocator = m_allocator;
	void* memory = m_allocator->Allocate(sizeof(b2ContactSolver));
	m_contactSolver = new (memory) b2ContactSolver(&def);
}

void b2Island::DestroyContactSolver()
{
	if (m_contactSolver == nullptr)
	{
		return;
	}
	// The solver was made by placement new, so its destructor is called by hand and its memory
	// goes back to the allocator.
	m_contactSolver->~b2ContactSolver();
	m_allocator->Free(m_contactSolver);
	m_contactSolver = nullptr;
}

// Copies the bodies' state into the arrays and applies one step of gravity, force, torque and
// damping to the dynamic ones. Kinematic bodies keep their set velocity.
void b2Island::LoadState(const b2TimeStep& step, const b2Vec2& gravity)
{
	const float h = step.dt;
	const int32 staticRoom = m_staticBodies.entries != nullptr ? m_staticBodyCount : 0;
	int32 statics = 0;
	for (int32 i = 0; i < m_bodyCount; ++i)
	{
		b2Body* b = m_bodies[i];
		const b2Vec2 c = b->m_sweep.c;
		const float a = b->m_sweep.a;
		b2Vec2 v = b->m_linearVelocity;
		float w = b->m_angularVelocity;

		if (b->m_type == b2_staticBody)
		{
			// Shared with islands solved at the same time: only read.
			if (statics < staticRoom)
			{
				m_staticBodies.entries[statics].body = b;
				m_staticBodies.entries[statics].index = i;
				++statics;
			}
		}
		else
		{
			// Where continuous collision starts from.
			b->m_sweep.c0 = c;
			b->m_sweep.a0 = a;
		}

		if (b->m_type == b2_dynamicBody)
		{
			// Gravity is an acceleration and takes no mass, while the force is divided by it
			// through m_invMass. From rest with h = 0.02, gravity 10, scale 1 and no force, v
			// becomes 0.2; a damping of 0.5 then multiplies it by 0.99, giving 0.198.
			v += h * (b->m_gravityScale * gravity + b->m_invMass * b->m_force);
			w += h * b->m_invI * b->m_torque;
			v *= DampingFactor(h, b->m_linearDamping);
			w *= DampingFactor(h, b->m_angularDamping);
		}

		m_positions[i].c = c;
		m_positions[i].a = a;
		m_velocities[i].v = v;
		m_velocities[i].w = w;
	}
	m_staticBodies.count = statics;
	// Find searches by halves, so the list must be in address order before any solver looks up a
	// static body.
	m_staticBodies.Sort();
}

// Moves the bodies by h, after capping each speed by the distance it would cover in limitTime.
// Solve passes its step for both; SolveTOI passes a longer limitTime when its sub-step is short.
// The capped velocity is stored, so it also stays with the body.
void b2Island::IntegratePositions(float h, float limitTime)
{
	for (int32 i = 0; i < m_bodyCount; ++i)
	{
		b2Vec2 c = m_positions[i].c;
		float a = m_positions[i].a;
		b2Vec2 v = m_velocities[i].v;
		float w = m_velocities[i].w;

		const b2Vec2 translation = limitTime * v;
		if (b2Dot(translation, translation) > b2_maxTranslationSquared)
		{
			// Scales the vector and so keeps its direction. With a cap of 2 and limitTime 0.016, a
			// speed of 250 would cover 4 and is halved to 125.
			v *= b2_maxTranslation / translation.Length();
		}
		const float rotation = limitTime * w;
		if (rotation * rotation > b2_maxRotationSquared)
		{
			w *= b2_maxRotation / b2Abs(rotation);
		}

		c += h * v;
		a += h * w;

		m_positions[i].c = c;
		m_positions[i].a = a;
		m_velocities[i].v = v;
		m_velocities[i].w = w;
	}
}

void b2Island::StoreState()
{
	for (int32 i = 0; i < m_bodyCount; ++i)
	{
		b2Body* body = m_bodies[i];
		if (body->m_type == b2_staticBody)
		{
			// Other islands may be reading this body on their threads.
			continue;
		}
		body->m_sweep.c = m_positions[i].c;
		body->m_sweep.a = m_positions[i].a;
		body->m_linearVelocity = m_velocities[i].v;
		body->m_angularVelocity = m_velocities[i].w;
		body->SynchronizeTransform();
	}
}

void b2Island::Solve(b2Profile* profile, const b2TimeStep& step, const b2Vec2& gravity, bool allowSleep)
{
	b2Timer timer;
	const float h = step.dt;
	m_readyToSleep = false;

	LoadState(step, gravity);

	b2SolverData solverData;
	solverData.step = step;
	solverData.positions = m_positions;
	solverData.velocities = m_velocities;
	solverData.staticBodies = &m_staticBodies;

	// The solver may already have been made through InitContactSolver; it is then used as it is.
	if (m_contactSolver == nullptr)
	{
		InitContactSolver(step);
	}
	b2ContactSolver& contactSolver = *m_contactSolver;
	contactSolver.InitializeConstraints();
	contactSolver.InitializeVelocityConstraints();
	if (step.warmStarting)
	{
		contactSolver.WarmStart();
	}

	for (int32 i = 0; i < m_jointCount; ++i)
	{
		m_joints[i]->InitVelocityConstraints(solverData);
	}

	for (int32 i = 0; i < step.velocityIterations; ++i)
	{
		// Joints go first, so contacts have the last word on the velocities in each iteration.
		for (int32 j = 0; j < m_jointCount; ++j)
		{
			m_joints[j]->SolveVelocityConstraints(solverData);
		}
		contactSolver.SolveVelocityConstraints();
	}
	// Hands the impulses back to the contacts, where the next step's warm start finds them.
	contactSolver.StoreImpulses();

	IntegratePositions(h, h);

	bool positionSolved = false;
	for (int32 i = 0; i < step.positionIterations; ++i)
	{
		const bool contactsOkay = contactSolver.SolvePositionConstraints();
		bool jointsOkay = true;
		for (int32 j = 0; j < m_jointCount; ++j)
		{
			const bool jointOkay = m_joints[j]->SolvePositionConstraints(solverData);
			// The joint is solved before the && is evaluated; calling it inside the expression
			// would skip the remaining joints once one had failed.
			jointsOkay = jointsOkay && jointOkay;
		}
		// Stops early only when contacts and joints are all within tolerance in the same pass. If
		// the iterations run out first, positionSolved stays false and the island is kept awake.
		if (contactsOkay && jointsOkay)
		{
			positionSolved = true;
			break;
		}
	}

	StoreState();
	profile->solvePosition = timer.GetMilliseconds();

	Report(contactSolver.m_velocityConstraints);

	if (allowSleep)
	{
		DecideSleep(h, positionSolved);
	}
}

// An island sleeps as a whole, so its least rested body decides. If b2_timeToSleep is 0.5, bodies
// at rest for 0.7 and 0.2 seconds give a minimum of 0.2 and all stay awake. One body that moves
// too fast or may not sleep makes the minimum 0. Only the verdict is recorded here; PutToSleep
// acts on it.
void b2Island::DecideSleep(float h, bool positionSolved)
{
	const float linearToleranceSquared = b2_linearSleepTolerance * b2_linearSleepTolerance;
	const float angularToleranceSquared = b2_angularSleepTolerance * b2_angularSleepTolerance;
	float minSleepTime = b2_maxFloat;
	for (int32 i = 0; i < m_bodyCount; ++i)
	{
		b2Body* b = m_bodies[i];
		if (b->m_type == b2_staticBody)
		{
			continue;
		}
		if ((b->m_flags & b2Body::e_autoSleepFlag) == 0 ||
			b->m_angularVelocity * b->m_angularVelocity > angularToleranceSquared ||
			b2Dot(b->m_linearVelocity, b->m_linearVelocity) > linearToleranceSquared)
		{
			b->m_sleepTime = 0.0f;
			minSleepTime = 0.0f;
		}
		else
		{
			b->m_sleepTime += h;
			minSleepTime = b2Min(minSleepTime, b->m_sleepTime);
		}
	}
	m_readyToSleep = minSleepTime >= b2_timeToSleep && positionSolved;
}

void b2Island::PutToSleep()
{
	for (int32 i = 0; i < m_bodyCount; ++i)
	{
		b2Body* b = m_bodies[i];
		if (b->m_type != b2_staticBody)
		{
			b->SetAwake(false);
		}
	}
	m_readyToSleep = false;
}

// toiIndexA and toiIndexB are places in this island's body array, not in the world's.
void b2Island::SolveTOI(const b2TimeStep& subStep, int32 toiIndexA, int32 toiIndexB)
{
	b2Assert(toiIndexA < m_bodyCount);
	b2Assert(toiIndexB < m_bodyCount);

	for (int32 i = 0; i < m_bodyCount; ++i)
	{
		b2Body* b = m_bodies[i];
		// Velocities are taken as they stand: adding gravity, forces or damping here would apply
		// them twice in one step.
		m_positions[i].c = b->m_sweep.c;
		m_positions[i].a = b->m_sweep.a;
		m_velocities[i].v = b->m_linearVelocity;
		m_velocities[i].w = b->m_angularVelocity;
	}

	// Runs alone on the stepping thread, so the bodies' own island indices
	// are right and no static-body list is needed.
	b2ContactSolverDef def;
	def.step = subStep;
	def.contacts = m_contacts;
	def.count = m_contactCount;
	def.positions = m_positions;
	def.velocities = m_velocities;
	def.staticBodies = nullptr;
	def.allocator = m_allocator;
	void* memory = m_allocator->Allocate(sizeof(b2ContactSolver));
	b2ContactSolver* contactSolver = new (memory) b2ContactSolver(&def);
	contactSolver->InitializeConstraints();

	for (int32 i = 0; i < subStep.positionIterations; ++i)
	{
		if (contactSolver->SolveTOIPositionConstraints(toiIndexA, toiIndexB))
		{
			break;
		}
	}

	// The two bodies of the event continue from their solved places.
	m_bodies[toiIndexA]->m_sweep.c0 = m_positions[toiIndexA].c;
	m_bodies[toiIndexA]->m_sweep.a0 = m_positions[toiIndexA].a;
	m_bodies[toiIndexB]->m_sweep.c0 = m_positions[toiIndexB].c;
	m_bodies[toiIndexB]->m_sweep.a0 = m_positions[toiIndexB].a;

	// The discrete step already applied the warm-starting impulses, and the
	// impulses of an impact are too large to keep for the next step.
	contactSolver->InitializeVelocityConstraints();
	for (int32 i = 0; i < subStep.velocityIterations; ++i)
	{
		contactSolver->SolveVelocityConstraints();
	}

	// A sub-step of 0.004 moves a body by only 0.004 v, yet v is capped by what it would cover in
	// 0.016.
	IntegratePositions(subStep.dt, kTOISpeedLimitTime);
	for (int32 i = 0; i < m_bodyCount; ++i)
	{
		b2Body* body = m_bodies[i];
		// Static bodies are written too, unlike in StoreState, which is possible only because no
		// other island is being solved meanwhile.
		body->m_sweep.c = m_positions[i].c;
		body->m_sweep.a = m_positions[i].a;
		body->m_linearVelocity = m_velocities[i].v;
		body->m_angularVelocity = m_velocities[i].w;
		body->SynchronizeTransform();
	}

	// The constraints belong to the solver, so they are reported before it is destroyed.
	Report(contactSolver->m_velocityConstraints);
	contactSolver->~b2ContactSolver();
	m_allocator->Free(contactSolver);
}

// Constraint i must belong to contact i, as the two arrays are walked together. PostSolve runs on
// whichever thread solves the island.
void b2Island::Report(const b2ContactVelocityConstraint* constraints)
{
	if (m_listener == nullptr || m_contactCount == 0)
	{
		return;
	}
	for (int32 i = 0; i < m_contactCount; ++i)
	{
		const b2ContactVelocityConstraint* vc = constraints + i;
		b2ContactImpulse impulse;
		impulse.count = vc->pointCount;
		for (int32 j = 0; j < vc->pointCount; ++j)
		{
			impulse.normalImpulses[j] = vc->points[j].normalImpulse;
			impulse.tangentImpulses[j] = vc->points[j].tangentImpulse;
		}
		// impulse is a local that is rebuilt for each contact, so the listener must copy what it
		// wants to keep.
		m_listener->PostSolve(m_contacts[i], &impulse);
	}
}
