#include "engine/sprites/SpriteHooks.h"

#include "engine/core/EngineCommands.h"
#include "engine/core/IdRegistry.h"
#include "engine/physics2d/PhysicsForce2D.h"

namespace SpriteHooks {

void DeleteAllSprites()
{
    EngineCommands::spriteRegistry.ClearAll();
}

void DeleteAllForces()
{
    IdRegistry<PhysicsForce2D>& forces = EngineCommands::forceRegistry;
    for (PhysicsForce2D* force = forces.GetFirst(); force; force = forces.GetNext())
        delete force;
    forces.ClearAll();
}

void ClearSpriteManager()
{
}

int UpdatedSpriteCount()
{
    return 0;
}

int ManagerCounter()
{
    return 0;
}

int DrawnSpriteCount()
{
    return 0;
}

int SpriteDrawCalls()
{
    return 0;
}

cSprite2D* CreateSpriteFromFile(const char*)
{
    return nullptr;
}

void DrawSprite(cSprite2D*)
{
}

void DeleteSprite(cSprite2D*)
{
}

} // namespace SpriteHooks
