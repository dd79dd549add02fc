/*
 * Keeps up to four static wall bodies in the engine's world, one pointer per side in
 * EngineCommands::physicsWalls, where null means the wall is off. Creating and refitting share the
 * same geometry and box builder, so a wall comes out alike either way. Contact iterators are
 * detached before a body or its fixtures go, because the contacts die with them. The pointers must
 * be forgotten when the world is deleted, or they would dangle.
 */
#include "engine/physics2d/PhysicsWalls.h"

#include <box2d/box2d.h>

#include "engine/core/EngineCommands.h"
#include "engine/sprites/Sprite2D.h"

namespace {

constexpr WallSide kSides[] = {WallSide::Top, WallSide::Left, WallSide::Right, WallSide::Bottom};

// A wall's one fixture: a box of density 0 about the body's origin.
void GiveBox(b2Body* body, const WallPlacement& place)
{
    b2PolygonShape box;
    box.SetAsBox(place.halfWidth, place.halfHeight);
    body->CreateFixture(&box, 0.0f);
}

} // namespace

// With w = 100, h = 50, s = 0.1 and a = 1, the right wall is centred at x = 10.1 with half width
// 0.1, so its inner face lies on the edge at 10. The top wall spans y from -0.21 to -0.01, a tenth
// of a virtual unit clear of the edge. a must not be 0.
WallPlacement PhysicsWalls::Place(WallSide side, float w, float h, float s, float a)
{
    switch (side) {
    case WallSide::Top:
        return {w * 0.5f * s, -1.1f / a * s, w * 0.5f * s, 1.0f / a * s};
    case WallSide::Left:
        return {-1.1f * s, h * 0.5f / a * s, s, h * 0.5f / a * s};
    case WallSide::Right:
        return {(w + 1.0f) * s, h * 0.5f / a * s, s, h * 0.5f / a * s};
    case WallSide::Bottom:
        break;
    }
    return {w * 0.5f * s, (h + 1.0f) / a * s, w * 0.5f * s, 1.0f / a * s};
}

WallPlacement PhysicsWalls::PlaceForEngine(WallSide side)
{
    return Place(side, static_cast<float>(EngineCommands::virtualWidth),
                 static_cast<float>(EngineCommands::virtualHeight), EngineCommands::physicsScale,
                 EngineCommands::aspectCorrection);
}

b2Body*& PhysicsWalls::Slot(WallSide side)
{
    return EngineCommands::physicsWalls[static_cast<int>(side)];
}

void PhysicsWalls::TurnOn(WallSide side)
{
    b2World* world = EngineCommands::physicsWorld;
    if (!world || Slot(side))
        return;
    const WallPlacement place = PlaceForEngine(side);
    b2BodyDef definition;
    definition.type = b2_staticBody;
    definition.position.Set(place.x, place.y);
    b2Body* body = world->CreateBody(&definition);
    if (!body)
        return; // the world is inside its step
    GiveBox(body, place);
    Slot(side) = body;
}

void PhysicsWalls::TurnOff(WallSide side)
{
    b2Body*& body = Slot(side);
    if (!body)
        return;
    // The wall's contacts go with it; no contact iteration may stand on one.
    cSprite2D::DetachContactIteratorsFromBody(body);
    if (EngineCommands::physicsWorld)
        EngineCommands::physicsWorld->DestroyBody(body);
    // body is a reference into the slot, so this marks the wall as off.
    body = nullptr;
}

void PhysicsWalls::Refit()
{
    // Inside the world's step fixtures cannot change; the walls keep their
    // place until the next display change.
    if (EngineCommands::physicsWorld && EngineCommands::physicsWorld->IsLocked())
        return;
    for (WallSide side : kSides) {
        b2Body* body = Slot(side);
        if (!body)
            continue;
        const WallPlacement place = PlaceForEngine(side);
        // Moved first, so that the new box enters the broad phase at the new place.
        body->SetTransform(b2Vec2(place.x, place.y), 0.0f);
        cSprite2D::DetachContactIteratorsFromBody(body);
        // Destroying a fixture unlinks it, so the list's head is read afresh each time.
        while (b2Fixture* fixture = body->GetFixtureList())
            body->DestroyFixture(fixture);
        GiveBox(body, place);
    }
}

void PhysicsWalls::Forget()
{
    for (WallSide side : kSides)
        Slot(side) = nullptr;
}
