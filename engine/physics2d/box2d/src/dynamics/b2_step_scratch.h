// Arrays a world step fills for its parallel phases, kept by the world from
// step to step so that a step allocates nothing for them once they have
// grown.
#ifndef B2_STEP_SCRATCH_H
#define B2_STEP_SCRATCH_H

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "box2d/b2_collision.h"
#include "box2d/b2_island_job.h"
#include "box2d/b2_math.h"
#include "box2d/b2_temp_allocator.h"

#include "b2_island_groups.h"

class b2Body;
class b2Contact;
class b2Joint;

/// A contact's update worked out ahead: its new manifold (with the stored
/// impulses carried over) and whether its shapes touch.
struct b2ContactUpdate
{
	b2Manifold manifold;
	bool touching;
};

/// An array of atomic integers that only grows (atomics cannot move).
struct b2AtomicArray
{
	std::unique_ptr<std::atomic<int32>[]> items;
	size_t capacity = 0;

	std::atomic<int32>* Reserve(size_t count)
	{
		if (count > capacity)
		{
			items.reset(new std::atomic<int32>[count]);
			capacity = count;
		}
		return items.get();
	}
};

/// What one thread of the island phase builds its islands with: the search
/// arrays, a mark per body for the static bodies the current island has
/// taken (static bodies are shared by islands built at the same time, so
/// they carry no flag), and the memory the island is made in, given back
/// after each island.
struct alignas(64) b2IslandThreadScratch
{
	std::vector<b2Body*> stack;
	std::vector<b2Body*> bodies;
	std::vector<int32> places;  // each body's place in the step's body array
	std::vector<b2Contact*> contacts;
	std::vector<b2Joint*> joints;
	std::vector<uint32_t> staticMarks;
	uint32_t mark = 0;
	b2TempAllocator allocator;
};

struct b2StepScratch
{
	// Every body in body-list order (the list does not change within a
	// step), when bodiesListed; every contact in list order as the contact
	// update left them, when contactsListed. With these the step's later
	// phases walk arrays, split among the workers, instead of lists.
	std::vector<b2Body*> allBodies;
	std::vector<b2Contact*> allContacts;
	bool bodiesListed = false;
	bool contactsListed = false;
	// Set for the synchronisation before the time-of-impact phase: its pass
	// over the bodies also clears their island flags and sweep starts.
	bool resetForImpacts = false;
	// Set for the synchronisation at the step's start: its pass over the
	// bodies also readies them for the island phase (flag cleared, place
	// given, a group of its own), and bodiesPrepared says it did.
	bool prepareIslands = false;
	// Set for the synchronisation before the time-of-impact phase when it
	// may clear the bodies' forces too (forcesCleared: it did).
	bool clearForces = false;
	bool forcesCleared = false;
	bool bodiesPrepared = false;
	// Whether the contact update cleared every contact's island flag and
	// joined the groups of the bodies each touching contact holds together.
	bool contactsJoined = false;

	// Contacts made since an array of them was made (at the list's head).
	std::vector<b2Contact*> contacts;
	// The contacts' new manifolds worked out ahead, for a listener that
	// must be told about the old ones.
	std::vector<b2ContactUpdate> updates;
	// The contacts the time-of-impact search still looks at, in list order,
	// and what working out their times of impact gave.
	std::vector<b2Contact*> impacts;
	std::vector<int32> outcomes;
	// Whether a contact's update changed its touching (its bodies wake), and
	// for every contact whether it is updated ahead.
	std::vector<uint8_t> woke;
	std::vector<uint8_t> ahead;
	// The bodies that can seed an island, in body-list order, and whether an
	// island has taken each in already.
	std::vector<b2Body*> seeds;
	std::vector<uint8_t> seedTaken;

	// The body list version allBodies was made at, and the contact
	// manager's destroy count when allContacts was last made.
	uint32_t bodiesVersion = 0;
	uint32_t contactsDestroyCount = 0;
	// Whether each listed body's proxies must move in the broad-phase tree.
	std::vector<uint8_t> moved;

	// The island phase with workers: each body's group (a forest joined
	// over touching contacts and joints, by places in allBodies), the first
	// seed and the number of seeds of each group's root, the joints, and the
	// islands to hand out.
	b2AtomicArray parents;
	b2AtomicArray firstSeed;
	b2AtomicArray seedCount;
	b2IslandGroups groups;  // over the three arrays above, for this step
	std::vector<b2Joint*> joints;
	std::vector<IslandJob> islands;
	std::vector<std::unique_ptr<b2IslandThreadScratch>> threads;

	// Per piece of the first time-of-impact search: the earliest impact.
	std::vector<float> pieceAlpha;
	std::vector<int32> pieceContact;

	// Contacts made since the contact update, for the time-of-impact phase.
	std::vector<b2Contact*> impactFresh;
	// The time-of-impact search's contacts when only the phase changes them
	// (see b2_world_impacts.cpp): in reverse list order (new contacts, which
	// come first in the list, go to the end), each with its time of impact
	// once it has one; the lowest time of each block of slots; the slots
	// the next search looks at again.
	bool impactSlotted = false;  // this phase's search uses the slots
	std::vector<b2Contact*> slotContacts;
	std::vector<float> slotAlpha;
	std::vector<float> blockAlpha;
	std::vector<int32> unsettledSlots;
	std::vector<int32> changedSlots;
	std::vector<int32> lookAgain;
	std::vector<uint8_t> blockChanged;
	// Whether each block holds slots without a time, when the phase starts.
	std::vector<uint8_t> blockUnsettled;
};

#endif
