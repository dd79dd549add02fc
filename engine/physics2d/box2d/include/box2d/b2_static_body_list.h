// The static bodies of one island with their places in that island's body
// array. A static body can belong to several islands that are solved at the
// same time, so its own island index is only right for the island built
// last; the solver of an island looks static bodies up here instead.
#ifndef B2_STATIC_BODY_LIST_H
#define B2_STATIC_BODY_LIST_H

#include <stdint.h>

#include "b2_api.h"
#include "b2_body.h"
#include "b2_types.h"

struct B2_API b2StaticBodyEntry
{
	const b2Body* body;
	int32 index;
};

struct B2_API b2StaticBodyList
{
	b2StaticBodyEntry* entries = nullptr;
	int32 count = 0;

	// Ascending order of the bodies' addresses. Islands have few static
	// bodies, so a plain exchange sort does.
	void Sort()
	{
		for (int32 i = 0; i + 1 < count; ++i)
		{
			for (int32 k = i + 1; k < count; ++k)
			{
				if (Less(entries[k].body, entries[i].body))
				{
					const b2StaticBodyEntry swap = entries[i];
					entries[i] = entries[k];
					entries[k] = swap;
				}
			}
		}
	}

	// The body's place in the island, or -1 when it is not in the list.
	int32 Find(const b2Body* body) const
	{
		int32 lo = 0;
		int32 hi = count - 1;
		while (lo <= hi)
		{
			const int32 mid = (lo + hi) / 2;
			if (entries[mid].body == body)
			{
				return entries[mid].index;
			}
			if (Less(body, entries[mid].body))
			{
				hi = mid - 1;
			}
			else
			{
				lo = mid + 1;
			}
		}
		return -1;
	}

	// Where a solver finds a body of its island: a static body through the
	// island's list (when there is one), any other body at its own index.
	static int32 IslandIndex(const b2Body* body, const b2StaticBodyList* statics)
	{
		if (statics != nullptr && body->m_type == b2_staticBody)
		{
			return statics->Find(body);
		}
		return body->m_islandIndex;
	}

private:
	static bool Less(const b2Body* a, const b2Body* b)
	{
		return reinterpret_cast<uintptr_t>(a) < reinterpret_cast<uintptr_t>(b);
	}
};

#endif
