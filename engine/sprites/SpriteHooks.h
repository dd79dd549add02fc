#pragma once
// What the core's start-up, reset and statistics ask of the sprite family,
// its sprite manager and the point forces, so that the core needs none of
// their headers.

class cSprite2D;
class cImageTexture;

namespace SpriteHooks {

/// Destroys every registered sprite and empties the sprite registry
/// (EngineCommands::DeleteAllSprites).
void DeleteAllSprites();
/// Destroys every point force and empties the force registry.
void DeleteAllForces();
/// Empties every list of the sprite manager (cSpriteMgrEx::Clear).
void ClearSpriteManager();

// The sprite manager's counters of the last update and draw passes.
int UpdatedSpriteCount();
int ManagerCounter();
int DrawnSpriteCount();
int SpriteDrawCalls();

/// A sprite outside the registries that loads and owns its picture, sized
/// from it (a picture that cannot be read leaves it without pixels).
cSprite2D* CreateSpriteFromFile(const char* path);
/// Draws the one sprite at once, outside the manager's batches.
void DrawSprite(cSprite2D* sprite);
/// Destroys a sprite of CreateSpriteFromFile; null is ignored.
void DeleteSprite(cSprite2D* sprite);

/// Tells a sprite that the image it draws is being destroyed
/// (cSprite2D::ImageDeleted), so it stops drawing it.
void ImageDeleted(cSprite2D* sprite, cImageTexture* image);

} // namespace SpriteHooks
