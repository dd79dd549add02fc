#pragma once
// The engine image: a picture of known pixel size with its place in an
// OpenGL texture. A root image owns a texture; a sub image (atlas frame,
// font letter) borrows a rectangle of its root's, and every texture
// operation goes to the root.
//
// This header holds the fields the GL side reads and writes and the GL
// operations themselves (ImageTextureGL.cpp); loading, padding, users and
// the image list build on them.

#include <cstdint>
#include <vector>

class cImageTexture {
public:
    cImageTexture();
    cImageTexture(const cImageTexture&) = delete;
    cImageTexture& operator=(const cImageTexture&) = delete;

    // ---- GL texture ----

    /// (Re)creates the texture from the compressed backup, or as transparent
    /// black without one; a sub image has nothing to upload.
    void UploadTexture();
    /// Creates the texture when there is none and uploads a whole array of
    /// width x height pixels (RGBA, or one byte a pixel for the alpha format).
    void UploadPixels(uint32_t width, uint32_t height, const unsigned char* pixels);
    /// An empty texture to render into: kind 1 depth, any other colour.
    /// Mipmapped only when asked and GL can generate mipmaps.
    void CreateRenderTexture(uint32_t width, uint32_t height, int kind, bool mipmap);
    /// Replaces a rectangle and keeps mipmaps current; the backup stays.
    void UpdateRegion(uint32_t x, uint32_t y, uint32_t width, uint32_t height, const unsigned char* pixels);
    /// Replaces a rectangle when the texture exists and drops the backup,
    /// which no longer matches; mipmaps are left as they are.
    void UpdateSubRegion(uint32_t x, uint32_t y, uint32_t width, uint32_t height, const unsigned char* pixels);
    /// Deletes the texture; callers unbind it from the stages first.
    void DeleteTexture();
    /// Binds the root texture on stage 0-7 (cube maps on the cube target)
    /// unless the stage already holds it; stages above 7 are ignored.
    void Bind(unsigned stage);
    /// Unbinds the root texture from every stage that holds it.
    void UnbindFromAllStages();
    void RegenerateMipmaps();
    void ApplyMagFilter(bool linear);
    /// A later change: nearest on a mipmapped image becomes
    /// GL_LINEAR_MIPMAP_NEAREST (creation uses GL_NEAREST_MIPMAP_NEAREST).
    void ApplyMinFilter(bool linear);
    void ApplyWrapU(bool repeat);
    void ApplyWrapV(bool repeat);
    /// The whole root texture, padding included, into *out; the byte count,
    /// or 0 with *out untouched when there is no out array or no texture.
    int ReadTexturePixels(std::vector<unsigned char>* out);

    // ---- tree and backup ----

    cImageTexture* GetRoot();
    const cImageTexture* GetRoot() const;
    uint32_t GetTextureID() const { return GetRoot()->textureName; }
    /// Deflates size bytes of pixels (zlib level 2) as the backup that
    /// rebuilds the texture after a context loss; null drops it.
    void SetCompressedBackup(const unsigned char* pixels, uint32_t size);
    bool HasCompressedBackup() const { return !compressedBackup.empty(); }

    // ---- fields ----

    uint32_t textureName = 0;     // GL texture, 0 = none; only a root image has one
    uint32_t textureWidth = 0;    // GL allocation size (padded to powers of two when needed)
    uint32_t textureHeight = 0;
    int32_t imageWidth = 0;       // the visible picture
    int32_t imageHeight = 0;
    cImageTexture* parent = nullptr;  // atlas parent; null for a root image
    float u1 = 0.0f, v1 = 0.0f, u2 = 1.0f, v2 = 1.0f;  // place in the root texture
    bool mipmapped = false;
    bool padded = false;
    bool cubeMap = false;
    std::vector<unsigned char> compressedBackup;  // the texture's pixels, deflated
    int32_t minFilter;            // 0 nearest, 1 linear
    int32_t magFilter;
    int32_t wrapU = 0;            // 0 clamp to edge, 1 repeat
    int32_t wrapV = 0;
    int32_t format = 0;           // 0 RGBA colour, 1 depth, 2 alpha only

    // Default image settings new pictures take; render textures take the filters.
    static inline int32_t defaultMinFilter = 1;
    static inline int32_t defaultMagFilter = 1;

private:
    unsigned Target() const;
    void ApplySamplerState(bool creation);
    void ApplyGenerateMipmapParameter();
    void GenerateMipmapsIfWanted();
};
