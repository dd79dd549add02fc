/*
 * Passes an image's deletion on to one sprite, ignoring null sprites.
 */
#include "engine/sprites/Sprite2D.h"
#include "engine/sprites/SpriteHooks.h"

namespace SpriteHooks {

void ImageDeleted(cSprite2D* sprite, cImageTexture* image)
{
    if (sprite) sprite->ImageDeleted(image);
}

} // namespace SpriteHooks
