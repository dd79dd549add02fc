#pragma once
// What the core asks of the house advert. Until the advert is built there
// is none to draw.

namespace AdvertHooks {

/// Draws the house advert sprite on its own when it exists.
void DrawAdvertSprite();

} // namespace AdvertHooks
