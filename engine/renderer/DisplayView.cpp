/*
 * Copies the engine's static display fields into the renderer's view state and answers the size of
 * the area being drawn to. The copy is one-way and taken at the moment of the call, so Publish has
 * to run again after a field changes before the view state follows.
 */
#include "engine/renderer/DisplayView.h"

#include "engine/core/EngineCommands.h"
#include "engine/renderer/RendererGL.h"

namespace {

// 0 and negative sizes become 1; 640 stays 640.
float AtLeastOne(int value)
{
    return value >= 1 ? static_cast<float>(value) : 1.0f;
}

} // namespace

namespace DisplayView {

float SourceWidth()
{
    return AtLeastOne(EngineCommands::renderToImageActive ? EngineCommands::renderImageWidth
                                                          : EngineCommands::deviceWidth);
}

float SourceHeight()
{
    return AtLeastOne(EngineCommands::renderToImageActive ? EngineCommands::renderImageHeight
                                                          : EngineCommands::deviceHeight);
}

void Publish()
{
    using E = EngineCommands;
    // Held by reference, so the assignments below change the renderer's state and not a local
    // copy.
    GlViewState& view = RendererGL::View();
    view.renderToImage = E::renderToImageActive != 0;
    view.imageWidth = E::renderImageWidth;
    view.imageHeight = E::renderImageHeight;
    view.clearColor = E::clearColor;
    view.borderColor = E::borderColor;
    view.clearColorBuffer = E::clearColorBuffer;
    view.clearDepthBuffer = E::clearDepthBuffer;
    view.borderX = E::borderX;
    view.borderY = E::borderY;
    view.scissor = GlRect{E::scissorRect[0], E::scissorRect[1], E::scissorRect[2], E::scissorRect[3]};
    view.virtualArea = GlRect{E::viewportOffsetX, E::viewportOffsetY, E::viewportWidth, E::viewportHeight};
}

} // namespace DisplayView
