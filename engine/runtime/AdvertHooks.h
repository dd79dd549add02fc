#pragma once
// What the core asks of the house advert. Until the advert is built there
// is none to draw.

namespace AdvertHooks {

/// Draws the house advert sprite on its own when it exists.
void DrawAdvertSprite();
/// The advert's per-frame step (requests, refresh, placement).
void UpdateAdvert();
/// Whether the advert sprite exists, is visible and holds the world point.
bool AdvertContains(float worldX, float worldY);
/// Opens the advert's link in the browser when one is set.
void OpenAdvertLink();
/// Deletes the house advert with its sprite and connection.
void DeleteAdvert();

} // namespace AdvertHooks
