// Arrays a world step fills for its parallel phases, kept by the world from
// step to step so that a step allocates nothing for them once they have
// grown.
#ifndef B2_STEP_SCRATCH_H
#define B2_STEP_SCRATCH_H

#include <vector>

#include <cstdint>

#include "box2d/b2_collision.h"
#include "box2d/b2_math.h"

class b2Body;
class b2Contact;

/// A contact's update worked out ahead: its new manifold (with the stored
/// impulses carried over) and whether its shapes touch.
struct b2ContactUpdate
{
	b2Manifold manifold;
	bool touching;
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

	std::vector<b2Contact*> contacts;
	std::vector<b2ContactUpdate> updates;
	// The contacts the time-of-impact search still looks at, in list order,
	// and what working out their times of impact gave.
	std::vector<b2Contact*> impacts;
	std::vector<int32> outcomes;
	// Whether a contact's update changed its touching (its bodies wake), and
	// for every contact whether it is updated ahead.
	std::vector<uint8_t> woke;
	std::vector<uint8_t> ahead;
	// The bodies whose fixtures a synchronisation moves, where each body's
	// proxies start in the displacement array, and the displacements.
	std::vector<b2Body*> bodies;
	std::vector<int32> proxyStart;
	std::vector<b2Vec2> displacements;
	// The bodies that can seed an island, in body-list order, and whether an
	// island has taken each in already.
	std::vector<b2Body*> seeds;
	std::vector<uint8_t> seedTaken;
};

#endif
