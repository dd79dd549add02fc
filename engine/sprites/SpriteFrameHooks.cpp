#include "engine/sprites/SpriteFrameHooks.h"

#include "engine/core/EngineCommands.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/sprites/SpriteMgrEx.h"

namespace SpriteFrameHooks {

void UpdateSprites(float seconds)
{
    EngineCommands::spriteManager.UpdateAll(seconds);
}

void ResetDrawCounters()
{
    EngineCommands::spriteManager.ResetDrawCounters();
}

void DrawSprites(int threshold, int mode)
{
    EngineCommands::spriteManager.DrawAll(threshold, mode);
}

void DrawSpriteShapes()
{
    EngineCommands::spriteManager.DrawSpriteShapes();
}

// A step may free any contact that an iteration or a kept contact points
// at; the distance and collision records last for their frame only.
void ForgetCollisionResults()
{
    cSprite2D::ForgetAllContactState();
    EngineCommands::worldContactIterator = nullptr;
    EngineCommands::distanceSprite = nullptr;
    EngineCommands::collisionSprite = nullptr;
}

} // namespace SpriteFrameHooks
