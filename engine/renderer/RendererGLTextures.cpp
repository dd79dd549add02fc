// Texture stages, the largest texture size and back buffer read-back.

#include <cstddef>

#include "engine/renderer/RendererGL.h"

void RendererGL::ApplyBindTexture(GLenum target, uint32_t texture, unsigned stage)
{
    if (stage > 7) return;
    SelectTextureStage(stage);
    s_gl.BindTexture(target, texture);
    s_cache.boundTexture[stage] = texture;
}

void RendererGL::BindTextureForEditing(uint32_t texture)
{
    if (s_cache.boundTexture[0] != texture) {
        ApplyBindTexture(GL_TEXTURE_2D, texture, 0);
        return;
    }
    // Cached on stage 0, but a draw may have left another unit active; an
    // edit there would land on that stage's texture.
    SelectTextureStage(0);
}

void RendererGL::SelectTextureStage(unsigned stage)
{
    if (stage > 7 || s_cache.activeTextureUnit == static_cast<int>(stage)) return;
    s_gl.ActiveTexture(GL_TEXTURE0 + stage);
    s_cache.activeTextureUnit = static_cast<int>(stage);
}

int RendererGL::GetMaxTextureSize()
{
    if (s_cache.maxTextureSize == 0) s_cache.maxTextureSize = GetInteger(GL_MAX_TEXTURE_SIZE);
    return s_cache.maxTextureSize;
}

bool RendererGL::ReadBackBuffer(std::vector<unsigned char>& pixels, int x, int y, int width, int height)
{
    pixels.clear();
    if (width <= 0 || height <= 0) return false;
    // Sized in size_t: width x height x 4 passes 32 bits for large grabs.
    // Zero-filled, because GL leaves pixels outside the frame buffer unwritten.
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    UseTightPixelRows();
    // While drawing into an image its frame buffer is bound, and GL_BACK is
    // not a buffer of it: read what is being drawn into.
    GLint frameBuffer = 0;
    s_gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &frameBuffer);
    s_gl.ReadBuffer(frameBuffer != 0 ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    s_gl.ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return true;
}
