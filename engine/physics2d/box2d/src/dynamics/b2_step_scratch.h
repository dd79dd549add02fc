// Arrays a world step fills for its parallel phases, kept by the world from
// step to step so that a step allocates nothing for them once they have
// grown.
#ifndef B2_STEP_SCRATCH_H
#define B2_STEP_SCRATCH_H

#include <vector>

#include "box2d/b2_collision.h"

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
	std::vector<b2Contact*> contacts;
	std::vector<b2ContactUpdate> updates;
	// The contacts the time-of-impact search still looks at, in list order,
	// and what working out their times of impact gave.
	std::vector<b2Contact*> impacts;
	std::vector<int32> outcomes;
};

#endif
