// The allocation interface the engine's island solving draws on: the world's
// stack allocator (worst-case search arrays) and its thread-safe bump
// allocator (islands, their arrays, contact solvers and jobs) both serve it,
// so an island neither knows nor cares which one it was given.
#ifndef B2_ALLOCATOR_H
#define B2_ALLOCATOR_H

#include "b2_api.h"
#include "b2_types.h"

class B2_API b2Allocator
{
public:
	virtual ~b2Allocator() = default;

	virtual void* Allocate(int32 size) = 0;
	virtual void Free(void* p) = 0;
};

#endif
