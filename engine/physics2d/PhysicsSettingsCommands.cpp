// The global 2D physics settings: scale, gravity, debug view, worker
// threads, continuous collision, sleeping and the outline polygon size, and
// the world's step figures.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"

namespace {

constexpr float kLowestPhysicsScale = 0.0001f;
constexpr int kFewestPolygonPoints = 2;
constexpr int kMostPolygonPoints = 12;

bool Finite(const char* command, float a, float b)
{
    if (std::isfinite(a) && std::isfinite(b))
        return true;
    Utf8String message(command);
    message.Append(" was given a value that is not a finite number");
    EngineCommands::ReportError(message);
    return false;
}

} // namespace

void EngineCommands::SetPhysicsScale(float scale)
{
    if (!Finite("SetPhysicsScale", scale, 0.0f))
        return;
    physicsScale = scale > kLowestPhysicsScale ? scale : kLowestPhysicsScale;
    CreatePhysicsWalls();
}

void EngineCommands::SetPhysicsGravity(float x, float y)
{
    if (!Finite("SetPhysicsGravity", x, y))
        return;
    if (!physicsWorld)
        return;
    physicsWorld->SetGravity(b2Vec2(x * physicsScale, y / aspectCorrection * physicsScale));
    for (b2Body* body = physicsWorld->GetBodyList(); body; body = body->GetNext())
        body->SetAwake(true);
}

void EngineCommands::SetPhysicsDebugOn()
{
    physicsDebugOn = 1;
}

void EngineCommands::SetPhysicsDebugOff()
{
    physicsDebugOn = 0;
}

void EngineCommands::SetPhysicsCCD(int on)
{
    if (physicsWorld)
        physicsWorld->SetContinuousPhysics(on > 0);
}

void EngineCommands::SetPhysicsSleeping(int on)
{
    if (!physicsWorld)
        return;
    // The physics library wakes every body when sleeping is forbidden; the
    // bodies asleep now stay asleep (they are at rest, with no velocity or
    // force, so putting them back loses nothing).
    std::vector<b2Body*> sleeping;
    for (b2Body* body = physicsWorld->GetBodyList(); body; body = body->GetNext())
        if (!body->IsAwake())
            sleeping.push_back(body);
    physicsWorld->SetAllowSleeping(on > 0);
    for (b2Body* body : sleeping)
        body->SetAwake(false);
}

void EngineCommands::SetPhysicsMaxPolygonPoints(int count)
{
    maxPolygonPoints = std::clamp(count, kFewestPolygonPoints, kMostPolygonPoints);
}

b2World* EngineCommands::GetPhysicsWorld()
{
    return physicsWorld;
}

float EngineCommands::GetPhysicsSolveTime()
{
    return physicsWorld ? physicsWorld->GetProfile().solve : 0.0f;
}

void EngineCommands::SetPhysicsThreads(int count)
{
    // Commands run between frames, never inside a step, as the pool
    // replacement requires.
    if (physicsWorld)
        physicsWorld->SetThreadCount(count);
}

int EngineCommands::GetPhysicsIslandCount()
{
    return physicsWorld ? physicsWorld->GetIslandCount() : 0;
}
