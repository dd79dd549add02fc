/*
 * Filters the fixtures a world ray cast meets and records the hit; Reset must run before each
 * cast, or an earlier hit would still read as a result.
 */
#include "engine/physics2d/MyRayCastCallback.h"

#include <box2d/b2_fixture.h>

#include "engine/core/EngineCommands.h"

MyRayCastCallback EngineCommands::rayCastResult;

void MyRayCastCallback::Reset()
{
    hitFixture = nullptr;
    fraction = 1.0f;
    categoryMask = 0xFFFF;
    group = 0;
    hitSprite = nullptr;
}

float MyRayCastCallback::ReportFixture(b2Fixture* fixture, const b2Vec2& hitPoint, const b2Vec2& hitNormal,
                                       float hitFraction)
{
    categoryMask &= 0xFFFF;
    const b2Filter& filter = fixture->GetFilterData();
    // One shared bit is enough: mask 0x0006 accepts category 0x0002 but refuses 0x0001.
    if (categoryMask != 0 && (categoryMask & filter.categoryBits) == 0)
        return -1.0f;
    if (group != 0 && group != filter.groupIndex)
        return -1.0f;
    hitFixture = fixture;
    point = hitPoint;
    normal = hitNormal;
    fraction = hitFraction;
    return hitFraction;
}
