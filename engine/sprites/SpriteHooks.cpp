#include "engine/sprites/SpriteHooks.h"

#include "engine/core/EngineCommands.h"
#include "engine/core/IdRegistry.h"

namespace SpriteHooks {

void DeleteAllSprites()
{
    EngineCommands::spriteRegistry.ClearAll();
}

void DeleteAllForces()
{
    EngineCommands::forceRegistry.ClearAll();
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
