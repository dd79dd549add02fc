# Checked edits of the copied Box2D sources (znt_box2d_edit fails the
# configure unless each text is found exactly as often as expected).

# b2Joint::Destroy reads the joint's type after running its destructor,
# which is undefined behaviour (the sanitizer build stops on it whenever a
# joint is destroyed). Read the type first.
znt_box2d_edit("src/dynamics/b2_joint.cpp"
  "\tjoint->~b2Joint();\n\tswitch (joint->m_type)"
  "\tconst b2JointType type = joint->m_type;\n\tjoint->~b2Joint();\n\tswitch (type)"
  1)

# ---- The engine's threaded world step ----
# The world is stepped by the engine's own code (b2_world_step.cpp in the
# overlay): islands are built on the stepping thread and solved by worker
# threads. These edits join it to the library.

# The world: construction with the sleep flag, the worker pool, the step
# phases and the allocator the islands are built from. Its construction,
# destruction, sleep switch and step phases move to the engine's file; the
# rest of the library's world (bodies, joints, queries, ray casts, debug
# drawing) stays as it is.
znt_box2d_edit("include/box2d/b2_world.h"
  "#include \"b2_world_callbacks.h\"\n"
  "#include \"b2_world_callbacks.h\"\n#include \"b2_island_job.h\"\n#include \"b2_temp_allocator.h\"\n#include \"b2_worker_signal.h\"\n#include \"b2_worker_task.h\"\n\nclass IslandWorkerThread;\nstruct b2StepScratch;\n"
  1)
znt_box2d_edit("include/box2d/b2_world.h"
  "\tb2World(const b2Vec2& gravity);\n"
  "\t/// With sleeping allowed or not; starts one island worker per processor.\n\tb2World(const b2Vec2& gravity, bool allowSleep = true);\n"
  1)
znt_box2d_edit("include/box2d/b2_world.h"
  "\tvoid Dump();\n\nprivate:\n"
  "\tvoid Dump();\n
	/// The most island workers a world runs.
	static constexpr int32 maxWorkerCount = 64;

	/// Replaces the island workers: a negative count means one per
	/// processor; 0 or 1 solve every island on the stepping thread; more
	/// than maxWorkerCount gives maxWorkerCount. Between steps only: called
	/// from inside a step it does nothing (nor does StopThreads).
	void SetThreadCount(int count);

	/// Stops and joins the workers; islands are then solved on the stepping
	/// thread.
	void StopThreads();

	/// The number of workers, 1 when there are none.
	int32 GetThreadCount() const { return m_workerCount; }

	/// The number of islands the last step's solve built.
	int32 GetIslandCount() const { return m_islandCount; }

	/// The older name of DebugDraw.
	void DrawDebugData() { DebugDraw(); }

private:
	void SynchronizeAndFindContacts();
	// Builds the island grown from the seed into the search arrays, marking
	// the seeds it takes in (by their place among the seeds, which each one
	// holds as its island index until the island gives it its own); returns
	// it made in the temporary allocator with its contact solver. Islands
	// built one after another on the stepping thread (without workers).
	b2Island* BuildIsland(b2Body* seed, const b2TimeStep& step, b2Body** stack, b2Body** bodies,
						  b2Contact** contacts, b2Joint** joints, uint8* seedTaken);
	// The island phase with workers: the islands found by joining the
	// bodies that touch, then each one built from its seed and solved by
	// whichever thread takes it.
	void SolveIslandsInParallel(const b2TimeStep& step);
	// Builds, solves and (when it may) puts to sleep the island of one job,
	// on the thread that took it.
	void BuildAndSolveIsland(const IslandJob& job, const b2TimeStep& step, int32 thread);
	// Runs run(context, begin, end, thread) over count items split among the
	// workers and this thread, grain items at a time; returns when every
	// item is done.
	void RunInParallel(int32 count, int32 grain, WorkerTask::RunFunction run, void* context);
	// The body list as an array, kept from step to step while no body is
	// made or destroyed.
	void ListBodies();
	// Whether the contact listener and filter are the library's own (no
	// code of the caller's runs inside the step).
	bool QuietCallbacks() const;
	// The contact list as an array: the contacts made since the last
	// contact update, then the ones it left, unless contacts were destroyed
	// meanwhile (then the whole list).
	void ListContacts();
	// The contact manager's update of every contact, with the new manifolds
	// worked out in parallel first.
	void CollideContacts();
	// What working out a contact's time of impact can give.
	enum ImpactOutcome : int32 { kImpactComputed, kImpactNotNow, kImpactNever };
	// One contact's time of impact within the step (cached in the contact),
	// or why it has none: not now (both bodies at rest), or never this step.
	int32 ComputeTimeOfImpact(b2Contact* contact, float* alpha);
	// The time of impact of two bodies that can have one (the search's
	// costly part, kept out of its loop).
	float ImpactAlpha(b2Contact* contact, b2Body* bodyA, b2Body* bodyB);
	// The contacts the time-of-impact search looks at; at the phase's start
	// their times of impact worked out in parallel, with the earliest.
	void GatherImpactContacts(bool phaseStart, b2Contact** minContact, float* minAlpha);
	// The library's search for the earliest impact, over those contacts.
	void FindEarliestImpact(b2Contact** minContact, float* minAlpha);
	// The same search when nothing but the phase itself changes contacts (the
	// library's own listener): only the contacts the last impact changed and
	// those without a time yet are looked at again.
	void FindEarliestImpactInSlots(b2Contact** minContact, float* minAlpha);
	// A contact the phase changed is looked at again by the next search.
	void MarkImpactChanged(b2Contact* contact);
	// Contacts created since knownHead was the list's head join the search.
	void AddNewImpactContacts(b2Contact* knownHead);
"
  1)
znt_box2d_edit("include/box2d/b2_world.h"
  "\tb2Profile m_profile;\n};"
  "\tb2Profile m_profile;

	IslandWorkerThread* m_workers;  // owned array; null without workers
	int32 m_workerCount;
	WorkerSignal m_startSignal;     // idle workers sleep here between tasks
	WorkerSignal m_doneSignal;      // the stepping thread sleeps here when a task lags
	WorkerTask m_task;              // the work shared out right now
	b2TempAllocator m_tempAllocator;
	int32 m_islandCount;
	b2StepScratch* m_stepScratch;   // arrays kept from step to step
	uint32 m_bodyListVersion;       // changes whenever a body is made or destroyed
};"
  1)
znt_box2d_edit("include/box2d/b2_world.h" "class b2Joint;\n" "class b2Island;\nclass b2Joint;\n" 1)

znt_box2d_edit("src/dynamics/b2_world.cpp"
  "b2World::b2World(const b2Vec2& gravity)\n{"
  "#if 0  // the engine's world step file has these\nb2World::b2World(const b2Vec2& gravity)\n{"
  1)
znt_box2d_edit("src/dynamics/b2_world.cpp"
  "void b2World::SetDestructionListener(b2DestructionListener* listener)\n"
  "#endif\n\nvoid b2World::SetDestructionListener(b2DestructionListener* listener)\n"
  1)
znt_box2d_edit("src/dynamics/b2_world.cpp"
  "//\nvoid b2World::SetAllowSleeping(bool flag)\n"
  "#if 0  // the engine's world step file has these\nvoid b2World::SetAllowSleeping(bool flag)\n"
  1)
znt_box2d_edit("src/dynamics/b2_world.cpp"
  "void b2World::ClearForces()\n"
  "#endif\n\nvoid b2World::ClearForces()\n"
  1)

# The solver data and the contact solver's definition carry the island's
# static-body list.
znt_box2d_edit("include/box2d/b2_time_step.h"
  "struct B2_API b2SolverData\n{\n\tb2TimeStep step;\n\tb2Position* positions;\n\tb2Velocity* velocities;\n};"
  "struct b2StaticBodyList;\n\nstruct B2_API b2SolverData\n{\n\tb2TimeStep step;\n\tb2Position* positions;\n\tb2Velocity* velocities;\n\tconst b2StaticBodyList* staticBodies;  // null when the bodies' own indices hold\n};"
  1)

# The stack allocator serves the allocation interface the islands use.
znt_box2d_edit("include/box2d/b2_stack_allocator.h"
  "#include \"b2_settings.h\"\n"
  "#include \"b2_settings.h\"\n#include \"b2_allocator.h\"\n"
  1)
znt_box2d_edit("include/box2d/b2_stack_allocator.h"
  "class B2_API b2StackAllocator\n{"
  "class B2_API b2StackAllocator : public b2Allocator\n{"
  1)
znt_box2d_edit("include/box2d/b2_stack_allocator.h"
  "\t~b2StackAllocator();\n\n\tvoid* Allocate(int32 size);\n\tvoid Free(void* p);\n"
  "\t~b2StackAllocator() override;\n\n\tvoid* Allocate(int32 size) override;\n\tvoid Free(void* p) override;\n"
  1)

# The static-body list reads a body's island index like the island does.
znt_box2d_edit("include/box2d/b2_body.h"
  "\tfriend class b2WheelJoint;\n"
  "\tfriend class b2WheelJoint;\n\tfriend struct b2StaticBodyList;\n"
  1)

# The contact solver: made (allocating its constraints) where the island is
# built, filled by InitializeConstraints where the island is solved, static
# bodies found through the island's list.
znt_box2d_edit("src/dynamics/b2_contact_solver.h"
  "class b2StackAllocator;\n"
  "class b2Allocator;\nstruct b2StaticBodyList;\n"
  1)
znt_box2d_edit("src/dynamics/b2_contact_solver.h"
  "\tb2Velocity* velocities;\n\tb2StackAllocator* allocator;\n};"
  "\tb2Velocity* velocities;\n\tconst b2StaticBodyList* staticBodies;  // null when the bodies' own indices hold\n\tb2Allocator* allocator;\n};"
  1)
znt_box2d_edit("src/dynamics/b2_contact_solver.h"
  "\t~b2ContactSolver();\n\n"
  "\t~b2ContactSolver();\n\n\t/// Fills the constraints from the contacts (after construction).\n\tvoid InitializeConstraints();\n\n"
  1)
znt_box2d_edit("src/dynamics/b2_contact_solver.h"
  "\tb2StackAllocator* m_allocator;\n"
  "\tb2Allocator* m_allocator;\n\tconst b2StaticBodyList* m_staticBodies;\n"
  1)
znt_box2d_edit("src/dynamics/b2_contact_solver.cpp"
  "#include \"box2d/b2_stack_allocator.h\"\n"
  "#include \"box2d/b2_allocator.h\"\n#include \"box2d/b2_static_body_list.h\"\n"
  1)
znt_box2d_edit("src/dynamics/b2_contact_solver.cpp"
  "\tm_contacts = def->contacts;\n\n\t// Initialize position independent portions of the constraints.\n"
  "\tm_contacts = def->contacts;\n\tm_staticBodies = def->staticBodies;\n}\n\nvoid b2ContactSolver::InitializeConstraints()\n{\n\t// Initialize position independent portions of the constraints.\n"
  1)
foreach(_site IN ITEMS "vc->indexA" "vc->indexB" "pc->indexA" "pc->indexB")
  string(REGEX REPLACE "^.*index" "body" _body "${_site}")
  znt_box2d_edit("src/dynamics/b2_contact_solver.cpp"
    "${_site} = ${_body}->m_islandIndex;"
    "${_site} = b2StaticBodyList::IslandIndex(${_body}, m_staticBodies);"
    1)
endforeach()

# Every joint's velocity set-up finds its bodies the same way: 21 sites in
# ten files (the gear joint has four bodies, the mouse joint one).
foreach(_joint IN ITEMS distance friction motor prismatic pulley revolute weld wheel gear mouse)
  set(_file "src/dynamics/b2_${_joint}_joint.cpp")
  znt_box2d_edit("${_file}"
    "#include \"box2d/b2_time_step.h\"\n"
    "#include \"box2d/b2_time_step.h\"\n#include \"box2d/b2_static_body_list.h\"\n"
    1)
  if(_joint STREQUAL "gear")
    set(_letters A B C D)
  elseif(_joint STREQUAL "mouse")
    set(_letters B)
  else()
    set(_letters A B)
  endif()
  foreach(_letter IN LISTS _letters)
    znt_box2d_edit("${_file}"
      "m_index${_letter} = m_body${_letter}->m_islandIndex;"
      "m_index${_letter} = b2StaticBodyList::IslandIndex(m_body${_letter}, data.staticBodies);"
      1)
  endforeach()
endforeach()

# The distance and time-of-impact routines count their calls and iterations
# in globals nothing reads. Run on several threads at once (the parallel
# contact updates and time-of-impact search), shared counters would be data
# races and a cache line bounced between cores on every call; each thread
# keeps its own instead.
znt_box2d_edit("src/collision/b2_distance.cpp"
  "B2_API int32 b2_gjkCalls, b2_gjkIters, b2_gjkMaxIters;"
  "B2_API thread_local int32 b2_gjkCalls, b2_gjkIters, b2_gjkMaxIters;"
  1)
znt_box2d_edit("src/collision/b2_time_of_impact.cpp"
  "B2_API float b2_toiTime, b2_toiMaxTime;\nB2_API int32 b2_toiCalls, b2_toiIters, b2_toiMaxIters;\nB2_API int32 b2_toiRootIters, b2_toiMaxRootIters;"
  "B2_API thread_local float b2_toiTime, b2_toiMaxTime;\nB2_API thread_local int32 b2_toiCalls, b2_toiIters, b2_toiMaxIters;\nB2_API thread_local int32 b2_toiRootIters, b2_toiMaxRootIters;"
  1)

# The threaded step keeps the body and contact lists as arrays from one step
# to the next and needs to know when they changed outside it: bodies made or
# destroyed, contacts destroyed (new contacts always go to the list's head,
# where the step finds them).
znt_box2d_edit("src/dynamics/b2_world.cpp" "\t++m_bodyCount;\n" "\t++m_bodyCount;\n\t++m_bodyListVersion;\n" 1)
znt_box2d_edit("src/dynamics/b2_world.cpp" "\t--m_bodyCount;\n" "\t--m_bodyCount;\n\t++m_bodyListVersion;\n" 1)
znt_box2d_edit("include/box2d/b2_contact_manager.h"
  "\tint32 m_contactCount;\n"
  "\tint32 m_contactCount;\n\tuint32 m_destroyCount = 0;  // contacts destroyed so far\n"
  1)
znt_box2d_edit("src/dynamics/b2_contact_manager.cpp"
  "\tb2Contact::Destroy(c, m_allocator);\n\t--m_contactCount;\n"
  "\tb2Contact::Destroy(c, m_allocator);\n\t--m_contactCount;\n\t++m_destroyCount;\n"
  1)

# The threaded step's time-of-impact search keeps the contacts it looks at in
# an array; each contact knows its place there, so that the few contacts an
# impact changes are found without a search.
znt_box2d_edit("include/box2d/b2_contact.h"
  "\tint32 m_toiCount;\n\tfloat m_toi;\n"
  "\tint32 m_toiCount;\n\tfloat m_toi;\n\tint32 m_impactSlot = -1;  // its place in the world's time-of-impact array\n"
  1)
