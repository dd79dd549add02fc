#pragma once
// The engine image: a picture of known pixel size with its place in an
// OpenGL texture. A root image owns a texture; a sub image (atlas frame,
// font letter) borrows a rectangle of its root's, and every texture
// operation goes to the root.
//
// The object is spread over several files by concern:
//   ImageTexture.cpp          construction, destruction, the image list,
//                             pixels in and out, sampler settings, users
//   ImageTextureGL.cpp        the GL texture itself
//   ImageTextureFiles.cpp     loading and saving files
//   ImageTextureSubImages.cpp sub images, letter grids, alpha mask, outline
//   ImageTexturePixels.cpp    colour/blank images, copies, grabs, masks, QR
//   ImageTextureResize.cpp    resizing and the resized load
//   ImageTexturePlatform.cpp  the chooser, camera and printing

#include <cstdint>
#include <vector>

#include "engine/base/IdRegistry.h"
#include "engine/base/Utf8String.h"
#include "engine/renderer/AlphaMask.h"
#include "engine/renderer/SubImageList.h"

class cSprite2D;
class cTextBlock;
struct BuiltinGlyph;
struct ImageOutlinePoint;

class cImageTexture {
public:
    cImageTexture();
    explicit cImageTexture(const char* path);
    explicit cImageTexture(const Utf8String& path);
    ~cImageTexture();
    cImageTexture(const cImageTexture&) = delete;
    cImageTexture& operator=(const cImageTexture&) = delete;

    // ---- pixels in and out ----

    /// Makes the image width x height pixels of RGBA (format 0) or alpha
    /// (format 2) data; the pixels stay the caller's. Shrinks pictures larger
    /// than the device's largest texture, pads to powers of two where needed
    /// (edge pixels repeated into the margins) and scans for transparency,
    /// unless the caller knows every pixel to be opaque (a file without
    /// alpha).
    void LoadFromData(uint32_t width, uint32_t height, const unsigned char* pixels, int format,
                      bool knownOpaque = false);
    /// A new[] array with this image's pixels (its rectangle of the root
    /// texture, 4 bytes a pixel, 1 for the alpha format); the byte count, or
    /// 0 with *pixels null when the texture cannot be read. The caller
    /// delete[]s the array.
    int GetRawData(unsigned char** pixels);

    // ---- accessors ----

    uint32_t GetID() const { return id; }
    void SetID(uint32_t newId) { id = newId; }
    uint32_t GetSerial() const { return serial; }
    int GetWidth() const { return imageWidth; }
    int GetHeight() const { return imageHeight; }
    float GetU1() const { return u1; }
    float GetV1() const { return v1; }
    float GetU2() const { return u2; }
    float GetV2() const { return v2; }
    /// The file name; "" when none.
    const Utf8String& GetPath() const { return fileName; }
    bool HasParent() const { return parent != nullptr; }
    bool HasSubImageList() const { return !subImages.IsEmpty(); }
    const SubImageList& GetSubImageList() const { return subImages; }
    SubImageList& GetSubImageList() { return subImages; }
    uint32_t GetTotalWidth() const { return GetRoot()->textureWidth; }
    uint32_t GetTotalHeight() const { return GetRoot()->textureHeight; }
    int GetRootWidth() const { return GetRoot()->imageWidth; }
    int GetRootHeight() const { return GetRoot()->imageHeight; }
    /// The root's transparent flag (what a sprite's automatic transparency
    /// follows).
    bool RootHasTransparency() const { return GetRoot()->transparent; }
    float GetLoadScale() const { return loadScale; }
    bool IsBeingDeleted() const { return beingDeleted; }

    // ---- sampler settings (root images only) ----

    void SetMinFilter(int mode);
    void SetMagFilter(int mode);
    void SetWrapU(int mode);
    void SetWrapV(int mode);

    // ---- users and children ----

    void AddSpriteUser(cSprite2D* sprite, uint32_t uniqueIndex);
    void RemoveSpriteUser(uint32_t uniqueIndex);
    void AddTextUser(cTextBlock* text, uint32_t creationNumber);
    void RemoveTextUser(uint32_t creationNumber);
    bool HasUsers() const;
    void AddChild(cImageTexture* child);
    void RemoveChild(cImageTexture* child);
    /// The first image of the list of children (newest first) and the next
    /// one; for walking in tests and statistics.
    struct ChildNode {
        cImageTexture* image;
        ChildNode* next;
    };
    const ChildNode* FirstChild() const { return children; }

    // ---- the process-wide list of images ----

    /// The newest image and the next older one.
    static cImageTexture* FirstImage() { return listHead; }
    cImageTexture* NextImage() const { return listNext; }
    /// Before a GL context is lost: every root without a backup keeps its
    /// texture's pixels compressed.
    static void PreserveAllTextures();
    /// Once a new context exists: every texture is made again from its
    /// backup (blank without one).
    static void RecreateAllTextures();

    // ---- files (ImageTextureFiles.cpp) ----

    /// The picture of a file or built-in name; a file that cannot be read
    /// shows the missing picture under its own path (and still answers true).
    bool Load(const char* path, bool blackToAlpha);
    bool Load(const Utf8String& path, bool blackToAlpha) { return Load(path.GetStr(), blackToAlpha); }
    /// A complete PNG in memory, with an optional glyph table that becomes
    /// the sub-image list.
    bool LoadFromMemory(const unsigned char* png, size_t pngSize, const BuiltinGlyph* glyphs,
                        uint32_t glyphCount, bool blackToAlpha);
    /// Leaves the parent (and its child list): a loaded picture is a root.
    void BecomeRoot();
    void Save(const char* path);
    void SaveSubImages();

    // ---- sub images (ImageTextureSubImages.cpp) ----

    bool LoadSubImage(cImageTexture* parentImage, const char* name, bool quiet);
    bool LoadSubImage(cImageTexture* parentImage, const Utf8String& name, bool quiet)
    {
        return LoadSubImage(parentImage, name.GetStr(), quiet);
    }
    void MakeSubImage(cImageTexture* parentImage, int x, int y, int width, int height);
    void SetSubImageUV(cImageTexture* parentImage, int width, int height, float newU1, float newV1,
                       float newU2, float newV2);
    /// 96 letters (codes 32-127) and 128 (codes 128-255), built on first use;
    /// entries may be null.
    cImageTexture** GetFontLetters();
    cImageTexture** GetExtendedFontLetters();
    void BuildAlphaMask();
    /// Non-zero when the pixel (of this image) is opaque; 255 without a mask.
    int GetAlphaMaskBit(int x, int y);
    /// The outline of the opaque pixels of a texture-coordinate rectangle;
    /// owned by the image, null when there is none.
    ImageOutlinePoint* GetShapeOutline(float left, float top, float right, float bottom);
    /// Frees the cached outline; an image refilled with new pixels builds
    /// it anew.
    void FreeOutline();
    void SetUnlisted(bool value) { unlisted = value; }

    // ---- pixel operations (ImageTexturePixels.cpp) ----

    void CreateColor(int red, int green, int blue, int alpha);
    void CreateBlankTexture(int width, int height, int format, int mipmap);
    void CopyFromImage(cImageTexture* source, int x, int y, int width, int height);
    void CaptureScreenRegion(int x, int y, int width, int height);
    void SetMask(cImageTexture* source, int destinationChannel, int sourceChannel, int offsetX,
                 int offsetY);
    void SetTransparentColor(int red, int green, int blue);
    bool EncodeQRCode(const char* text, int level);
    int DecodeQRCode(Utf8String& text);

    // ---- resizing (ImageTextureResize.cpp) ----

    void Resize(int width, int height);
    bool LoadResized(const char* path, float scaleX, float scaleY, int cacheMode);
    /// One pre-cache job: a scaled copy of the file (and of its sprite-sheet
    /// description) written into the write folder. Runs on the cache thread
    /// and touches no image object.
    static void PreCacheFile(const Utf8String& path, float scaleX, float scaleY, int maxSize);

    // ---- platform (ImageTexturePlatform.cpp) ----

    /// The picture the user picks in the image chooser; false when cancelled.
    bool ChooseFromSystem();
    /// The current camera frame; false when there is none.
    bool CaptureFromCamera();
    /// Prints the picture at size percent of the page (0-100).
    void Print(float size);

    // ---- GL texture (ImageTextureGL.cpp) ----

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
    bool transparent = false;     // some pixel has alpha below 255, or the alpha format
    float loadScale = 1.0f;       // how much the picture was shrunk while loading
    std::vector<unsigned char> compressedBackup;  // the texture's pixels, deflated
    int32_t minFilter;            // 0 nearest, 1 linear
    int32_t magFilter;
    int32_t wrapU = 0;            // 0 clamp to edge, 1 repeat
    int32_t wrapV = 0;
    int32_t format = 0;           // 0 RGBA colour, 1 depth, 2 alpha only
    Utf8String fileName;          // '/' separated; "" when none
    SubImageList subImages;       // named rectangles of a root image
    AlphaMask alphaMask;          // root images only

    // Cached outline of GetShapeOutline and what it was built for.
    ImageOutlinePoint* outline = nullptr;
    int outlineMaxPoints = 0;
    float outlineU1 = 0.0f, outlineV1 = 0.0f, outlineU2 = 0.0f, outlineV2 = 0.0f;

    // Letters of a font image, null until first asked for.
    cImageTexture** letters = nullptr;          // 96: codes 32-127
    cImageTexture** extendedLetters = nullptr;  // 128: codes 128-255

private:
    // A JPEG file streamed band by band straight into the texture, with no
    // copy of the whole picture on the way (ImageTextureFiles.cpp).
    class StreamedRows;
    /// Makes the texture for a picture of that size; false (nothing done)
    /// when the picture needs more than a plain upload: shrinking, padding
    /// or mipmaps.
    bool BeginStreamedTexture(uint32_t width, uint32_t height);
    void UploadStreamedRows(uint32_t first, uint32_t count, const unsigned char* rgba);
    void FinishStreamedTexture();

    unsigned Target() const;
    void ApplySamplerState(bool creation);
    void ApplyGenerateMipmapParameter();
    void GenerateMipmapsIfWanted();
    bool AcceptsSamplerChange(const char* subImageMessage) const;

    uint32_t id = 0;
    uint32_t serial = 0;
    bool beingDeleted = false;
    bool unlisted = false;   // a sub image its parent keeps elsewhere (letters)
    ChildNode* children = nullptr;
    IdRegistry<cSprite2D>* spriteUsers = nullptr;
    IdRegistry<cTextBlock>* textUsers = nullptr;
    cImageTexture* listPrevious = nullptr;
    cImageTexture* listNext = nullptr;

    static inline cImageTexture* listHead = nullptr;
    static inline uint32_t serialCounter = 0;
};
