#include "engine/sprites/SpriteFrameHooks.h"

#include "engine/core/EngineCommands.h"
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

// Sprites have no physics shapes yet: there is nothing to outline.
void DrawSpriteShapes()
{
}

// Nor collision queries whose results a step could make stale.
void ForgetCollisionResults()
{
}

} // namespace SpriteFrameHooks
