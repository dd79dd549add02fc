// Drawing into images: switching the engine's drawing from the window to a
// render-to-image target and back. An image is drawn upside down (GL's rows
// run from the bottom, image rows from the top), so while drawing into one
// the 2D projection's y terms are negated and every camera renders flipped.

#include <string>

#include "engine/base/IdRegistry.h"
#include "engine/base/Mat4.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/DisplayView.h"
#include "engine/renderer/FrameBufferTarget.h"
#include "engine/renderer/ImageCommandIds.h"
#include "engine/renderer/ImageReport.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/renderer/RendererGL.h"
#include "engine/renderer/ShaderProgram.h"
#include "engine/scene3d/Camera.h"

namespace {

using E = EngineCommands;

// Negates the y scale and y translation of the 2D projection and hands it
// to the shaders; doing it twice gives the same matrix bit for bit.
void FlipOrthoY()
{
    E::orthoMatrix.m[5] = -E::orthoMatrix.m[5];
    E::orthoMatrix.m[13] = -E::orthoMatrix.m[13];
    cShaderProgram::SetOrthoMatrix(E::orthoMatrix);
}

// The scissor while drawing into an image: the app's own rectangle again,
// now in the image's pixels, else the whole virtual area of the image.
void ApplyImageScissor()
{
    if (E::userScissorOn) {
        E::SetScissor(E::userScissor[0], E::userScissor[1], E::userScissor[2], E::userScissor[3]);
        return;
    }
    const int x0 = E::VirtualToPixelX(0.0f);
    const int y0 = E::VirtualToPixelY(0.0f);
    E::scissorRect[0] = x0;
    E::scissorRect[1] = y0;
    E::scissorRect[2] = E::VirtualToPixelX(static_cast<float>(E::virtualWidth)) - x0;
    E::scissorRect[3] = E::VirtualToPixelY(static_cast<float>(E::virtualHeight)) - y0;
    RendererGL::SetScissor(E::scissorRect[0], E::scissorRect[1], E::scissorRect[2], E::scissorRect[3]);
    DisplayView::Publish();
}

} // namespace

void EngineCommands::SetRenderToImage(std::uint32_t colourImageID, std::int32_t depthImageID)
{
    cImageTexture* colour = nullptr;
    if (colourImageID != 0) {
        colour = imageRegistry.GetItem(colourImageID);
        if (!colour) {
            ImageError("Failed to render to color image " + ImageCommandIds::Signed(colourImageID) +
                       " - image does not exist ");
            return;
        }
        // The texture is about to change: a backup would bring back the
        // old pixels after a context loss.
        colour->SetCompressedBackup(nullptr, 0);
    }
    cImageTexture* depth = nullptr;
    if (depthImageID > 0) {
        depth = imageRegistry.GetItem(static_cast<std::uint32_t>(depthImageID));
        if (!depth) {
            ImageError("Failed to render to depth image " + std::to_string(depthImageID) + " - image does not exist ");
            return;
        }
        depth->SetCompressedBackup(nullptr, 0);
    }
    if (!colour && !depth) {
        ImageError("Failed to set render to image, at least one image must be greater than 0");
        return;
    }

    // Lines added so far belong to what was being drawn until now.
    DrawDebugLines();

    // Switching from one image to another keeps the flips as they are.
    if (!renderToImageActive)
        FlipOrthoY();
    SetAllCameraRenderFlip(1);
    const cImageTexture* sized = colour ? colour : depth;
    renderToImageActive = 1;
    renderImageWidth = static_cast<int>(sized->GetTotalWidth());
    renderImageHeight = static_cast<int>(sized->GetTotalHeight());
    DisplayView::Publish();

    // The target draws into the user's images and never owns them; the
    // list of targets keeps it until one of its images is deleted.
    const bool depthBuffer = depthImageID < 0;
    cFrameBufferTarget* target = cFrameBufferTarget::Find(colour, depth, depthBuffer);
    if (!target)
        target = new cFrameBufferTarget(colour, true, depth, true, depthBuffer);
    target->Bind();
    RendererGL::SetViewport(0, 0, renderImageWidth, renderImageHeight);

    ApplyImageScissor();
}

void EngineCommands::EndRenderToImage()
{
    DrawDebugLines();
    if (renderToImageActive)
        FlipOrthoY();
    SetAllCameraRenderFlip(0);
    renderToImageActive = 0;
    renderImageWidth = 0;
    renderImageHeight = 0;
    DisplayView::Publish();

    // Mipmaps of the finished image are rebuilt, the window's frame buffer
    // is bound again with the device viewport.
    cFrameBufferTarget::ReturnToScreen();
    RecomputeDisplayScaling();
}
