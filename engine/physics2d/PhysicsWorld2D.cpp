#include "engine/physics2d/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/core/EngineState.h"
#include "engine/physics2d/DebugDraw.h"
#include "engine/physics2d/MyDestructionListener.h"
#include "engine/physics2d/PhysicsWalls.h"
#include "engine/sprites/Sprite2D.h"

void PhysicsWorld2D::CreateWorld()
{
    // A second start replaces the world rather than leaking it.
    DestroyWorld();
    // One island worker per processor to start with (SetPhysicsThreads
    // changes that).
    auto* world = new b2World(b2Vec2(EngineState::kGravityX, EngineState::kGravityY), true);
    if (!EngineCommands::destructionListener)
        EngineCommands::destructionListener = new ZNT::MyDestructionListener();
    world->SetDestructionListener(EngineCommands::destructionListener);
    EngineCommands::physicsWorld = world;
}

void PhysicsWorld2D::CreateGroundBody()
{
    if (!EngineCommands::physicsWorld)
        return;
    b2BodyDef definition;
    definition.position.Set(0.0f, 0.0f);
    EngineCommands::groundBody = EngineCommands::physicsWorld->CreateBody(&definition);
}

void PhysicsWorld2D::AttachDebugDraw()
{
    if (EngineCommands::physicsWorld)
        EngineCommands::physicsWorld->SetDebugDraw(&ZNT::DebugDraw::Instance());
}

void PhysicsWorld2D::StopWorkers()
{
    if (EngineCommands::physicsWorld)
        EngineCommands::physicsWorld->StopThreads();
}

void PhysicsWorld2D::DestroyWorld()
{
    // Sprite bodies go with the world; a sprite destroyed later must not
    // destroy its body again. The world's workers are stopped and joined by
    // its destructor.
    if (EngineCommands::physicsWorld)
        cSprite2D::ForgetAllBodies();
    // The world frees its joints with it; no ID may name one any more.
    EngineCommands::jointRegistry.ClearAll();
    delete EngineCommands::physicsWorld;
    EngineCommands::physicsWorld = nullptr;
    EngineCommands::groundBody = nullptr;
    PhysicsWalls::Forget();
}
