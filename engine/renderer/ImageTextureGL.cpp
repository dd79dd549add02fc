// The GL side of the engine image: its texture, sampler state, stage binds
// and read-back. Every call goes through the renderer's table and cache.

#include <zlib.h>

#include <climits>
#include <cstddef>

#include "engine/renderer/GlMessages.h"
#include "engine/renderer/ImageDefaults.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/renderer/RendererGL.h"

namespace {

// One row of matching glTexImage2D arguments. bytesPerPixel has to agree with format and type,
// because UploadTexture and ReadTexturePixels size their buffers from it while GL reads or writes
// by the other two.
struct GlPixelFormat {
    GLint internalFormat;
    GLenum format;
    GLenum type;
    size_t bytesPerPixel;
};

// Maps the image's format field: 1 is depth, 2 is alpha only, and any other value falls through to
// RGBA.
GlPixelFormat PixelFormatOf(int32_t format)
{
    switch (format) {
    case 1:
        // Depth is stored with 24 bits but travels as 32-bit unsigned integers, hence 4 bytes a
        // pixel.
        return {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, 4};
    case 2:
        return {GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 1};
    default:
        return {GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, 4};
    }
}

// Alpha images upload and read one byte a pixel, everything else RGBA bytes.
GLenum ByteFormatOf(int32_t format)
{
    return format == 2 ? GL_ALPHA : GL_RGBA;
}

// A mipmap filter on a texture without mipmaps would leave it incomplete for GL, so those names
// are used only when mipmapped is set. The creation flag matters in one case, nearest filtering
// with mipmaps: an upload gets nearest inside the level, a later ApplyMinFilter gets linear inside
// the nearest level.
GLint MinFilterValue(bool linear, bool mipmapped, bool creation)
{
    if (!mipmapped) return linear ? GL_LINEAR : GL_NEAREST;
    if (linear) return GL_LINEAR_MIPMAP_LINEAR;
    return creation ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_NEAREST;
}

GLfloat WrapValue(bool repeat)
{
    return static_cast<GLfloat>(repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

}  // namespace

unsigned cImageTexture::Target() const
{
    return cubeMap ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
}

// Before an upload: without a mipmap generator GL builds the mipmaps itself
// when the texture asks for them.
void cImageTexture::ApplyGenerateMipmapParameter()
{
    if (RendererGL::HasMipmapGenerator()) return;
    RendererGL::Gl().TexParameterf(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, mipmapped ? 1.0f : 0.0f);
}

// The counterpart of ApplyGenerateMipmapParameter: that one acts before the upload when there is
// no generator, this one after it when there is, since it builds the smaller levels from the level
// 0 just written. The texture must still be bound.
void cImageTexture::GenerateMipmapsIfWanted()
{
    if (mipmapped && RendererGL::HasMipmapGenerator()) RendererGL::Gl().GenerateMipmap(GL_TEXTURE_2D);
}

// Writes this image's own wrap and filter fields to whichever texture is bound for editing, so the
// caller binds first.
void cImageTexture::ApplySamplerState(bool creation)
{
    const GlApi& gl = RendererGL::Gl();
    gl.TexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapValue(wrapU != 0));
    gl.TexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapValue(wrapV != 0));
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter != 0 ? GL_LINEAR : GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MinFilterValue(minFilter != 0, mipmapped, creation));
}

// Rebuilds the root's texture from the compressed backup, or as all zero bytes when there is no
// backup. An image with a parent has nothing to upload, as it draws from the root's texture.
void cImageTexture::UploadTexture()
{
    if (parent) return;
    const GlPixelFormat pixelFormat = PixelFormatOf(format);
    const size_t size = static_cast<size_t>(textureWidth) * textureHeight * pixelFormat.bytesPerPixel;
    std::vector<unsigned char> pixels(size, 0);
    if (!compressedBackup.empty()) {
        // In and out value: zlib takes it as the room in pixels and fails rather than write past
        // it. Data that unpacks to less leaves the tail zero.
        uLongf unpacked = size;
        if (uncompress(pixels.data(), &unpacked, compressedBackup.data(), compressedBackup.size()) != Z_OK) {
            ReportGlMessage(GlMessageKind::Warning, "Failed to extract compressed image data");
            // Leaving before any GL call keeps an existing texture as it was.
            return;
        }
    }

    const GlApi& gl = RendererGL::Gl();
    if (textureName == 0) gl.GenTextures(1, &textureName);
    RendererGL::BindTextureForEditing(textureName);
    ApplyGenerateMipmapParameter();
    // GL assumes rows aligned to 4 bytes by default; an alpha row 5 pixels wide would then be read
    // as 8 bytes and run past the buffer.
    RendererGL::UseTightPixelRows();
    gl.TexImage2D(GL_TEXTURE_2D, 0, pixelFormat.internalFormat, static_cast<GLsizei>(textureWidth),
                  static_cast<GLsizei>(textureHeight), 0, pixelFormat.format, pixelFormat.type, pixels.data());
    // Shaders compare depth themselves.
    if (format == 1) gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    GenerateMipmapsIfWanted();
    ApplySamplerState(true);
}

// Width and height are those of the texture, padding included, and pixels must hold one byte a
// pixel for format 2, otherwise four. The texture name is kept, and the new storage replaces the
// old whatever its size.
void cImageTexture::UploadPixels(uint32_t width, uint32_t height, const unsigned char* pixels)
{
    const GlApi& gl = RendererGL::Gl();
    if (textureName == 0) gl.GenTextures(1, &textureName);
    RendererGL::BindTextureForEditing(textureName);
    ApplyGenerateMipmapParameter();
    RendererGL::UseTightPixelRows();
    const GLenum byteFormat = ByteFormatOf(format);
    gl.TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(byteFormat), static_cast<GLsizei>(width),
                  static_cast<GLsizei>(height), 0, byteFormat, GL_UNSIGNED_BYTE, pixels);
    GenerateMipmapsIfWanted();
    ApplySamplerState(true);
}

// Makes this image an unpadded texture of its own, with coordinates covering all of it. Kind 1
// gives depth, any other kind RGBA.
void cImageTexture::CreateRenderTexture(uint32_t width, uint32_t height, int kind, bool mipmap)
{
    imageWidth = static_cast<int32_t>(width);
    imageHeight = static_cast<int32_t>(height);
    textureWidth = width;
    textureHeight = height;
    padded = false;
    u1 = 0.0f;
    v1 = 0.0f;
    u2 = 1.0f;
    v2 = 1.0f;
    // The format follows the texture made, so a rebuild after a context
    // loss and a read-back see what is really there.
    format = kind == 1 ? 1 : 0;

    const GlApi& gl = RendererGL::Gl();
    if (textureName == 0) gl.GenTextures(1, &textureName);
    RendererGL::BindTextureForEditing(textureName);
    mipmapped = mipmap && RendererGL::HasMipmapGenerator();
    const GlPixelFormat pixelFormat = PixelFormatOf(format);
    // Null pixels reserve the storage only; its contents are undefined until something is drawn or
    // uploaded.
    gl.TexImage2D(GL_TEXTURE_2D, 0, pixelFormat.internalFormat, static_cast<GLsizei>(width),
                  static_cast<GLsizei>(height), 0, pixelFormat.format, pixelFormat.type, nullptr);
    if (format == 1) gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    GenerateMipmapsIfWanted();

    // Render targets clamp and take the default filters, whatever the image
    // held before, so later sampler commands start from what GL has.
    wrapU = 0;
    wrapV = 0;
    magFilter = ImageDefaults::Current().magFilter != 0 ? 1 : 0;
    minFilter = ImageDefaults::Current().minFilter != 0 ? 1 : 0;
    ApplySamplerState(true);
}

// Position and size are in texels of the texture, not of the picture, so callers add the picture's
// offset first. The compressed backup is left alone here: a caller that changes pixels for good
// drops it itself, as SetMask and SetTransparentColor do.
void cImageTexture::UpdateRegion(uint32_t x, uint32_t y, uint32_t width, uint32_t height,
                                 const unsigned char* pixels)
{
    // Without a texture GL would write into texture 0.
    if (textureName == 0) return;
    const GlApi& gl = RendererGL::Gl();
    RendererGL::BindTextureForEditing(textureName);
    ApplyGenerateMipmapParameter();
    RendererGL::UseTightPixelRows();
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(x), static_cast<GLint>(y), static_cast<GLsizei>(width),
                     static_cast<GLsizei>(height), ByteFormatOf(format), GL_UNSIGNED_BYTE, pixels);
    GenerateMipmapsIfWanted();
}

// Drops the backup itself, because a rebuild from it would bring back the pixels from before this
// write. It does not call the mipmap generator; RegenerateMipmaps does that separately.
void cImageTexture::UpdateSubRegion(uint32_t x, uint32_t y, uint32_t width, uint32_t height,
                                    const unsigned char* pixels)
{
    if (textureName == 0) return;
    RendererGL::BindTextureForEditing(textureName);
    RendererGL::UseTightPixelRows();
    RendererGL::Gl().TexSubImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(x), static_cast<GLint>(y),
                                   static_cast<GLsizei>(width), static_cast<GLsizei>(height),
                                   ByteFormatOf(format), GL_UNSIGNED_BYTE, pixels);
    compressedBackup.clear();
    // clear() alone would keep the memory reserved.
    compressedBackup.shrink_to_fit();
}

void cImageTexture::DeleteTexture()
{
    if (textureName == 0) return;
    RendererGL::Gl().DeleteTextures(1, &textureName);
    // GL may hand the freed name to another texture, and zero is what makes the next upload
    // generate a new one.
    textureName = 0;
}

void cImageTexture::Bind(unsigned stage)
{
    // The bound texture cache is indexed by stage, and stages run from 0 to 7.
    if (stage > 7) return;
    const cImageTexture* root = GetRoot();
    // Sub-images share the root's texture, so switching between images of one atlas costs no GL
    // call.
    if (RendererGL::Cache().boundTexture[stage] == root->textureName) return;
    RendererGL::ApplyBindTexture(root->Target(), root->textureName, stage);
}

// Clears only the stages that hold this root's texture; those showing other images stay bound.
void cImageTexture::UnbindFromAllStages()
{
    const cImageTexture* root = GetRoot();
    if (root->textureName == 0) return;
    for (unsigned stage = 0; stage < 8; ++stage) {
        if (RendererGL::Cache().boundTexture[stage] == root->textureName)
            RendererGL::ApplyBindTexture(root->Target(), 0, stage);
    }
}

void cImageTexture::RegenerateMipmaps()
{
    // Mipmaps belong to the texture, so the root's flag decides.
    cImageTexture* root = GetRoot();
    if (!root->mipmapped || !RendererGL::HasMipmapGenerator()) return;
    if (root->textureName == 0) return;
    root->Bind(0);
    // Bind returns early when the cache already has the texture on stage 0, and the active stage
    // may then be another one. Selecting it makes the next call reach this texture.
    RendererGL::SelectTextureStage(0);
    RendererGL::Gl().GenerateMipmap(root->Target());
}

// Changes the GL state of the root's texture, and so of every image sharing it. The magFilter
// field is not touched, and a later upload sets the filter from that field again.
void cImageTexture::ApplyMagFilter(bool linear)
{
    cImageTexture* root = GetRoot();
    if (root->textureName == 0) return;
    root->Bind(0);
    RendererGL::SelectTextureStage(0);
    RendererGL::Gl().TexParameteri(root->Target(), GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
}

void cImageTexture::ApplyMinFilter(bool linear)
{
    cImageTexture* root = GetRoot();
    if (root->textureName == 0) return;
    root->Bind(0);
    RendererGL::SelectTextureStage(0);
    RendererGL::Gl().TexParameteri(root->Target(), GL_TEXTURE_MIN_FILTER,
                                   MinFilterValue(linear, root->mipmapped, false));
}

void cImageTexture::ApplyWrapU(bool repeat)
{
    cImageTexture* root = GetRoot();
    if (root->textureName == 0) return;
    root->Bind(0);
    RendererGL::SelectTextureStage(0);
    RendererGL::Gl().TexParameterf(root->Target(), GL_TEXTURE_WRAP_S, WrapValue(repeat));
}

void cImageTexture::ApplyWrapV(bool repeat)
{
    cImageTexture* root = GetRoot();
    if (root->textureName == 0) return;
    root->Bind(0);
    RendererGL::SelectTextureStage(0);
    RendererGL::Gl().TexParameterf(root->Target(), GL_TEXTURE_WRAP_T, WrapValue(repeat));
}

// Reads the whole root texture, even when called on a sub-image, and returns the byte count. On a
// return of 0 the vector is left as it was.
int cImageTexture::ReadTexturePixels(std::vector<unsigned char>* out)
{
    if (!out) return 0;
    const cImageTexture* root = GetRoot();
    if (root->textureName == 0) return 0;
    // Read in the format the texture was made with: a depth texture asked
    // for RGBA bytes is a GL error and gives nothing its rebuild could use.
    const GlPixelFormat pixelFormat = PixelFormatOf(root->format);
    const size_t size = static_cast<size_t>(root->textureWidth) * root->textureHeight * pixelFormat.bytesPerPixel;
    // The count is returned as an int: 32768 x 16384 RGBA texels make 2147483648 bytes, one more
    // than INT_MAX, and give 0.
    if (size > static_cast<size_t>(INT_MAX)) return 0;
    RendererGL::BindTextureForEditing(root->textureName);
    RendererGL::UseTightPixelRows();
    // GL writes through a bare pointer and knows no buffer size, so the vector needs its full
    // length beforehand.
    out->assign(size, 0);
    RendererGL::Gl().GetTexImage(GL_TEXTURE_2D, 0, pixelFormat.format, pixelFormat.type, out->data());
    return static_cast<int>(size);
}
