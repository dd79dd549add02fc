#pragma once
// What the renderer knows of the GL state, so that a setter reaches GL only
// when the wanted value differs. The signed 8-bit fields start at -1, which
// matches no request: the first request for any value always reaches GL.
// Depth range, buffers, textures and program start at GL's own defaults.

#include <cstdint>

// What one vertex attribute array was last pointed at.
struct GlAttribPointer {
    bool known = false;
    const void* pointer = nullptr;
    uint32_t buffer = 0;  // the array buffer bound when it was set
    uint32_t type = 0;
    int components = 0;
    int stride = 0;
    bool normalise = false;
};

struct GlStateCache {
    int8_t depthTest = -1;    // 1 enabled, 0 disabled
    int8_t depthWrite = -1;   // 1 depth mask on, 0 off
    int8_t depthFunc = -1;    // engine depth mode 0-7
    int8_t cullMode = -1;     // 0 none, 1 back faces, 2 front faces (after the render-to-image swap)
    int8_t blending = -1;     // 1 GL_BLEND enabled, 0 disabled
    int8_t blendSource = -1;  // engine blend mode last sent as colour source factor
    int8_t blendDest = -1;    // engine blend mode last sent as colour destination factor
    bool scissor = false;     // GL_SCISSOR_TEST enabled
    int scissorBox[4] = {-1, -1, -1, -1};  // last glScissor box (kept while disabled); -1 unknown
    float depthBias = 0.0f;   // polygon offset units; 0 = polygon offset fill disabled
    float depthRangeNear = 0.0f;
    float depthRangeFar = 1.0f;
    uint32_t vertexBuffer = 0;  // bound to GL_ARRAY_BUFFER
    uint32_t indexBuffer = 0;   // bound to GL_ELEMENT_ARRAY_BUFFER
    uint32_t program = 0;       // program in use
    uint32_t boundTexture[8] = {};  // texture bound on each of the eight stages
    int32_t maxTextureSize = 0;     // GL_MAX_TEXTURE_SIZE, 0 until first asked
    // The unit glActiveTexture last selected (-1 unknown). Every selection
    // goes through the renderer, so binds and texture edits select a unit
    // only when another one is active.
    int activeTextureUnit = -1;
    int pixelAlignment = 4;     // pack and unpack alignment, GL's default 4
    static constexpr int kAttribPointers = 16;
    GlAttribPointer attribPointers[kAttribPointers];
};

// A rectangle in device pixels, counted from the bottom left as GL counts.
struct GlRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Engine state the renderer reads, kept up to date by the display and
// render-to-image code that owns it.
struct GlViewState {
    bool renderToImage = false;  // drawing into an image: winding and culling reverse
    int imageWidth = 0;          // size of the image being drawn into
    int imageHeight = 0;
    uint32_t clearColor = 0;     // 0xRRGGBB
    uint32_t borderColor = 0;    // 0xRRGGBB, the letterbox bars
    bool clearColorBuffer = true;
    bool clearDepthBuffer = true;
    float borderX = 0.0f;        // letterbox border sizes; both 0 = no letterbox
    float borderY = 0.0f;
    GlRect scissor;              // the view scissor rectangle
    GlRect virtualArea;          // where the virtual screen lies inside the bars
};
