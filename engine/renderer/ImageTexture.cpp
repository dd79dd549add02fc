// The image object itself: construction and destruction, the process-wide
// image list, pixels in and out, sampler settings, users and children, and
// the compressed backups that outlive a GL context.

#include "engine/renderer/ImageTexture.h"

#include <zlib.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <new>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/FrameBufferTarget.h"
#include "engine/renderer/ImageDefaults.h"
#include "engine/renderer/ImageOutline.h"
#include "engine/renderer/ImageResizer.h"
#include "engine/renderer/ImageTexels.h"
#include "engine/renderer/RendererGL.h"
#include "engine/sprites/SpriteHooks.h"
#include "engine/text/TextHooks.h"

namespace {

// Both user registries are built with this figure, the one for sprites and the one for texts.
constexpr uint32_t kUserBuckets = 256;
// The destructor walks the two letter arrays by these counts, so they must match the lengths the
// arrays are allocated with: 96 for codes 32-127 and 128 for codes 128-255.
constexpr int kLetterCount = 96;
constexpr int kExtendedLetterCount = 128;

// Doubles from 1 until the size is reached: 300 gives 512, 256 stays 256, and 0 gives 1. The
// second loop condition stops at the top bit, because one more shift would wrap to 0 and the loop
// would never end; a size above 0x80000000 therefore gets 0x80000000 back.
uint32_t PowerOfTwoAtLeast(uint32_t size)
{
    uint32_t power = 1;
    while (power < size && power < 0x80000000u) power <<= 1;
    return power;
}

// Subtracting 1 flips the lowest set bit and the bits below it, so the AND is 0 only when no
// higher bit is set: 64 & 63 is 0, while 96 & 95 leaves 64.
bool IsPowerOfTwoOrZero(int size)
{
    return (size & (size - 1)) == 0;
}

// Copies a width x height RGBA picture into the middle of a texture-sized
// array at (ox, oy) and repeats its edge pixels into the margins, so that
// linear filtering and mipmaps never pull a border colour into the picture.
// Returns whether a pixel of the picture is less than opaque.
bool PadWithEdgeReplication(const unsigned char* picture, uint32_t width, uint32_t height,
                            unsigned char* texture, uint32_t textureWidth, uint32_t textureHeight,
                            uint32_t ox, uint32_t oy)
{
    // Widened before multiplying, so the byte offsets below are worked out in size_t and not in 32
    // bits.
    const size_t rowBytes = size_t(width) * 4;
    const size_t textureRowBytes = size_t(textureWidth) * 4;
    bool transparent = false;
    for (uint32_t row = 0; row < height; ++row) {
        const unsigned char* source = picture + row * rowBytes;
        unsigned char* line = texture + (oy + row) * textureRowBytes;
        std::memcpy(line + size_t(ox) * 4, source, rowBytes);
        // One transparent pixel settles the answer, so later rows skip the scan and are only
        // copied.
        if (!transparent) {
            for (uint32_t x = 0; x < width; ++x) {
                if (source[x * 4 + 3] < 255) {
                    transparent = true;
                    break;
                }
            }
        }
        for (uint32_t x = 0; x < ox; ++x) std::memcpy(line + size_t(x) * 4, source, 4);
        // Steps back one pixel from the end of the row, which needs a width of at least 1; the
        // last row further down needs a height of at least 1 in the same way. LoadFromData sends
        // empty pictures down another branch.
        const unsigned char* last = source + rowBytes - 4;
        for (uint32_t x = ox + width; x < textureWidth; ++x) std::memcpy(line + size_t(x) * 4, last, 4);
    }
    // The top and bottom margins are filled after the loop because they copy whole texture rows,
    // whose left and right margins must already be in place. That is also how the four corners get
    // the picture's corner pixels.
    const unsigned char* firstRow = texture + size_t(oy) * textureRowBytes;
    for (uint32_t row = 0; row < oy; ++row) std::memcpy(texture + row * textureRowBytes, firstRow, textureRowBytes);
    const unsigned char* lastRow = texture + size_t(oy + height - 1) * textureRowBytes;
    for (uint32_t row = oy + height; row < textureHeight; ++row)
        std::memcpy(texture + row * textureRowBytes, lastRow, textureRowBytes);
    return transparent;
}

// Stops at the first pixel with alpha below 255; a count of 0 answers false.
bool AnyPixelTransparent(const unsigned char* rgba, size_t pixelCount)
{
    for (size_t i = 0; i < pixelCount; ++i)
        if (rgba[i * 4 + 3] < 255) return true;
    return false;
}

} // namespace

cImageTexture::cImageTexture()
    : minFilter(ImageDefaults::Current().minFilter != 0 ? 1 : 0),
      magFilter(ImageDefaults::Current().magFilter != 0 ? 1 : 0),
      serial(serialCounter++)
{
    // New images go in at the head, so a walk from listHead meets the newest first. The list holds
    // plain pointers and owns nothing; the destructor takes the image out again.
    listNext = listHead;
    if (listHead) listHead->listPrevious = this;
    listHead = this;
}

// The delegated constructor has already linked the image into the list when Load runs, so Load
// works on a complete object, and an exception from it would still run the destructor and unlink
// the image.
cImageTexture::cImageTexture(const char* path) : cImageTexture()
{
    Load(path, false);
}

cImageTexture::cImageTexture(const Utf8String& path) : cImageTexture()
{
    Load(path.GetStr(), false);
}

cImageTexture::~cImageTexture()
{
    // Set before anything else, because RemoveSpriteUser, RemoveTextUser and RemoveChild return at
    // once while it is set. The hooks and child destructors called below may call back into them
    // without changing a registry or list that is being walked.
    beingDeleted = true;
    if (id != 0) EngineCommands::imageRegistry.RemoveItem(id);

    cFrameBufferTarget::DeleteTargetsUsingImage(this);
    TextHooks::OnImageDeleted(this);

    // A root deletes the images in its child list, while a sub image only takes itself out of its
    // parent's list. Each node is unhooked and freed before its child is deleted, and the child's
    // own call to RemoveChild does nothing because beingDeleted is set.
    if (!parent) {
        while (children) {
            ChildNode* node = children;
            children = node->next;
            cImageTexture* child = node->image;
            delete node;
            // A registered child leaves the registry as DeleteImage would
            // take it out; its own destructor does that.
            delete child;
        }
    } else if (!unlisted) {
        // Without this the parent would keep a pointer to a dead image and delete it again in its
        // own destructor. Unlisted images are kept outside the child list, so they have nothing to
        // remove.
        parent->RemoveChild(this);
    }

    if (spriteUsers) {
        for (cSprite2D* sprite = spriteUsers->GetFirst(); sprite; sprite = spriteUsers->GetNext())
            SpriteHooks::ImageDeleted(sprite, this);
        delete spriteUsers;
        spriteUsers = nullptr;
    }
    if (textUsers) {
        for (cTextBlock* text = textUsers->GetFirst(); text; text = textUsers->GetNext())
            TextHooks::ImageDeleted(text, this);
        delete textUsers;
        textUsers = nullptr;
    }

    // Entries may be null, which delete accepts. The arrays own their letters, separately from the
    // child list.
    if (letters) {
        for (int i = 0; i < kLetterCount; ++i) delete letters[i];
        delete[] letters;
        letters = nullptr;
    }
    if (extendedLetters) {
        for (int i = 0; i < kExtendedLetterCount; ++i) delete extendedLetters[i];
        delete[] extendedLetters;
        extendedLetters = nullptr;
    }
    subImages.Clear();

    // A later texture given the same GL name must be bound again when asked
    // for, so no stage may keep claiming it.
    if (!parent && textureName != 0) {
        UnbindFromAllStages();
        DeleteTexture();
    }

    FreeOutline();
    alphaMask.Clear();
    compressedBackup.clear();

    // An image without a predecessor is the head, so listHead moves on to the next one.
    if (listPrevious) listPrevious->listNext = listNext;
    else listHead = listNext;
    if (listNext) listNext->listPrevious = listPrevious;
}

// The pointer is cleared too, because an image that is refilled with new pixels lives on and must
// not keep pointing at the freed outline.
void cImageTexture::FreeOutline()
{
    FreeImageOutline(outline);
    outline = nullptr;
}

// Follows the parent links however deep they go; a root returns itself.
cImageTexture* cImageTexture::GetRoot()
{
    cImageTexture* image = this;
    while (image->parent) image = image->parent;
    return image;
}

const cImageTexture* cImageTexture::GetRoot() const
{
    const cImageTexture* image = this;
    while (image->parent) image = image->parent;
    return image;
}

// ---- pixels in and out ----

void cImageTexture::LoadFromData(uint32_t width, uint32_t height, const unsigned char* pixels, int wantedFormat,
                                 bool knownOpaque)
{
    // A reload starts from fresh state, then works in a fixed order: shrink if needed, refuse what
    // is still too large, choose the texture size, work out the place within it, pad, and upload.
    // Later steps rely on the width, height and pixels left by earlier ones.
    padded = false;
    transparent = false;
    // Any value other than 2 is taken as RGBA, so a depth texture cannot come from here.
    format = wantedFormat == 2 ? 2 : 0;
    imageWidth = static_cast<int32_t>(width);
    imageHeight = static_cast<int32_t>(height);

    const ImageDefaults& defaults = ImageDefaults::Current();
    // Sampler settings made on this image earlier are replaced by the current defaults on each
    // load.
    wrapU = defaults.wrapU != 0 ? 1 : 0;
    wrapV = defaults.wrapV != 0 ? 1 : 0;
    minFilter = defaults.minFilter != 0 ? 1 : 0;
    magFilter = defaults.magFilter != 0 ? 1 : 0;
    mipmapped = format == 2 ? false : defaults.generateMipmaps;

    loadScale = 1.0f;
    const int maxSize = RendererGL::GetMaxTextureSize();
    float platformScale = EngineCommands::PlatformGetImageLoadScale();
    // A platform scale of 0 counts as no scaling.
    if (platformScale == 0.0f) platformScale = 1.0f;

    std::unique_ptr<unsigned char[]> shrunk;
    if (format == 0 && pixels && width > 0 && height > 0 &&
        ((maxSize > 0 && (width > uint32_t(maxSize) || height > uint32_t(maxSize))) || platformScale < 1.0f)) {
        // The longer side sets the scale. With a limit of 2048, a 4000x1000 picture gets 2048 /
        // 4000 = 0.512 and becomes 2048x512.
        float scale = width < height ? float(maxSize) / float(height) : float(maxSize) / float(width);
        if (maxSize <= 0) scale = 1.0f;
        // The smaller scale wins. It also covers pictures that already fit: 500x400 under a limit
        // of 2048 gives 4.096 above, but this branch is then entered only for a platform scale
        // below 1, and 0.5 makes it 250x200.
        if (platformScale < scale) scale = platformScale;
        int newWidth = EngineCommands::Round(float(width) * scale);
        int newHeight = EngineCommands::Round(scale * float(height));
        // A very thin picture can round down to nothing: 5000x1 at a scale of 0.2 has a height of
        // 0.2. ResizeImagePixels refuses a side of 0, so each side is kept at 1 or more.
        if (newWidth < 1) newWidth = 1;
        if (newHeight < 1) newHeight = 1;
        EngineCommands::ReportWarning(Utf8String().Format("Image %s is too large, resizing to %dx%d",
                                                          fileName.GetStr(), newWidth, newHeight));
        // Running out of memory is not fatal here: the picture goes on at full size, and the size
        // check further down decides whether the device can take it.
        shrunk.reset(new (std::nothrow) unsigned char[size_t(newWidth) * size_t(newHeight) * 4]);
        if (shrunk && ResizeImagePixels(pixels, int(width), int(height), shrunk.get(), newWidth, newHeight)) {
            // Taken from the rounded width and not from scale, and before width is overwritten on
            // the next line.
            loadScale = float(newWidth) / float(width);
            width = uint32_t(newWidth);
            height = uint32_t(newHeight);
            imageWidth = newWidth;
            imageHeight = newHeight;
            // From here on pixels points into shrunk, which therefore has to live until the upload
            // at the end of the method.
            pixels = shrunk.get();
        } else {
            shrunk.reset();
        }
    }

    // Only RGBA pictures are shrunk; anything still larger than the device
    // takes (an alpha picture, or a shrink that found no memory) would make
    // GL refuse the upload without a word, so it is said here and no texture
    // is made.
    if (maxSize > 0 && (width > uint32_t(maxSize) || height > uint32_t(maxSize))) {
        EngineCommands::ReportWarning(Utf8String().Format(
            "Image %s is too large, %ux%u is more than the largest texture of %dx%d", fileName.GetStr(), width,
            height, maxSize, maxSize));
        // The sizes are still recorded, so the image reports its dimensions although it has no
        // texture.
        textureWidth = width;
        textureHeight = height;
        u1 = v1 = 0.0f;
        u2 = v2 = 1.0f;
        transparent = format == 2;
        // A backup of the earlier picture would otherwise bring that picture back when textures
        // are rebuilt.
        SetCompressedBackup(nullptr, 0);
        UnbindFromAllStages();
        DeleteTexture();
        return;
    }

    // Mipmapped textures are padded even where the device accepts other sizes. A side of 0 becomes
    // 1 here, so it also counts as padded.
    if (mipmapped || !RendererGL::IsNPOTSupported()) {
        textureWidth = PowerOfTwoAtLeast(width);
        textureHeight = PowerOfTwoAtLeast(height);
        padded = textureWidth != width || textureHeight != height;
    } else {
        textureWidth = width;
        textureHeight = height;
    }

    // The picture is centred, and an odd leftover texel falls to the right or bottom. A width of
    // 300 in 512 gives ox = 106, u1 = 106 / 512 = 0.207 and u2 = 300 / 512 + u1 = 0.793.
    const uint32_t ox = (textureWidth - width) / 2;
    const uint32_t oy = (textureHeight - height) / 2;
    // Only an unpadded texture can have a side of 0; the check avoids dividing by it.
    if (textureWidth > 0 && textureHeight > 0) {
        u1 = float(ox) / float(textureWidth);
        v1 = float(oy) / float(textureHeight);
        u2 = float(width) / float(textureWidth) + u1;
        v2 = float(height) / float(textureHeight) + v1;
    } else {
        u1 = v1 = 0.0f;
        u2 = v2 = 1.0f;
    }

    std::unique_ptr<unsigned char[]> paddedPixels;
    if (padded && (!pixels || width == 0 || height == 0)) {
        // Nothing to centre (or no pixels at all): the texture is made blank
        // rather than read past the caller's smaller array.
        pixels = nullptr;
        transparent = format == 2;
    } else if (padded) {
        const size_t bytesPerPixel = format == 2 ? 1 : 4;
        paddedPixels.reset(new (std::nothrow) unsigned char[size_t(textureWidth) * textureHeight * bytesPerPixel]);
        if (paddedPixels) {
            if (format == 2) {
                // One byte a pixel: the same edge rule, byte by byte.
                for (uint32_t row = 0; row < textureHeight; ++row) {
                    // Clamps to the nearest picture row: with height 3 in a texture of 4, oy is 0
                    // and texture row 3 reads source row 2. Columns are clamped the same way
                    // below.
                    const uint32_t sourceRow = row < oy ? 0 : (row >= oy + height ? height - 1 : row - oy);
                    for (uint32_t x = 0; x < textureWidth; ++x) {
                        const uint32_t sourceX = x < ox ? 0 : (x >= ox + width ? width - 1 : x - ox);
                        paddedPixels[size_t(row) * textureWidth + x] = pixels[size_t(sourceRow) * width + sourceX];
                    }
                }
                transparent = true;
            } else {
                transparent = PadWithEdgeReplication(pixels, width, height, paddedPixels.get(), textureWidth,
                                                     textureHeight, ox, oy);
            }
        }
        // Without the padded array there is nothing of texture size to send.
        pixels = paddedPixels.get();
    } else if (format == 2) {
        // Alpha pictures count as transparent without a look at their bytes.
        transparent = true;
    } else if (pixels && !knownOpaque) {
        // The scan touches each pixel of an opaque picture, which is what knownOpaque saves;
        // transparent then stays false as set at the top.
        transparent = AnyPixelTransparent(pixels, size_t(width) * height);
    }

    // Dropping the old backup also lets PreserveAllTextures read the new pixels later, since it
    // passes over images that still have one.
    SetCompressedBackup(nullptr, 0);
    UploadPixels(textureWidth, textureHeight, pixels);
}

int cImageTexture::GetRawData(unsigned char** pixels)
{
    // Reads back the whole root texture and then cuts out this image's rectangle, so a small sub
    // image costs as much to read as its full atlas.
    if (!pixels) return 0;
    *pixels = nullptr;
    std::vector<unsigned char> whole;
    if (ReadTexturePixels(&whole) <= 0) return 0;
    const cImageTexture* root = GetRoot();
    const size_t bytesPerPixel = root->format == 2 ? 1 : 4;
    if (imageWidth <= 0 || imageHeight <= 0) return 0;

    const size_t size = size_t(imageWidth) * size_t(imageHeight) * bytesPerPixel;
    // The byte count is returned as an int, so a larger one is refused: 16384x32768 RGBA pixels
    // come to 2^31 bytes, one more than fits.
    if (size > size_t(INT32_MAX)) return 0;
    unsigned char* out = new (std::nothrow) unsigned char[size];
    if (!out) return 0;
    // A picture of exactly the texture's size has no margins or neighbours, so one copy does.
    if (root->textureWidth == uint32_t(imageWidth) && root->textureHeight == uint32_t(imageHeight)) {
        std::memcpy(out, whole.data(), size);
    } else {
        const int64_t left = TexelOf(root->textureWidth, u1);
        const int64_t top = TexelOf(root->textureHeight, v1);
        const size_t rowBytes = size_t(imageWidth) * bytesPerPixel;
        const size_t textureRowBytes = size_t(root->textureWidth) * bytesPerPixel;
        for (int32_t row = 0; row < imageHeight; ++row) {
            const int64_t sourceRow = top + row;
            // A rectangle that reaches past the texture reads transparent black
            // there rather than memory past the read-back.
            if (sourceRow < 0 || sourceRow >= int64_t(root->textureHeight) || left < 0 ||
                left + imageWidth > int64_t(root->textureWidth)) {
                std::memset(out + size_t(row) * rowBytes, 0, rowBytes);
                if (sourceRow >= 0 && sourceRow < int64_t(root->textureHeight)) {
                    // Copies only the columns that lie inside the texture; the rest keep the zeros
                    // written above. With left = -2, pixels 0 and 1 stay zero and pixel 2 reads
                    // texture column 0.
                    for (int32_t x = 0; x < imageWidth; ++x) {
                        const int64_t sourceX = left + x;
                        if (sourceX < 0 || sourceX >= int64_t(root->textureWidth)) continue;
                        std::memcpy(out + size_t(row) * rowBytes + size_t(x) * bytesPerPixel,
                                    whole.data() + size_t(sourceRow) * textureRowBytes +
                                        size_t(sourceX) * bytesPerPixel,
                                    bytesPerPixel);
                    }
                }
                continue;
            }
            std::memcpy(out + size_t(row) * rowBytes,
                        whole.data() + size_t(sourceRow) * textureRowBytes + size_t(left) * bytesPerPixel, rowBytes);
        }
    }
    *pixels = out;
    return int(size);
}

// ---- sampler settings ----

namespace {

constexpr const char* kNotPowerOfTwoForRepeat =
    "Cannot set image wrap mode to repeat on an image that is not a power of two in size";
constexpr const char* kAtlasWrapMessage = "Cannot set UV repeat/clamp mode on a texture derived from an atlas texture.";

} // namespace

// Sampler state lives on the texture: a sub image has none of its own, and
// an image without texture has nothing to change.
bool cImageTexture::AcceptsSamplerChange(const char* subImageMessage) const
{
    // Only a sub image causes an error message; a root without a texture is turned down silently.
    if (parent) {
        EngineCommands::ReportErrorText(subImageMessage);
        return false;
    }
    return textureName != 0;
}

void cImageTexture::SetMinFilter(int mode)
{
    if (!AcceptsSamplerChange("Cannot set min filter on a texture derived from an atlas texture.")) return;
    // Any non-zero mode is stored as 1. The field changes only once the request is accepted, so a
    // refused call leaves the stored setting as it was.
    minFilter = mode != 0 ? 1 : 0;
    ApplyMinFilter(minFilter != 0);
}

void cImageTexture::SetMagFilter(int mode)
{
    if (!AcceptsSamplerChange("Cannot set mag filter on a texture derived from an atlas texture.")) return;
    magFilter = mode != 0 ? 1 : 0;
    ApplyMagFilter(magFilter != 0);
}

void cImageTexture::SetWrapU(int mode)
{
    if (!AcceptsSamplerChange(kAtlasWrapMessage)) return;
    // The picture's side is tested, not the texture's: a picture 100 wide padded to 128 is
    // refused, because repeating would run through the margins. Clamping needs no such test.
    if (mode != 0 && !IsPowerOfTwoOrZero(imageWidth)) {
        EngineCommands::ReportErrorText(kNotPowerOfTwoForRepeat);
        return;
    }
    wrapU = mode != 0 ? 1 : 0;
    ApplyWrapU(wrapU != 0);
}

void cImageTexture::SetWrapV(int mode)
{
    if (!AcceptsSamplerChange(kAtlasWrapMessage)) return;
    // Each axis tests only its own side, so a 128x100 image may repeat in U but not in V.
    if (mode != 0 && !IsPowerOfTwoOrZero(imageHeight)) {
        EngineCommands::ReportErrorText(kNotPowerOfTwoForRepeat);
        return;
    }
    wrapV = mode != 0 ? 1 : 0;
    ApplyWrapV(wrapV != 0);
}

// ---- users and children ----

void cImageTexture::AddSpriteUser(cSprite2D* sprite, uint32_t uniqueIndex)
{
    // The registry is made for the first user only. An index that is already present is left
    // alone, so adding the same sprite twice counts once.
    if (!sprite) return;
    if (!spriteUsers) spriteUsers = new IdRegistry<cSprite2D>(kUserBuckets);
    if (!spriteUsers->GetItem(uniqueIndex)) spriteUsers->AddItem(sprite, uniqueIndex);
}

void cImageTexture::RemoveSpriteUser(uint32_t uniqueIndex)
{
    // While the image is being destroyed, the destructor is walking this registry and deletes it
    // afterwards, so there is nothing to remove here.
    if (beingDeleted || !spriteUsers) return;
    spriteUsers->RemoveItem(uniqueIndex);
}

void cImageTexture::AddTextUser(cTextBlock* text, uint32_t creationNumber)
{
    if (!text) return;
    if (!textUsers) textUsers = new IdRegistry<cTextBlock>(kUserBuckets);
    if (!textUsers->GetItem(creationNumber)) textUsers->AddItem(text, creationNumber);
}

void cImageTexture::RemoveTextUser(uint32_t creationNumber)
{
    if (beingDeleted || !textUsers) return;
    textUsers->RemoveItem(creationNumber);
}

bool cImageTexture::HasUsers() const
{
    // A registry stays allocated after its last user leaves, so the count has to be checked as
    // well as the pointer.
    return (spriteUsers && spriteUsers->GetCount() > 0) || (textUsers && textUsers->GetCount() > 0);
}

void cImageTexture::AddChild(cImageTexture* child)
{
    // Being in this list means being deleted along with the root. The child's parent field is not
    // set here, and a repeated child is not filtered out.
    if (!child) return;
    children = new ChildNode{child, children};
}

void cImageTexture::RemoveChild(cImageTexture* child)
{
    if (beingDeleted) return;
    // Every node holding the child goes: one left behind would make this
    // image delete the child a second time when it is destroyed.
    for (ChildNode** link = &children; *link;) {
        // link is the address of the pointer that leads to the current node, so removing the head
        // and removing a later node are the same assignment. After a removal *link already names
        // the following node, so link moves on only when nothing was removed.
        if ((*link)->image == child) {
            ChildNode* node = *link;
            *link = node->next;
            delete node;
        } else {
            link = &(*link)->next;
        }
    }
}

// ---- backups and context loss ----

void cImageTexture::SetCompressedBackup(const unsigned char* pixels, uint32_t size)
{
    // clear keeps the capacity, so shrink_to_fit asks for the memory back; these buffers can be
    // large.
    compressedBackup.clear();
    compressedBackup.shrink_to_fit();
    if (!pixels || size == 0) return;
    // compressBound gives the worst-case length, so the buffer is large enough for whatever
    // compress2 writes. compress2 then replaces packedSize with the real length, and the buffer is
    // cut to that below.
    uLongf packedSize = compressBound(size);
    try {
        compressedBackup.resize(packedSize);
    } catch (const std::bad_alloc&) {
        // A failure here or in compress2 leaves no backup at all rather than a partial one, so
        // HasCompressedBackup tells the truth and the texture comes back blank.
        compressedBackup.clear();
        return;
    }
    if (compress2(compressedBackup.data(), &packedSize, pixels, size, 2) != Z_OK) {
        compressedBackup.clear();
        compressedBackup.shrink_to_fit();
        return;
    }
    compressedBackup.resize(packedSize);
    compressedBackup.shrink_to_fit();
}

void cImageTexture::PreserveAllTextures()
{
    for (cImageTexture* image = listHead; image; image = image->listNext) {
        // Sub images have no texture of their own; their pixels are saved with the root's.
        if (image->parent || image->HasCompressedBackup()) continue;
        std::vector<unsigned char> pixels;
        const int size = image->ReadTexturePixels(&pixels);
        if (size > 0) image->SetCompressedBackup(pixels.data(), uint32_t(size));
    }
}

void cImageTexture::RecreateAllTextures()
{
    // The old names belong to the lost context: forget them without asking
    // the new one to delete names it never made.
    for (cImageTexture* image = listHead; image; image = image->listNext) image->textureName = 0;
    RendererGL::BindTexture(0, 0);
    // A separate pass, run once no image holds an old name. The zeroed names make each root create
    // its texture anew, and a name the new context hands out cannot be confused with a stale one
    // that happens to be equal.
    for (cImageTexture* image = listHead; image; image = image->listNext) image->UploadTexture();
}
