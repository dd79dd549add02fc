#pragma once
// A TrueType font opened at one pixel size: the FreeType face, the metrics
// that fit the font's whole bounding box into the pixel size, the table of
// rendered glyphs and the alpha atlas images they are packed into, one shelf
// at a time. Texts hold a reference while they show the size face.

#include <cstdint>
#include <vector>

#include "engine/base/IdRegistry.h"

class cFontFace;
class cFontGlyphImage;
class cImageTexture;
struct FT_FaceRec_;

class cFontSizeFace {
public:
    /// Style bit 0 is bold; bit 1 only makes a different glyph key.
    static constexpr int kStyleBold = 1;
    static constexpr uint32_t kMaxCode = 0x10FFFF;
    static constexpr int kMinPixelSize = 3;
    static constexpr int kMaxPixelSize = 200;

    explicit cFontSizeFace(cFontFace* owner);
    ~cFontSizeFace();
    cFontSizeFace(const cFontSizeFace&) = delete;
    cFontSizeFace& operator=(const cFontSizeFace&) = delete;

    /// Opens the FreeType face from memory or from a file, closing any
    /// earlier one; false (reported) when FreeType refuses it.
    bool OpenMemory(const unsigned char* data, uint32_t size);
    bool OpenFile(const char* path);
    /// Chooses the FreeType size that fits the font's bounding box into the
    /// pixel size (at least 3) and the atlas width for it.
    void SetPixelSize(int pixelSize);

    /// The glyph of a code point in a style, rendered and packed on first
    /// request; null above U+10FFFF, when FreeType cannot render it, or when
    /// it does not fit into an atlas.
    /// A returned glyph of code 128 or more that nothing references may be
    /// dropped by the next glyph's atlas re-pack: reference it first.
    cFontGlyphImage* GetGlyph(uint32_t code, int style);
    /// Renders a glyph (pixels and metrics) without placing it in an atlas or
    /// the table; the caller owns the result. Null where GetGlyph gives null
    /// for a FreeType reason, or when the glyph cannot fit into an atlas.
    cFontGlyphImage* RenderGlyph(uint32_t code, int style) const;

    /// A text starts or stops showing this size face.
    void AddReference() { ++references; }
    void Release() noexcept;
    int32_t GetReferences() const { return references; }

    /// Uploads every atlas again from the glyphs' stored coverage.
    void RebuildAtlasImages();

    cFontFace* GetFontFace() const { return fontFace; }
    int GetPixelSize() const { return pixelSize; }
    int GetFreeTypePixelSize() const { return freeTypePixelSize; }
    int GetAscent() const { return ascent; }
    int GetAtlasWidth() const { return atlasWidth; }
    uint32_t GetAtlasCount() const { return static_cast<uint32_t>(atlasImages.size()); }
    cImageTexture* GetAtlas(uint32_t index) const
    {
        return index < atlasImages.size() ? atlasImages[index] : nullptr;
    }
    cImageTexture* GetCurrentAtlas() const { return currentAtlas; }
    uint32_t GetGlyphCount() const { return glyphs.GetCount(); }
    /// The glyph already in the table under a key, or null; renders nothing.
    cFontGlyphImage* FindGlyph(uint32_t key) const { return glyphs.GetItem(key); }
    static uint32_t MakeKey(uint32_t code, int style)
    {
        return code | (static_cast<uint32_t>(style & 3) << 21);
    }

    int32_t GetAge() const { return age; }
    void SetAge(int32_t value) { age = value; }

private:
    bool AddGlyphToAtlas(cFontGlyphImage* glyph);
    bool RepackCurrentAtlas(int newHeight);
    void StartNewAtlas();
    static bool InitLibrary();

    cFontFace* fontFace;                       // parent, not owned
    FT_FaceRec_* ftFace = nullptr;             // owned; FT_Done_Face
    int32_t atlasWidth = 0;                    // 1024 below 30 px, else 2048
    std::vector<cImageTexture*> atlasImages;   // owned, in creation order
    cImageTexture* currentAtlas = nullptr;     // the last of atlasImages
    uint16_t cursorX = 0;
    uint16_t shelfY = 0;
    uint16_t shelfHeight = 0;
    IdRegistry<cFontGlyphImage> glyphs{512};   // owned, keyed by glyph key
    int32_t references = 0;
    int32_t age = 0;
    int32_t pixelSize = 0;
    int32_t freeTypePixelSize = 0;
    int32_t ascent = 0;
};
