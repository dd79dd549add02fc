/*
 * Wraps a GL frame buffer that draws into colour and depth images. Targets form a linked list
 * headed by s_first, and s_current names the one being drawn into, null for the screen. Drawing
 * runs from Bind to ReturnToScreen or to another target's Bind, either of which finishes the
 * previous target by refreshing its mipmaps. Images may be owned or borrowed, so destroying a
 * target can destroy its images too.
 */
#include "engine/renderer/FrameBufferTarget.h"

#include <string>
#include <vector>

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/renderer/RendererGL.h"

namespace {

// 64 & 63 is 0, so 64 passes; 96 & 95 is 64, so 96 fails. Zero and negative values fail the first
// test.
bool IsPowerOfTwo(int32_t value)
{
    return value > 0 && (value & (value - 1)) == 0;
}

}  // namespace

cFrameBufferTarget::cFrameBufferTarget(cImageTexture* colour, bool colourNotOwned, cImageTexture* depth,
                                       bool depthNotOwned, bool depthRenderbuffer)
    : colourImage(colour), depthImage(depth)
{
    // The flags are set before CreateFrameBuffer, whose ReturnToScreen reads kPowerOfTwo through
    // FinishRendering.
    const cImageTexture* sized = colour ? colour : depth;
    if (sized && IsPowerOfTwo(sized->imageWidth) && IsPowerOfTwo(sized->imageHeight)) flags |= kPowerOfTwo;
    if (colour && colourNotOwned) flags |= kColourNotOwned;
    if (depth && depthNotOwned) flags |= kDepthNotOwned;
    if (depthRenderbuffer) flags |= kDepthRenderbuffer;

    // An image must not be sampled while it is drawn into.
    if (colour) colour->UnbindFromAllStages();
    if (depth) depth->UnbindFromAllStages();
    CreateFrameBuffer(colour, depth, depthRenderbuffer);

    next = s_first;
    s_first = this;
}

cFrameBufferTarget::~cFrameBufferTarget()
{
    // Comes while the colour image still exists, since finishing touches it. Unlinking then
    // precedes the image deletes, because image destructors walk the list and must not find this
    // target.
    if (s_current == this) ReturnToScreen();
    Unlink();
    DeleteGLObjects();
    if (colourImage && !(flags & kColourNotOwned)) delete colourImage;
    if (depthImage && !(flags & kDepthNotOwned)) delete depthImage;
}

void cFrameBufferTarget::Unlink()
{
    for (cFrameBufferTarget** link = &s_first; *link; link = &(*link)->next) {
        if (*link == this) {
            *link = next;
            next = nullptr;
            return;
        }
    }
}

// Builds the GL objects and ends with the screen bound, whichever target was bound before. A depth
// image takes precedence over a renderbuffer.
void cFrameBufferTarget::CreateFrameBuffer(cImageTexture* colour, cImageTexture* depth, bool depthRenderbuffer)
{
    const GlApi& gl = RendererGL::Gl();
    if (frameBuffer) DeleteGLObjects();
    // A target rebuilt while bound must bind its new frame buffer below.
    if (s_current == this) s_current = nullptr;

    gl.GenFramebuffers(1, &frameBuffer);
    Bind();
    if (colour) {
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour->GetTextureID(), 0);
    } else {
        // Depth only: no colour is drawn or read.
        gl.DrawBuffer(GL_NONE);
        gl.ReadBuffer(GL_NONE);
    }
    if (depth) {
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth->GetTextureID(), 0);
    } else if (depthRenderbuffer) {
        // The padded GL size of the colour texture, which the depth must match.
        const cImageTexture* root = colour ? colour->GetRoot() : nullptr;
        // Without a colour image there is no size to follow, so 32 x 32 is used.
        const GLsizei width = root ? static_cast<GLsizei>(root->textureWidth) : 32;
        const GLsizei height = root ? static_cast<GLsizei>(root->textureHeight) : 32;
        gl.GenRenderbuffers(1, &renderbuffer);
        gl.BindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffer);
    }

    // The check looks at the bound frame buffer, so it has to come before ReturnToScreen. A
    // failure is reported and the target is kept.
    const GLenum status = gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) ReportStatus(status);

    ReturnToScreen();
    if (!colour) {
        // GL_BACK belongs to the default frame buffer, so it is set after the return to the
        // screen.
        gl.DrawBuffer(GL_BACK);
        gl.ReadBuffer(GL_BACK);
    }
}

void cFrameBufferTarget::ReportStatus(unsigned status)
{
    std::string text;
    switch (status) {
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT: text = "GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT"; break;
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT: text = "GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT"; break;
    case GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER: text = "GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER"; break;
    case GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER: text = "GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER"; break;
    case GL_FRAMEBUFFER_UNSUPPORTED: text = "GL_FRAMEBUFFER_UNSUPPORTED"; break;
    default: text = "Framebuffer error: " + std::to_string(status); break;
    }
    EngineCommands::ShowMessageBox(text.c_str());
}

// Zeroed ids make a second call do nothing and let Bind refuse the target.
void cFrameBufferTarget::DeleteGLObjects()
{
    const GlApi& gl = RendererGL::Gl();
    if (frameBuffer) {
        gl.DeleteFramebuffers(1, &frameBuffer);
        frameBuffer = 0;
    }
    if (renderbuffer) {
        gl.DeleteRenderbuffers(1, &renderbuffer);
        renderbuffer = 0;
    }
}

void cFrameBufferTarget::BindGL()
{
    RendererGL::Gl().BindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
}

// Leaves the viewport alone, so the caller has to set it to suit the target. When this target has
// no frame buffer, the previous one stays bound.
void cFrameBufferTarget::Bind()
{
    if (s_current == this) return;
    if (!frameBuffer) {
        EngineCommands::ReportWarning(Utf8String("Tried to bind frame buffer that doesn't exist"));
        return;
    }
    if (s_current) s_current->FinishRendering();
    BindGL();
    s_current = this;
}

void cFrameBufferTarget::FinishRendering()
{
    // Drawing fills only level 0, so the smaller levels would otherwise keep the old picture.
    if (colourImage && (flags & kPowerOfTwo)) colourImage->RegenerateMipmaps();
}

// Images are compared by pointer; the ownership flags play no part in the match.
cFrameBufferTarget* cFrameBufferTarget::Find(cImageTexture* colour, cImageTexture* depth, bool depthRenderbuffer)
{
    for (cFrameBufferTarget* target = s_first; target; target = target->next) {
        if (target->colourImage == colour && target->depthImage == depth &&
            ((target->flags & kDepthRenderbuffer) != 0) == depthRenderbuffer)
            return target;
    }
    return nullptr;
}

void cFrameBufferTarget::DeleteTargetsUsingImage(cImageTexture* image)
{
    if (!image) return;
    // Unlinked first, destroyed afterwards: destroying a target deletes the
    // images it owns, whose destructors walk this list again.
    std::vector<cFrameBufferTarget*> doomed;
    // link is the address of the pointer that leads to the current target, so removing a target
    // rewrites that pointer and the loop examines it again without advancing.
    for (cFrameBufferTarget** link = &s_first; *link;) {
        cFrameBufferTarget* target = *link;
        if (target->colourImage != image && target->depthImage != image) {
            link = &target->next;
            continue;
        }
        if (s_current == target) ReturnToScreen();
        *link = target->next;
        target->next = nullptr;
        doomed.push_back(target);
    }
    for (cFrameBufferTarget* target : doomed) delete target;
}

void cFrameBufferTarget::DeleteAll()
{
    // Clearing s_current first makes ReturnToScreen skip the mipmap refresh. Each delete unlinks
    // its target, and the loop starts from the new head every time, so it copes with an image's
    // destructor removing further targets.
    s_current = nullptr;
    ReturnToScreen();
    while (s_first) delete s_first;
}

void cFrameBufferTarget::RecreateAll()
{
    s_current = nullptr;
    ReturnToScreen();
    // All old ids go before new ones are made: GL may hand out a freed number again, and deleting
    // an old id later could then destroy a new object.
    for (cFrameBufferTarget* target = s_first; target; target = target->next) target->DeleteGLObjects();
    for (cFrameBufferTarget* target = s_first; target; target = target->next)
        target->CreateFrameBuffer(target->colourImage, target->depthImage, (target->flags & kDepthRenderbuffer) != 0);
}

void cFrameBufferTarget::ReturnToScreen()
{
    if (s_current) {
        cFrameBufferTarget* finished = s_current;
        // Cleared before finishing, so no target counts as current while mipmaps are made. With
        // none current, the screen is still bound again and its viewport set.
        s_current = nullptr;
        finished->FinishRendering();
    }
    RendererGL::BindDefaultFrameBuffer();
    RendererGL::SetViewport(0, 0, EngineCommands::deviceWidth, EngineCommands::deviceHeight);
}
