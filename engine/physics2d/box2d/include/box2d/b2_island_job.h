// One island handed to the workers. With workers, the stepping thread only
// finds which bodies belong together and where each island starts; the
// thread that takes a job builds the island from its seed (the same search,
// from the same body, as the stepping thread would run alone, so the island
// holds the same bodies, contacts and joints in the same order), solves it
// and puts it to sleep when it may.
#ifndef B2_ISLAND_JOB_H
#define B2_ISLAND_JOB_H

#include "b2_types.h"

struct IslandJob
{
	int32 seed;  // the seed's place in the step's body array
	int32 size;  // how many of its bodies can seed an island: the larger, the earlier it is handed out
};

#endif
