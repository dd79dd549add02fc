#pragma once
// A render-to-image target: a GL frame buffer object with an image's texture
// as colour attachment and an image's texture or a 24-bit renderbuffer as
// depth. The render-to-image command keeps one per combination of images,
// the 3D pass uses depth-only ones for its shadow cascades, and resizing
// renders through a temporary one. At most one target is bound at a time;
// ReturnToScreen goes back to the window.
//
// GL thread only.

#include <cstdint>

class cImageTexture;

class cFrameBufferTarget {
public:
    static constexpr uint32_t kPowerOfTwo = 0x1;       // image sides are powers of two
    static constexpr uint32_t kColourNotOwned = 0x2;
    static constexpr uint32_t kDepthNotOwned = 0x4;
    static constexpr uint32_t kDepthRenderbuffer = 0x8; // wanted when there is no depth image

    /// Builds the GL objects (leaving the window bound) and joins the list.
    cFrameBufferTarget(cImageTexture* colour, bool colourNotOwned, cImageTexture* depth, bool depthNotOwned,
                       bool depthRenderbuffer);
    /// Leaves the list (returning to the screen first when bound), deletes
    /// the GL objects and the images it owns.
    ~cFrameBufferTarget();
    cFrameBufferTarget(const cFrameBufferTarget&) = delete;
    cFrameBufferTarget& operator=(const cFrameBufferTarget&) = delete;

    void CreateFrameBuffer(cImageTexture* colour, cImageTexture* depth, bool depthRenderbuffer);
    void DeleteGLObjects();
    void BindGL();
    /// Makes this the current target; rendering into the previous one is
    /// over, so its mipmaps are rebuilt.
    void Bind();
    /// Rebuilds the colour image's mipmaps when its sides are powers of two.
    void FinishRendering();

    cImageTexture* GetColourImage() const { return colourImage; }
    cImageTexture* GetDepthImage() const { return depthImage; }
    uint32_t GetFlags() const { return flags; }
    uint32_t GetFrameBuffer() const { return frameBuffer; }
    uint32_t GetRenderbuffer() const { return renderbuffer; }

    /// The first target with exactly these images and renderbuffer wish.
    static cFrameBufferTarget* Find(cImageTexture* colour, cImageTexture* depth, bool depthRenderbuffer);
    /// Destroys every target that draws into or depth-tests against the
    /// image; the image's destructor calls it.
    static void DeleteTargetsUsingImage(cImageTexture* image);
    static void DeleteAll();
    /// After a new GL context: every target's GL objects made again.
    static void RecreateAll();
    static cFrameBufferTarget* GetCurrent() { return s_current; }
    static cFrameBufferTarget* GetFirst() { return s_first; }
    cFrameBufferTarget* GetNext() const { return next; }

    /// Finishes rendering into the current target and forgets it, binds the
    /// window's frame buffer and the full device viewport.
    static void ReturnToScreen();

private:
    void Unlink();
    static void ReportStatus(unsigned status);

    cFrameBufferTarget* next = nullptr;
    cImageTexture* colourImage = nullptr;
    cImageTexture* depthImage = nullptr;
    uint32_t flags = 0;
    uint32_t frameBuffer = 0;
    uint32_t renderbuffer = 0;

    static inline cFrameBufferTarget* s_first = nullptr;
    static inline cFrameBufferTarget* s_current = nullptr;
};
