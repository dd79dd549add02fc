#pragma once
// The engine's text object: a string shown as one sprite per character,
// laid out in lines with wrapping, alignment, spacing and rotation, clipped
// by an optional scissor and drawn in batches of textured quads.
//
// A text shows one of three fonts: a TrueType font face, font images of its
// own, or the default font images shared by every text without its own.
// Character sprites are owned by the text and never registered anywhere;
// the text draws them itself.
//
// The object is spread over several files by concern:
//   TextBlock.cpp        construction, fonts, string, appearance
//   TextCharacters.cpp   per-character setters and getters
//   TextLayout.cpp       line breaking and placing of the characters
//   TextDraw.cpp         drawing, scissor and hit test
//   TextDefaults.cpp     the default font images of all texts
//   TextManager.cpp      the text's entry in the sprite manager's draw list

#include <cstdint>

#include "engine/base/Utf8String.h"

class cFontFace;
class cFontGlyphImage;
class cFontSizeFace;
class cImageTexture;
class cShaderProgram;
class cSprite2D;
class cSpriteMgrEx;
class TextDefaultUsers;

class cTextBlock {
public:
    /// Longest string a text shows; longer strings are cut to it, so a huge
    /// string cannot make one sprite per character without bound.
    static constexpr uint32_t kMaxCharacters = 100000;
    /// Quads per draw call (16-bit indices).
    static constexpr uint32_t kQuadsPerDraw = 15000;

    explicit cTextBlock(uint32_t capacity = 0);
    ~cTextBlock();
    cTextBlock(const cTextBlock&) = delete;
    cTextBlock& operator=(const cTextBlock&) = delete;

    // ---- identity and registration ----

    uint32_t GetCreationNumber() const { return creationNumber; }
    uint32_t GetID() const { return id; }
    void SetID(uint32_t newId) { id = newId; }
    void SetManager(cSpriteMgrEx* newManager);
    void AddToManager();
    bool IsRegistered() const { return registered; }

    // ---- content and layout ----

    void SetString(const char* text);
    void SetString(const Utf8String& text) { SetString(text.GetStr()); }
    const Utf8String& GetString() const { return string; }
    void SetPosition(float x, float y);
    void SetX(float x);
    void SetY(float y);
    void MoveBy(float dx, float dy);
    void SetAngle(float degrees);
    void SetAngleRad(float radians);
    void SetSize(float size);
    void RefreshSize();
    void SetSpacing(float value);
    void SetLineSpacing(float value);
    void SetAlignment(int mode);
    void SetMaxWidth(float width);
    void SetBold(bool bold);
    void SetFontImage(cImageTexture* image);
    void SetExtendedFontImage(cImageTexture* image);
    void SetFont(cFontFace* face);
    void RebuildCharacters();
    /// Places every character again (TextLayout.cpp).
    void Layout();

    // ---- appearance ----

    void SetDepth(int value);
    void SetVisible(bool value);
    void SetColor(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha);
    void SetRed(uint32_t value);
    void SetGreen(uint32_t value);
    void SetBlue(uint32_t value);
    void SetAlpha(uint32_t value);
    void SetTransparency(int mode);
    void FixToScreen(bool fixed);
    void SetScissor(float x1, float y1, float x2, float y2);
    void SetExternalScissor(bool external);

    // ---- per character (TextCharacters.cpp) ----

    void SetCharPosition(uint32_t index, float x, float y);
    void SetCharX(uint32_t index, float x);
    void SetCharY(uint32_t index, float y);
    void SetCharAngle(uint32_t index, float degrees);
    void SetCharAngleRad(uint32_t index, float radians);
    void SetCharColor(uint32_t index, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha);
    void SetCharRed(uint32_t index, uint32_t value);
    void SetCharGreen(uint32_t index, uint32_t value);
    void SetCharBlue(uint32_t index, uint32_t value);
    void SetCharAlpha(uint32_t index, uint32_t value);
    void SetCharBold(uint32_t index, bool bold);
    float GetCharX(uint32_t index) const;
    float GetCharY(uint32_t index) const;
    float GetCharWidth(uint32_t index) const;
    float GetCharAngle(uint32_t index) const;
    float GetCharAngleRad(uint32_t index) const;
    uint32_t GetCharRed(uint32_t index) const;
    uint32_t GetCharGreen(uint32_t index) const;
    uint32_t GetCharBlue(uint32_t index) const;
    uint32_t GetCharAlpha(uint32_t index) const;
    /// The low byte of the code point; 0 at or past the length.
    uint32_t GetChar(uint32_t index);

    // ---- queries ----

    float GetX() const { return x; }
    float GetY() const { return y; }
    float GetAngle() const { return angle * 180.0f / 3.1415927f; }
    float GetAngleRad() const { return angle; }
    uint32_t GetLength() const { return uint32_t(string.CharCount()); }
    uint32_t GetCapacity() const { return capacity; }
    float GetTotalWidth() const { return totalWidth; }
    float GetTotalHeight() const { return totalHeight; }
    /// The size the layout uses (a TrueType size snapped to whole pixels).
    float GetSize() const { return effectiveSize; }
    float GetRequestedSize() const { return requestedSize; }
    float GetSpacing() const { return spacing; }
    float GetLineSpacing() const { return lineSpacing; }
    int GetAlignment() const { return alignment; }
    float GetMaxWidth() const { return maxWidth; }
    int GetLineCount() const { return lineCount; }
    int GetDepth() const { return depth; }
    bool GetVisible() const { return visible; }
    uint32_t GetRed() const { return red; }
    uint32_t GetGreen() const { return green; }
    uint32_t GetBlue() const { return blue; }
    uint32_t GetAlpha() const { return alpha; }
    int GetTransparency() const { return transparency; }
    bool GetFixedToScreen() const { return fixedToScreen; }
    bool GetBold() const { return (flags & kFlagBold) != 0; }
    bool UsesTrueType() const { return fontFace != nullptr; }
    cFontFace* GetFont() const { return fontFace; }
    cFontSizeFace* GetSizeFace() const { return sizeFace; }
    float GetGlyphScale() const { return glyphScale; }
    cImageTexture* GetFontImage() const { return fontImage; }
    cImageTexture* GetExtendedFontImage() const { return extendedImage; }
    /// The character's sprite (null past the capacity); for drawing owners
    /// and tests, never to be kept.
    cSprite2D* GetCharSprite(uint32_t index) const { return index < capacity ? sprites[index] : nullptr; }
    bool HitTest(float px, float py) const;

    // ---- per frame (TextDraw.cpp) ----

    void Update(float frameTime);
    void Draw();
    /// Draws as Draw does, through the manager's batches (during its pass),
    /// so that neighbouring texts and sprites in the same state share draws.
    void DrawInBatches(cSpriteMgrEx& manager);
    /// The most quads DrawInBatches writes.
    uint32_t GetBatchQuadCount() const;
    /// The device scissor rectangle; false when the text has none.
    bool ComputeScissor(int& outX, int& outY, int& outWidth, int& outHeight) const;

    // ---- class operations (TextDefaults.cpp) ----

    static void SetDefaultFontImage(cImageTexture* image);
    static void SetDefaultExtendedFontImage(cImageTexture* image);
    static void SetDefaultMinFilter(int mode);
    static void SetDefaultMagFilter(int mode);
    static cImageTexture* GetDefaultFontImage() { return defaultImage; }
    static cImageTexture* GetDefaultExtendedFontImage() { return defaultExtImage; }
    static cImageTexture* GetBuiltinFontImage() { return builtinImage; }
    static cImageTexture* GetBuiltinExtendedFontImage() { return builtinExtImage; }
    /// An image is being destroyed: a default that was that image goes
    /// back to the built-in one.
    static void OnImageDeleted(cImageTexture* image);
    /// An image this text registered with is being destroyed.
    void ImageDeleted(cImageTexture* image);
    /// A font face is about to be destroyed: every text that shows it
    /// (registered or not) moves to the built-in TrueType font first.
    static void OnFontDeleted(cFontFace* face);
    /// The number of live texts (all owners).
    static uint32_t GetLiveCount() { return liveCount; }

private:
    static constexpr uint32_t kFlagKeepCharFlags = 0x1;
    static constexpr uint32_t kFlagBold = 0x2;
    static constexpr uint32_t kFlagExternalScissor = 0x4;
    static constexpr uint8_t kCharBold = 0x1;

    // TextBlock.cpp
    cSprite2D* MakeCharSprite() const;
    void GrowSlots(uint32_t newCapacity);
    void ApplyFontFrames();
    void DropCharacterImages();
    void DetachAllGlyphs();
    void ReleaseSizeFace();
    void ShowBitmapCharacter(uint32_t index, uint32_t code);
    void ShowGlyph(uint32_t index, uint32_t code, uint32_t style);
    cFontGlyphImage* GlyphOf(uint32_t index) const;
    void DropFaceBeingDeleted();
    cImageTexture* MainImageInUse() const;
    cImageTexture* ExtendedImageInUse() const;
    bool DefaultsChangedSinceBuild() const;
    void RecordDefaults();
    /// The texts by the default main / extended font image they were last
    /// built from (left alive at exit: images may outlive static objects).
    static TextDefaultUsers& MainDefaultUsers();
    static TextDefaultUsers& ExtendedDefaultUsers();
    void SetRegisteredImage(cImageTexture*& slot, cImageTexture* image);
    float GlyphLeft(uint32_t index) const;
    float GlyphTop(uint32_t index) const;
    float Advance(uint32_t index) const;
    void LinkIntoList();
    void UnlinkFromList();

    // TextDraw.cpp
    void PrepareForDrawing();
    cShaderProgram* DrawShader() const;
    /// Calls draw(texture name) for each texture the characters can be on,
    /// in drawing order: a bitmap text's extended image, then its main image
    /// when that is another texture; a TrueType text's atlases in order.
    template <class Visit>
    void ForEachTexture(Visit draw) const;
    void DrawQuadsOnTexture(uint32_t textureName);
    void FlushQuads(uint32_t textureName, uint32_t count);

    // TextDefaults.cpp
    static void EnsureBuiltinImages();

    uint32_t creationNumber;
    uint32_t id = 0;
    Utf8String string;
    uint32_t capacity = 0;
    cSprite2D** sprites = nullptr;
    uint8_t* charFlags = nullptr;
    float* quadPositions = nullptr;       // 12 a slot
    float* quadUVs = nullptr;             // 8 a slot
    uint8_t* quadColors = nullptr;        // 16 a slot
    uint16_t* quadIndices = nullptr;      // 6 a slot
    float x = 0.0f, y = 0.0f;
    float angle = 0.0f;
    int depth = 9;
    float requestedSize = 4.0f;
    float effectiveSize = 4.0f;
    float totalWidth = 0.0f, totalHeight = 0.0f;
    float spacing = 0.0f;
    float lineSpacing = 0.0f;
    bool visible = true;
    uint32_t red = 255, green = 255, blue = 255, alpha = 255;
    int alignment = 0;
    int transparency = 1;
    bool registered = false;
    cSpriteMgrEx* manager = nullptr;
    bool fixedToScreen = false;
    float maxWidth = 0.0f;
    int lineCount = 0;
    uint32_t flags = 0;
    float scissorX1 = 0.0f, scissorY1 = 0.0f, scissorX2 = 0.0f, scissorY2 = 0.0f;
    cImageTexture* fontImage = nullptr;
    cImageTexture** fontLetters = nullptr;
    cImageTexture* extendedImage = nullptr;
    cImageTexture** extendedLetters = nullptr;
    cImageTexture* lastDefaultImage = nullptr;
    cImageTexture* lastDefaultExtImage = nullptr;
    cFontFace* fontFace = nullptr;
    cFontSizeFace* sizeFace = nullptr;
    float virtualPerPixelX = 0.0f, virtualPerPixelY = 0.0f;
    float glyphScale = 1.0f;

    cTextBlock* listPrevious = nullptr;
    cTextBlock* listNext = nullptr;

    static inline uint32_t creationCounter = 0;
    static inline uint32_t liveCount = 0;
    static inline cTextBlock* listHead = nullptr;
    static inline cImageTexture* builtinImage = nullptr;
    static inline cImageTexture* builtinExtImage = nullptr;
    static inline cImageTexture* defaultImage = nullptr;
    static inline cImageTexture* defaultExtImage = nullptr;
    static inline cImageTexture** defaultLetters = nullptr;
    static inline cImageTexture** defaultExtLetters = nullptr;
};
