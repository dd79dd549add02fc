// The engine's settings for its Box2D build: polygons of up to 12 vertices
// (sprite outlines traced from images need more than the library's 8) and
// user data that carries the engine object a body, fixture or joint belongs to.
#ifndef B2_USER_SETTINGS_H
#define B2_USER_SETTINGS_H

#include <stdarg.h>
#include <stdint.h>

#define b2_lengthUnitsPerMeter 1.0f
#define b2_maxPolygonVertices 12

struct B2_API b2BodyUserData
{
	b2BodyUserData() : pointer(0) {}
	uintptr_t pointer;
};

struct B2_API b2FixtureUserData
{
	b2FixtureUserData() : pointer(0) {}
	uintptr_t pointer;
};

struct B2_API b2JointUserData
{
	b2JointUserData() : pointer(0) {}
	uintptr_t pointer;
};

B2_API void* b2Alloc_Default(int32 size);
B2_API void b2Free_Default(void* mem);
B2_API void b2Log_Default(const char* string, va_list args);

inline void* b2Alloc(int32 size)
{
	return b2Alloc_Default(size);
}

inline void b2Free(void* mem)
{
	b2Free_Default(mem);
}

inline void b2Log(const char* string, ...)
{
	va_list args;
	va_start(args, string);
	b2Log_Default(string, args);
	va_end(args);
}

#endif
