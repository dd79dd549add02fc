/*
 * Forwards plain function calls to the sprite manager, the force registry and cSprite2D, and keeps
 * no state of its own.
 */
#include "engine/sprites/SpriteHooks.h"

#include "engine/base/IdRegistry.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/physics2d/PhysicsForce2D.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/sprites/SpriteMgrEx.h"

namespace SpriteHooks {

void DeleteAllSprites()
{
    EngineCommands::DeleteAllSprites();
}

void DeleteAllForces()
{
    IdRegistry<PhysicsForce2D>& forces = EngineCommands::forceRegistry;
    // The next force comes from the registry's own iteration, not from the object just deleted.
    // The registry is emptied only after the loop, so the iteration is not cut short.
    for (PhysicsForce2D* force = forces.GetFirst(); force; force = forces.GetNext())
        delete force;
    forces.ClearAll();
}

void ClearSpriteManager()
{
    EngineCommands::spriteManager.Clear();
}

int UpdatedSpriteCount()
{
    return EngineCommands::spriteManager.GetUpdatedSpriteCount();
}

int ManagerCounter()
{
    return EngineCommands::spriteManager.GetReservedCount();
}

int DrawnSpriteCount()
{
    return EngineCommands::spriteManager.GetQuadsDrawn();
}

int SpriteDrawCalls()
{
    return EngineCommands::spriteManager.GetDrawCalls();
}

cSprite2D* CreateSpriteFromFile(const char* path)
{
    // A null path is replaced before the string is built. The caller owns the new sprite and hands
    // it to DeleteSprite.
    return new cSprite2D(Utf8String(path ? path : ""));
}

void DrawSprite(cSprite2D* sprite)
{
    if (sprite)
        sprite->Draw();
}

void DeleteSprite(cSprite2D* sprite)
{
    delete sprite;
}

} // namespace SpriteHooks
