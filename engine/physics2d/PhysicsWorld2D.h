#pragma once
// The lifetime of the engine's one 2D physics world (EngineCommands::
// physicsWorld): gravity (0, 10) with sleeping allowed, the destruction
// listener made once for the whole run, the debug drawer and the ground
// body, a static body at the origin that mouse joints hang from. The world
// solves its islands on worker threads, one per processor at first.

class PhysicsWorld2D {
public:
    /// A new world with the destruction listener attached (the listener is
    /// made the first time), replacing any old one.
    static void CreateWorld();
    /// The static body at (0, 0) without fixtures.
    static void CreateGroundBody();
    static void AttachDebugDraw();
    /// Stops and joins the world's island workers (the engine's shut-down);
    /// the world then solves its islands on the stepping thread.
    static void StopWorkers();
    /// Deletes the world with every body, fixture and joint in it; the wall
    /// and ground pointers are forgotten.
    static void DestroyWorld();
};
