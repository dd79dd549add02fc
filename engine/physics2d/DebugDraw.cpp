// The drawing itself goes through the shader family (its attribute and draw
// calls); until that family is built start-up has no shader to hand over,
// and a drawer without one draws nothing.
#include "engine/physics2d/DebugDraw.h"

DebugDraw& DebugDraw::Instance()
{
    static DebugDraw drawer;
    return drawer;
}

void DebugDraw::DrawPolygon(const b2Vec2*, int32, const b2Color&)
{
}

void DebugDraw::DrawSolidPolygon(const b2Vec2*, int32, const b2Color&)
{
}

void DebugDraw::DrawCircle(const b2Vec2&, float, const b2Color&)
{
}

void DebugDraw::DrawSolidCircle(const b2Vec2&, float, const b2Vec2&, const b2Color&)
{
}

void DebugDraw::DrawSegment(const b2Vec2&, const b2Vec2&, const b2Color&)
{
}

void DebugDraw::DrawTransform(const b2Transform&)
{
    // Centres of mass draw nothing.
}

void DebugDraw::DrawPoint(const b2Vec2&, float, const b2Color&)
{
}
