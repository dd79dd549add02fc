#include "engine/sprites/SpriteFrameHooks.h"

namespace SpriteFrameHooks {

void UpdateSprites(float)
{
}

void ResetDrawCounters()
{
}

void DrawSprites(int, int)
{
}

void DrawSpriteShapes()
{
}

void ForgetCollisionResults()
{
}

} // namespace SpriteFrameHooks
