#pragma once
// What the frame step asks of the sprite family and its sprite manager
// (EngineCommands::spriteManager).

namespace SpriteFrameHooks {

/// The sprite manager's per-frame update (animation, physics bodies).
void UpdateSprites(float seconds);
/// Zeroes the manager's three per-frame draw counters.
void ResetDrawCounters();
/// The sprite manager's draw pass: mode 1 the sprites at depth threshold or
/// nearer, mode 2 those deeper.
void DrawSprites(int threshold, int mode);
/// Outlines the physics shapes of sprites without bodies (physics debug
/// view).
void DrawSpriteShapes();
/// Forgets the contact iterator and the last sprite and physics collision
/// query results, which a physics step makes stale.
void ForgetCollisionResults();

} // namespace SpriteFrameHooks
