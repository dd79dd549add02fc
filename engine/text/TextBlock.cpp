// Construction, fonts, the string and the text's appearance.
#include "engine/text/TextBlock.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/EngineCommands.h"
#include "engine/core/PrintTextSettings.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/text/FontFace.h"
#include "engine/text/TextCellCode.h"
#include "engine/text/TextDefaultUsers.h"
#include "engine/tween/TweenHooks.h"

namespace {

constexpr uint32_t kSpaceCode = 32;
constexpr uint32_t kTabCode = 9;
constexpr float kDegreesToRadians = 3.1415927f / 180.0f;

// Whole device pixels of a size; absurd sizes stop well inside int range
// (size faces end at 200 pixels anyway).
int PixelSizeFor(float size, float virtualPerPixel)
{
    // Written as a negated test so that NaN gives 0 too, along with zero and negative scales; the
    // division below never sees them.
    if (!(virtualPerPixel > 0.0f))
        return 0;
    const float pixels = size / virtualPerPixel;
    // A size of 24 at 0.5 virtual units per pixel is 48 pixels. A NaN size fails the comparison
    // and takes the cap as well.
    return EngineCommands::Round(pixels < 1.0e6f ? pixels : 1.0e6f);
}

// Unsigned input needs an upper bound only; a caller's -1 arrives as 4294967295 and becomes 255.
uint32_t ClampChannel(uint32_t value)
{
    return value > 255 ? 255 : value;
}

} // namespace

// ---- construction and destruction ----

cTextBlock::cTextBlock(uint32_t initialCapacity) : creationNumber(creationCounter++)
{
    ++liveCount;
    LinkIntoList();
    EnsureBuiltinImages();
    // Follows EnsureBuiltinImages so that any default images set there are the ones noted.
    // Otherwise the first SetString would take them for a change.
    RecordDefaults();

    // A new text starts with the kind of font the print text uses. The steps match those of
    // SetSize, without a rebuild because there are no slots yet. If no size face comes back, the
    // text uses the default letter images.
    if (PrintTextSettings::Current().usesTrueType) {
        fontFace = cFontFace::GetDefault();
        if (fontFace) {
            virtualPerPixelX = EngineCommands::GetVirtualPerPixelX();
            virtualPerPixelY = EngineCommands::GetVirtualPerPixelY();
            const int pixels = PixelSizeFor(requestedSize, virtualPerPixelY);
            effectiveSize = float(pixels) * virtualPerPixelY;
            sizeFace = fontFace->GetSize(pixels);
            if (sizeFace) {
                sizeFace->AddReference();
                // Makes up the difference when the face is not of the wanted size: 300 pixels
                // shown with a 200-pixel face need a scale of 1.5.
                glyphScale = float(pixels) / float(sizeFace->GetPixelSize());
            }
        }
    }

    if (initialCapacity > 0) {
        // Slots are made after the font is chosen, since MakeCharSprite gives each sprite a first
        // picture from the size face or the letter images.
        GrowSlots(std::min(initialCapacity, kMaxCharacters));
        Layout();
    }
}

cTextBlock::~cTextBlock()
{
    // No tween may write to the text or its characters once it is gone.
    TweenHooks::RemoveAllForTarget(this);
    SetManager(nullptr);
    if (fontImage)
        fontImage->RemoveTextUser(creationNumber);
    if (extendedImage)
        extendedImage->RemoveTextUser(creationNumber);
    // The sprites hold references to glyphs of the size face, so they go before ReleaseSizeFace
    // gives the face back.
    for (uint32_t i = 0; i < capacity; ++i)
        delete sprites[i];
    delete[] sprites;
    delete[] charFlags;
    delete[] quadPositions;
    delete[] quadUVs;
    delete[] quadColors;
    delete[] quadIndices;
    ReleaseSizeFace();
    // Mirrors SetFont, which registers a text with every font except the default one.
    if (fontFace && !fontFace->IsDefault())
        fontFace->RemoveUser(this);
    // Undoes RecordDefaults: the images noted there are passed as the old ones, with null as the
    // new.
    MainDefaultUsers().Move(this, creationNumber, lastDefaultImage, nullptr);
    ExtendedDefaultUsers().Move(this, creationNumber, lastDefaultExtImage, nullptr);
    UnlinkFromList();
    --liveCount;
}

void cTextBlock::LinkIntoList()
{
    // New texts go in at the head, so a walk such as the one in OnFontDeleted meets the newest
    // first.
    listNext = listHead;
    if (listHead)
        listHead->listPrevious = this;
    listHead = this;
}

void cTextBlock::UnlinkFromList()
{
    // A text without a predecessor is the head of the list, so the head itself moves on.
    if (listPrevious)
        listPrevious->listNext = listNext;
    else
        listHead = listNext;
    if (listNext)
        listNext->listPrevious = listPrevious;
    listPrevious = listNext = nullptr;
}

// ---- character slots ----

cSprite2D* cTextBlock::MakeCharSprite() const
{
    cSprite2D* sprite = new cSprite2D();
    sprite->SetImageUserTracking(0);
    sprite->SetDepth(depth);
    sprite->SetTransparency(1);
    sprite->SetColor(red, green, blue, alpha);
    sprite->FixToScreen(fixedToScreen);
    if (sizeFace) {
        sprite->SetSnap(1);
        cFontGlyphImage* glyph = sizeFace->GetGlyph(kSpaceCode, 0);
        sprite->SetGlyphImage(glyph, glyphScale);
    } else {
        // The choice depends on fontImage and not on its table: an own image without letters
        // leaves the sprite without a picture and does not fall back to the default letters.
        cImageTexture** letters = fontImage ? fontLetters : defaultLetters;
        if (letters) {
            sprite->SetImage(letters[0], false);
            // A width of -1 leaves the width to follow from the letter's aspect at the given
            // height.
            sprite->SetSize(-1.0f, effectiveSize, false);
        }
    }
    sprite->SetUVBorder(0.0f);
    return sprite;
}

// Slots only grow. Existing sprites and character flags carry over, while the quad buffers are
// replaced without copying and hold nothing useful until they are filled again.
void cTextBlock::GrowSlots(uint32_t newCapacity)
{
    if (newCapacity <= capacity)
        return;
    cSprite2D** newSprites = new cSprite2D*[newCapacity];
    uint8_t* newFlags = new uint8_t[newCapacity];
    if (capacity > 0) {
        std::memcpy(newSprites, sprites, capacity * sizeof(cSprite2D*));
        std::memcpy(newFlags, charFlags, capacity);
    }
    std::memset(newFlags + capacity, 0, newCapacity - capacity);

    delete[] quadPositions;
    delete[] quadUVs;
    delete[] quadColors;
    delete[] quadIndices;
    // Each slot is a quad of four corners: three position floats, two texture coordinates and four
    // colour bytes per corner make 12, 8 and 16.
    quadPositions = new float[size_t(newCapacity) * 12];
    quadUVs = new float[size_t(newCapacity) * 8];
    quadColors = new uint8_t[size_t(newCapacity) * 16];
    // Draws hold at most kQuadsPerDraw quads, always starting at slot 0, so
    // only that many slots need 16-bit indices.
    const uint32_t indexed = std::min(newCapacity, kQuadsPerDraw);
    quadIndices = new uint16_t[size_t(indexed) * 6];
    for (uint32_t i = 0; i < indexed; ++i) {
        // Slot 1 has base 4 and gets the indices 4, 5, 6 and 6, 5, 7: two triangles that share the
        // edge from 5 to 6.
        const uint16_t base = uint16_t(i * 4);
        uint16_t* index = quadIndices + size_t(i) * 6;
        index[0] = base;
        index[1] = uint16_t(base + 1);
        index[2] = uint16_t(base + 2);
        index[3] = uint16_t(base + 2);
        index[4] = uint16_t(base + 1);
        index[5] = uint16_t(base + 3);
    }

    delete[] sprites;
    delete[] charFlags;
    sprites = newSprites;
    charFlags = newFlags;
    const uint32_t oldCapacity = capacity;
    // From here until the loop ends, capacity covers slots whose pointers are not set yet, so
    // MakeCharSprite must not walk the sprites or call a method that does.
    capacity = newCapacity;
    for (uint32_t i = oldCapacity; i < newCapacity; ++i)
        sprites[i] = MakeCharSprite();
}

cFontGlyphImage* cTextBlock::GlyphOf(uint32_t index) const
{
    // The limit is the capacity and not the string length, so a hidden slot may still return a
    // glyph.
    return index < capacity ? sprites[index]->GetGlyphImage() : nullptr;
}

float cTextBlock::GlyphLeft(uint32_t index) const
{
    const cFontGlyphImage* glyph = GlyphOf(index);
    return glyph ? glyph->GetLeft() * glyphScale : 0.0f;
}

float cTextBlock::GlyphTop(uint32_t index) const
{
    const cFontGlyphImage* glyph = GlyphOf(index);
    return glyph ? glyph->GetTop() * glyphScale : 0.0f;
}

float cTextBlock::Advance(uint32_t index) const
{
    if (index >= capacity)
        return 0.0f;
    if (const cFontGlyphImage* glyph = sprites[index]->GetGlyphImage())
        return glyph->GetAdvance() * glyphScale;
    // Without a glyph the sprite's own width counts. This is how the tab and zero widths set by
    // SetString, and the widths of letter images, are returned.
    return sprites[index]->GetWidth();
}

// ---- fonts ----

cImageTexture* cTextBlock::MainImageInUse() const
{
    return fontImage ? fontImage : defaultImage;
}

cImageTexture* cTextBlock::ExtendedImageInUse() const
{
    return extendedImage ? extendedImage : defaultExtImage;
}

bool cTextBlock::DefaultsChangedSinceBuild() const
{
    return lastDefaultImage != defaultImage || lastDefaultExtImage != defaultExtImage;
}

void cTextBlock::RecordDefaults()
{
    // Move needs the previously noted image, so the notes below are overwritten only after both
    // moves.
    MainDefaultUsers().Move(this, creationNumber, lastDefaultImage, defaultImage);
    ExtendedDefaultUsers().Move(this, creationNumber, lastDefaultExtImage, defaultExtImage);
    lastDefaultImage = defaultImage;
    lastDefaultExtImage = defaultExtImage;
}

TextDefaultUsers& cTextBlock::MainDefaultUsers()
{
    // Created on first use and never deleted, so a text destroyed while the program's statics are
    // torn down can still reach it.
    static TextDefaultUsers* users = new TextDefaultUsers();
    return *users;
}

TextDefaultUsers& cTextBlock::ExtendedDefaultUsers()
{
    static TextDefaultUsers* users = new TextDefaultUsers();
    return *users;
}

void cTextBlock::SetRegisteredImage(cImageTexture*& slot, cImageTexture* image)
{
    // Setting the same image again must not register the text twice.
    if (slot == image)
        return;
    if (slot)
        slot->RemoveTextUser(creationNumber);
    // The slot is a reference to fontImage or extendedImage, so this changes the member itself.
    slot = image;
    if (slot)
        slot->AddTextUser(this, creationNumber);
}

// Callers run this before ReleaseSizeFace, so that no sprite still shows a glyph of a face the
// text has stopped referencing.
void cTextBlock::DetachAllGlyphs()
{
    for (uint32_t i = 0; i < capacity; ++i)
        if (sprites[i]->GetGlyphImage())
            sprites[i]->SetGlyphImage(nullptr, 1.0f);
}

void cTextBlock::ReleaseSizeFace()
{
    // Gives back the reference without deleting the face. With the pointer cleared, a second call
    // does nothing.
    if (sizeFace)
        sizeFace->Release();
    sizeFace = nullptr;
}

void cTextBlock::ApplyFontFrames()
{
    // With a size face the sprites show glyphs, which SetString replaces one by one, so there are
    // no letter images to drop.
    if (sizeFace)
        return;
    DropCharacterImages();
}

void cTextBlock::DropCharacterImages()
{
    // Letter images are given per character by SetString; what is dropped
    // here is every picture of the previous font, hidden slots included, so
    // none outlives the image it came from.
    for (uint32_t i = 0; i < capacity; ++i) {
        if (sprites[i]->GetFrameCount() > 0)
            sprites[i]->ClearAnimationFrames();
        if (sprites[i]->GetImage())
            sprites[i]->SetImage(nullptr, false);
    }
}

void cTextBlock::RebuildCharacters()
{
    // Keeps SetString from clearing the per-character flags, so single bold characters survive a
    // change of font or style.
    flags |= kFlagKeepCharFlags;
    ApplyFontFrames();
    // SetString overwrites the member string, so it is given a copy and never reads from the
    // buffer it is replacing.
    const Utf8String current(string);
    SetString(current.GetStr());
    flags &= ~kFlagKeepCharFlags;
}

void cTextBlock::SetFontImage(cImageTexture* image)
{
    // A font image and a TrueType font exclude each other, so the font is given up first: glyphs,
    // then size face, then the user entry.
    if (fontFace) {
        DetachAllGlyphs();
        ReleaseSizeFace();
        if (!fontFace->IsDefault())
            fontFace->RemoveUser(this);
        fontFace = nullptr;
        glyphScale = 1.0f;
        // While a font was in use this was rounded to whole device pixels; letter images use the
        // size exactly as requested.
        effectiveSize = requestedSize;
    }
    fontLetters = nullptr;
    SetRegisteredImage(fontImage, image);
    // A null image leaves the table null, and ShowBitmapCharacter then picks the default letters
    // because fontImage is null.
    fontLetters = fontImage ? fontImage->GetFontLetters() : nullptr;
    RebuildCharacters();
}

// Does not leave a TrueType font: while there is a size face the image is just stored and
// registered, and its letters show once the text draws with images.
void cTextBlock::SetExtendedFontImage(cImageTexture* image)
{
    extendedLetters = nullptr;
    SetRegisteredImage(extendedImage, image);
    extendedLetters = extendedImage ? extendedImage->GetExtendedFontLetters() : nullptr;
    RebuildCharacters();
}

void cTextBlock::SetFont(cFontFace* face)
{
    fontLetters = nullptr;
    SetRegisteredImage(fontImage, nullptr);
    if (!face)
        face = cFontFace::GetDefault();
    if (face != fontFace) {
        DetachAllGlyphs();
        ReleaseSizeFace();
        // Either the old font loses this user or, when the text came from letter images, their
        // pictures are dropped from the slots.
        if (fontFace && !fontFace->IsDefault())
            fontFace->RemoveUser(this);
        else if (!fontFace)
            DropCharacterImages();
        fontFace = face;
        if (fontFace && !fontFace->IsDefault())
            fontFace->AddUser(this);
        // Picks the size face of the new font. The old one is already released, so any face found
        // counts as a change and rebuilds the characters.
        SetSize(requestedSize);
    }
    // A face that cannot be opened leaves the text on the default images;
    // the letters of the dropped own image must not stay on screen.
    if (!sizeFace)
        RebuildCharacters();
}

void cTextBlock::DropFaceBeingDeleted()
{
    DetachAllGlyphs();
    ReleaseSizeFace();
    // Forgotten without RemoveUser, because the font is on its way out. With the pointer null, the
    // SetFont call that follows does not touch it either.
    fontFace = nullptr;
}

void cTextBlock::OnFontDeleted(cFontFace* face)
{
    if (!face)
        return;
    // Walks the list of all texts, so users of the default font are found too, although SetFont
    // makes no user entry for them.
    for (cTextBlock* text = listHead; text; text = text->listNext) {
        if (text->fontFace != face)
            continue;
        text->DropFaceBeingDeleted();
        text->SetFont(nullptr);
    }
}

// ---- the string ----

void cTextBlock::ShowGlyph(uint32_t index, uint32_t code, uint32_t style)
{
    cSprite2D* sprite = sprites[index];
    cFontGlyphImage* glyph = sizeFace->GetGlyph(code, int(style));
    // A character that cannot be rendered or packed shows as a plain space, so one bad code does
    // not spoil the rest of the string.
    if (!glyph)
        glyph = sizeFace->GetGlyph(kSpaceCode, 0);
    sprite->SetGlyphImage(glyph, glyphScale);
}

void cTextBlock::ShowBitmapCharacter(uint32_t index, uint32_t code)
{
    cSprite2D* sprite = sprites[index];
    const uint32_t cell = TextCellCode::ForCodePoint(code);
    cImageTexture** letters = nullptr;
    uint32_t letterIndex = 0;
    // Cells from 128 up index the extended table and the others the main one: cell 130 is extended
    // letter 2, cell 65 is main letter 33. The subtraction is unsigned, so the main branch relies
    // on cells of at least 32.
    if (cell >= 128) {
        letters = extendedImage ? extendedLetters : defaultExtLetters;
        letterIndex = cell - 128;
    } else {
        letters = fontImage ? fontLetters : defaultLetters;
        letterIndex = cell - 32;
    }
    if (letters) {
        // A letter missing from the table is replaced by the first one, which in the main table is
        // the cell of the space.
        cImageTexture* letter = letters[letterIndex] ? letters[letterIndex] : letters[0];
        sprite->SetImage(letter, false);
        sprite->SetSize(-1.0f, effectiveSize, false);
    }
    // Codes below 32 keep their height but take no width. That includes the tab, which has a width
    // only with a size face.
    sprite->SetSize(code < 32 ? 0.0f : -1.0f, sprite->GetHeight(), false);
}

void cTextBlock::SetString(const char* text)
{
    string.SetStr(text ? text : "");
    // Text beyond the limit is cut off at its end before the slots are sized.
    if (uint32_t(string.CharCount()) > kMaxCharacters)
        string.RemoveLastChars(string.CharCount() - int32_t(kMaxCharacters));
    const uint32_t count = uint32_t(string.CharCount());

    if (count > capacity)
        GrowSlots(count);
    if (!(flags & kFlagKeepCharFlags) && capacity > 0)
        std::memset(charFlags, 0, capacity);
    // A text that relies on a default image for either range checks whether the defaults were
    // replaced since it was built, and drops the old pictures before handing out new letters.
    if ((!fontImage || !extendedImage) && DefaultsChangedSinceBuild()) {
        RecordDefaults();
        ApplyFontFrames();
    }

    const uint32_t boldStyle = (flags & kFlagBold) ? 1u : 0u;
    for (uint32_t j = 0; j < count; ++j) {
        const uint32_t code = string.CharAt(int32_t(j));
        cSprite2D* sprite = sprites[j];
        if (sizeFace) {
            if (code >= 32) {
                // Bold comes from the character's own flag or from the whole text, so turning
                // SetBold off leaves single bold characters bold.
                ShowGlyph(j, code, (charFlags[j] & kCharBold) | boldStyle);
            } else {
                sprite->SetGlyphImage(nullptr, 1.0f);
                if (code == kTabCode) {
                    const cFontGlyphImage* space = sizeFace->GetGlyph(kSpaceCode, 0);
                    // A tab is four spaces wide: a space advance of 5 at glyph scale 1.5 gives 30.
                    const float tab = space ? 4.0f * space->GetAdvance() * glyphScale : 0.0f;
                    sprite->SetSize(tab, 0.0f, false);
                } else {
                    sprite->SetSize(0.0f, 0.0f, false);
                }
            }
        } else {
            ShowBitmapCharacter(j, code);
        }
        sprite->SetVisible(visible);
        sprite->SetUVBorder(0.0f);
    }

    Layout();
    // A shorter string frees no slots; the surplus ones are hidden and wait for a longer string.
    for (uint32_t j = count; j < capacity; ++j)
        sprites[j]->SetVisible(false);
}

// ---- position, angle, size and spacing ----

void cTextBlock::SetPosition(float newX, float newY)
{
    // Shifts the sprites by the difference instead of laying the text out again: going from x 10
    // to 25 adds 15 to each. The old position is needed for this, so it is overwritten afterwards.
    MoveBy(newX - x, newY - y);
    x = newX;
    y = newY;
}

void cTextBlock::SetX(float newX)
{
    SetPosition(newX, y);
}

void cTextBlock::SetY(float newY)
{
    SetPosition(x, newY);
}

void cTextBlock::MoveBy(float dx, float dy)
{
    // Hidden slots move along, keeping every sprite at the same offset from the text.
    for (uint32_t i = 0; i < capacity; ++i)
        sprites[i]->SetPosition(sprites[i]->GetX() + dx, sprites[i]->GetY() + dy);
}

void cTextBlock::SetAngle(float degrees)
{
    // The angle is held in radians, so 90 degrees is stored as about 1.5708.
    angle = degrees * kDegreesToRadians;
    Layout();
}

void cTextBlock::SetAngleRad(float radians)
{
    angle = radians;
    Layout();
}

void cTextBlock::SetSize(float size)
{
    // The negated test catches NaN as well as negative sizes; infinity is caught by the second
    // one. All become 0.
    if (!(size >= 0.0f) || !std::isfinite(size))
        size = 0.0f;
    requestedSize = size;
    effectiveSize = size;

    if (fontFace) {
        virtualPerPixelX = EngineCommands::GetVirtualPerPixelX();
        virtualPerPixelY = EngineCommands::GetVirtualPerPixelY();
        const int pixels = PixelSizeFor(size, virtualPerPixelY);
        // The size snaps to whole device pixels: 10.3 at 0.5 units per pixel makes 21 pixels and
        // an effective size of 10.5.
        effectiveSize = float(pixels) * virtualPerPixelY;
        cFontSizeFace* chosen = fontFace->GetSize(pixels);
        const float newScale = chosen ? float(pixels) / float(chosen->GetPixelSize()) : glyphScale;
        if (chosen != sizeFace) {
            // Must be set before the rebuild, because ShowGlyph passes it to every sprite.
            glyphScale = newScale;
            DetachAllGlyphs();
            ReleaseSizeFace();
            sizeFace = chosen;
            if (sizeFace)
                sizeFace->AddReference();
            // The rebuild ends in a layout of its own.
            RebuildCharacters();
        } else if (newScale != glyphScale) {
            // Same face at another scale, as when a 200-pixel face goes from 300 to 400 pixels and
            // the scale from 1.5 to 2. The glyphs stay and only the sprites are resized.
            for (uint32_t i = 0; i < capacity; ++i) {
                cSprite2D* sprite = sprites[i];
                if (const cImageTexture* image = sprite->GetImage()) {
                    sprite->SetSize(float(image->GetWidth()) * virtualPerPixelX * newScale,
                                    float(image->GetHeight()) * virtualPerPixelY * newScale, false);
                } else {
                    // Characters without a picture, such as tabs, have no image size to start
                    // from, so their present size is stretched by the ratio of the scales. An old
                    // scale of 0 would divide by zero and uses 1.
                    const float factor = glyphScale == 0.0f ? 1.0f : newScale / glyphScale;
                    sprite->SetSize(sprite->GetWidth() * factor, sprite->GetHeight() * factor, false);
                }
            }
            glyphScale = newScale;
            Layout();
        }
    }

    // Reached with letter images, and also with a font that gave no size face.
    if (!sizeFace) {
        for (uint32_t i = 0; i < capacity; ++i)
            sprites[i]->SetSize(-1.0f, effectiveSize, false);
        // Control characters take no width whatever their letter's aspect.
        const uint32_t count = std::min(GetLength(), capacity);
        for (uint32_t j = 0; j < count; ++j)
            if (string.CharAt(int32_t(j)) < 32)
                sprites[j]->SetSize(0.0f, sprites[j]->GetHeight(), false);
        Layout();
    }
}

void cTextBlock::RefreshSize()
{
    // Starts from the size as requested and not from the rounded one, so repeated display changes
    // do not add up rounding errors.
    SetSize(requestedSize);
}

void cTextBlock::SetSpacing(float value)
{
    spacing = value;
    Layout();
}

void cTextBlock::SetLineSpacing(float value)
{
    lineSpacing = value;
    Layout();
}

void cTextBlock::SetAlignment(int mode)
{
    // Values outside the range go to the nearest mode: -1 becomes 0 and 5 becomes 2.
    alignment = std::clamp(mode, 0, 2);
    Layout();
}

void cTextBlock::SetMaxWidth(float width)
{
    maxWidth = width;
    Layout();
}

void cTextBlock::SetBold(bool bold)
{
    if (bold == GetBold())
        return;
    if (bold)
        flags |= kFlagBold;
    else
        flags &= ~kFlagBold;
    // Bold glyphs have keys of their own, so each character has to be looked up again. Letter
    // images ignore the style.
    RebuildCharacters();
}

// ---- appearance ----

void cTextBlock::SetDepth(int value)
{
    depth = value;
    for (uint32_t i = 0; i < capacity; ++i)
        sprites[i]->SetDepth(value);
    AddToManager();
}

void cTextBlock::SetVisible(bool value)
{
    visible = value;
    // Slots past the end of the string are left out, or showing the text would bring back letters
    // of an earlier, longer string.
    const uint32_t count = std::min(GetLength(), capacity);
    for (uint32_t i = 0; i < count; ++i)
        sprites[i]->SetVisible(value);
}

void cTextBlock::SetColor(uint32_t newRed, uint32_t newGreen, uint32_t newBlue, uint32_t newAlpha)
{
    red = ClampChannel(newRed);
    green = ClampChannel(newGreen);
    blue = ClampChannel(newBlue);
    alpha = ClampChannel(newAlpha);
    // Hidden slots are coloured too, so they have the right colour when a longer string uses them.
    for (uint32_t i = 0; i < capacity; ++i)
        sprites[i]->SetColor(red, green, blue, alpha);
}

void cTextBlock::SetRed(uint32_t value)
{
    red = ClampChannel(value);
    for (uint32_t i = 0; i < capacity; ++i)
        sprites[i]->SetRed(red);
}

void cTextBlock::SetGreen(uint32_t value)
{
    green = ClampChannel(value);
    for (uint32_t i = 0; i < capacity; ++i)
        sprites[i]->SetGreen(green);
}

void cTextBlock::SetBlue(uint32_t value)
{
    blue = ClampChannel(value);
    for (uint32_t i = 0; i < capacity; ++i)
        sprites[i]->SetBlue(blue);
}

void cTextBlock::SetAlpha(uint32_t value)
{
    alpha = ClampChannel(value);
    for (uint32_t i = 0; i < capacity; ++i)
        sprites[i]->SetAlpha(alpha);
}

void cTextBlock::SetTransparency(int mode)
{
    if (mode == transparency)
        return;
    // This mode belongs to the text; the character sprites keep the mode 1 they got in
    // MakeCharSprite.
    transparency = mode;
    AddToManager();
}

void cTextBlock::FixToScreen(bool fixed)
{
    fixedToScreen = fixed;
    for (uint32_t i = 0; i < capacity; ++i)
        sprites[i]->FixToScreen(fixed);
}

void cTextBlock::SetScissor(float x1, float y1, float x2, float y2)
{
    if (x1 == 0.0f && y1 == 0.0f && x2 == 0.0f && y2 == 0.0f) {
        scissorX1 = scissorY1 = scissorX2 = scissorY2 = 0.0f;
        return;
    }
    // Corners may come in any order: 50, 80, 10, 20 is stored as 10, 20, 50, 80.
    scissorX1 = std::min(x1, x2);
    scissorY1 = std::min(y1, y2);
    scissorX2 = std::max(x1, x2);
    scissorY2 = std::max(y1, y2);
}

void cTextBlock::SetExternalScissor(bool external)
{
    if (external)
        flags |= kFlagExternalScissor;
    else
        flags &= ~kFlagExternalScissor;
}

// ---- image deletion ----

void cTextBlock::ImageDeleted(cImageTexture* image)
{
    if (!image)
        return;
    if (image == fontImage) {
        // Unregisters from the image and shows the string again with the default letters.
        SetFontImage(nullptr);
    } else if (image == extendedImage) {
        // The table and the image pointer must both be gone before the rebuild, which then takes
        // the extended range from the default image.
        extendedLetters = nullptr;
        extendedImage->RemoveTextUser(creationNumber);
        extendedImage = nullptr;
        RebuildCharacters();
    }
}
