/*
 * Works out the pixel grid from the engine's sizes at the moment of the call, so a grid kept
 * across a resize or a change of render target goes stale. The pixel sizes follow the drawn area,
 * while scale and step follow the current target; the two differ only while drawing into an image.
 */
#include "engine/runtime/DebugPixelGrid.h"

#include <algorithm>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/DisplayView.h"

DebugPixelGrid DebugPixelGrid::FromEngine()
{
    using E = EngineCommands;
    const float virtualWidth = static_cast<float>(std::max(E::virtualWidth, 1));
    const float virtualHeight = static_cast<float>(std::max(E::virtualHeight, 1));
    // The drawn area is a whole number of pixels already; at least one, so
    // that nothing divides by zero before the display is fitted.
    const float drawnWidth = static_cast<float>(std::max(E::viewportWidth, 1));
    const float drawnHeight = static_cast<float>(std::max(E::viewportHeight, 1));

    DebugPixelGrid grid;
    grid.pixelX = virtualWidth / drawnWidth;
    grid.pixelY = virtualHeight / drawnHeight;
    if (E::renderToImageActive) {
        // Step is the inverse of scale. A virtual width of 100 with borders of 50 spans 200 units,
        // so an image 400 pixels wide gives a scale of 2 and a step of 0.5.
        const float spanX = 2.0f * E::borderX + virtualWidth;
        const float spanY = 2.0f * E::borderY + virtualHeight;
        const float imageWidth = static_cast<float>(std::max(E::renderImageWidth, 1));
        const float imageHeight = static_cast<float>(std::max(E::renderImageHeight, 1));
        grid.scaleX = imageWidth / spanX;
        grid.scaleY = imageHeight / spanY;
        grid.stepX = spanX / imageWidth;
        grid.stepY = spanY / imageHeight;
    } else {
        grid.scaleX = drawnWidth / virtualWidth;
        grid.scaleY = drawnHeight / virtualHeight;
        grid.stepX = grid.pixelX;
        grid.stepY = grid.pixelY;
    }
    // What the 2D projection shows: the render area, bars included.
    grid.visibleLeft = -E::borderX;
    grid.visibleRight = DisplayView::SourceWidth() * grid.pixelX - E::borderX;
    // The vertical range is fixed at its bottom edge and measured upwards, whereas the horizontal
    // one starts from the left.
    grid.visibleBottom = virtualHeight + E::borderY;
    grid.visibleTop = grid.visibleBottom - DisplayView::SourceHeight() * grid.pixelY;
    return grid;
}

DebugPixelGrid DebugPixelGrid::Unscaled(float width, float height)
{
    // Scales, steps and the left and top edges keep their defaults of 1 and 0; no engine state is
    // read.
    DebugPixelGrid grid;
    grid.visibleRight = width;
    grid.visibleBottom = height;
    return grid;
}
