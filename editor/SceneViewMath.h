#pragma once
// The canvas shows the shown resolution fitted into its client area with
// bars on two sides. These map a canvas pixel along one axis to the virtual
// coordinate the engine's view transform then takes: `along` is the canvas
// size on that axis, `across` on the other; `shownAlong` and `shownAcross`
// the shown resolution's sizes likewise. A canvas or resolution without a
// size leaves the pixel as it is.

float CanvasToVirtual(float pixel, float along, float across, float shownAlong, float shownAcross);
