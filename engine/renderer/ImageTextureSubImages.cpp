// Sub images (rectangles of a parent's texture), the letter grids of bitmap
// fonts, and the alpha mask and outline that turn an image's opaque pixels
// into a physics shape.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageOutline.h"
#include "engine/renderer/ImageTexture.h"

namespace {

constexpr int kLetterCount = 96;           // codes 32-127
constexpr int kExtendedLetterCount = 128;  // codes 128-255

// A rectangle size in pixels as a whole number; what cannot be a size (below
// zero, not a number) is none.
uint32_t WholeSize(float size)
{
    if (!(size > 0.0f)) return 0;
    if (size >= float(INT32_MAX)) return uint32_t(INT32_MAX);
    return uint32_t(size);
}

bool IsAncestorOrSelf(const cImageTexture* candidate, const cImageTexture* image)
{
    for (const cImageTexture* walk = image; walk; walk = walk->parent)
        if (walk == candidate) return true;
    return false;
}

bool IsListedUnder(const cImageTexture* parent, const cImageTexture* child)
{
    for (const cImageTexture::ChildNode* node = parent->FirstChild(); node; node = node->next)
        if (node->image == child) return true;
    return false;
}

// An image about to borrow a rectangle of newParent: it leaves an earlier
// parent's child list (which would otherwise destroy it later), and a
// texture of its own, which nothing would delete once it has a parent, goes.
void PrepareForNewParent(cImageTexture& image, cImageTexture* newParent)
{
    if (image.parent && image.parent != newParent) image.parent->RemoveChild(&image);
    if (!image.parent && image.textureName != 0) {
        image.UnbindFromAllStages();
        image.DeleteTexture();
    }
    if (!image.parent) {
        image.SetCompressedBackup(nullptr, 0);
        image.alphaMask.Clear();
    }
}

// The pixel rectangle (measured from the parent's corner) as texture
// coordinates of the root texture, the parent link and the sizes.
void PlaceInParent(cImageTexture& image, cImageTexture* parent, float x, float y, float width, float height)
{
    const float totalWidth = float(parent->GetTotalWidth());
    const float totalHeight = float(parent->GetTotalHeight());
    image.u1 = x / totalWidth + parent->u1;
    image.v1 = y / totalHeight + parent->v1;
    image.u2 = (x + width) / totalWidth + parent->u1;
    image.v2 = (y + height) / totalHeight + parent->v1;
    image.parent = parent;
    const uint32_t wholeWidth = WholeSize(width);
    const uint32_t wholeHeight = WholeSize(height);
    image.textureWidth = wholeWidth;
    image.textureHeight = wholeHeight;
    image.imageWidth = int32_t(wholeWidth);
    image.imageHeight = int32_t(wholeHeight);
}

float ClampTo(float value, float low, float high)
{
    if (!(value >= low)) return low;  // also a value that is not a number
    if (value > high) return high;
    return value;
}

} // namespace

// ---- sub images ----

bool cImageTexture::LoadSubImage(cImageTexture* parentImage, const char* name, bool quiet)
{
    if (!parentImage) return false;
    if (parentImage->parent) {
        if (!quiet)
            EngineCommands::ReportError(
                Utf8String("Error loading sub image - Cannot load sub images from other sub images "));
        return false;
    }
    const SubImageEntry* entry = parentImage->subImages.Find(name);
    if (!entry) {
        if (!quiet) {
            Utf8String message("Error loading sub image - Parent image does not contain sub image ");
            message.Append(name ? name : "");
            EngineCommands::ReportError(message);
        }
        return false;
    }
    // An image cannot be its own parent; the tree would have no root.
    if (parentImage == this) return false;

    PrepareForNewParent(*this, parentImage);
    PlaceInParent(*this, parentImage, entry->x, entry->y, entry->width, entry->height);
    fileName.SetStr(entry->name);
    if (!unlisted && !IsListedUnder(parentImage, this)) parentImage->AddChild(this);
    return true;
}

void cImageTexture::MakeSubImage(cImageTexture* parentImage, int x, int y, int width, int height)
{
    if (!parentImage || IsAncestorOrSelf(this, parentImage)) return;
    PrepareForNewParent(*this, parentImage);
    PlaceInParent(*this, parentImage, float(x), float(y), float(width), float(height));
}

void cImageTexture::SetSubImageUV(cImageTexture* parentImage, int width, int height, float newU1, float newV1,
                                  float newU2, float newV2)
{
    if (!parentImage || IsAncestorOrSelf(this, parentImage)) return;
    PrepareForNewParent(*this, parentImage);
    parent = parentImage;
    u1 = newU1;
    v1 = newV1;
    u2 = newU2;
    v2 = newV2;
    const uint32_t wholeWidth = width > 0 ? uint32_t(width) : 0;
    const uint32_t wholeHeight = height > 0 ? uint32_t(height) : 0;
    textureWidth = wholeWidth;
    textureHeight = wholeHeight;
    imageWidth = int32_t(wholeWidth);
    imageHeight = int32_t(wholeHeight);
}

// ---- letter grids ----

namespace {

// The letters of a font image. With a sub-image list each letter is the
// entry named by its character code in decimal ("65" for A), null when the
// list lacks it; without one the picture is cut into equal cells, 16 a row.
cImageTexture** BuildLetters(cImageTexture& font, int count, int firstCode, int rows, const char* gridName)
{
    auto** letters = new cImageTexture*[count]();
    if (font.HasSubImageList()) {
        for (int i = 0; i < count; ++i) {
            auto* letter = new cImageTexture();
            letter->SetUnlisted(true);
            if (letter->LoadSubImage(&font, std::to_string(i + firstCode).c_str(), true)) {
                letters[i] = letter;
            } else {
                delete letter;
            }
        }
        return letters;
    }

    const int cellWidth = font.GetWidth() / 16;
    const int cellHeight = font.GetHeight() / rows;
    for (int i = 0; i < count; ++i) {
        auto* letter = new cImageTexture();
        letter->SetUnlisted(true);
        letter->MakeSubImage(&font, (i % 16) * cellWidth, (i / 16) * cellHeight, cellWidth, cellHeight);
        letter->fileName.SetStr(gridName);
        letters[i] = letter;
    }
    return letters;
}

} // namespace

cImageTexture** cImageTexture::GetFontLetters()
{
    if (!letters) letters = BuildLetters(*this, kLetterCount, 32, 6, "Fixed Width Letter");
    return letters;
}

cImageTexture** cImageTexture::GetExtendedFontLetters()
{
    if (!extendedLetters)
        extendedLetters = BuildLetters(*this, kExtendedLetterCount, 128, 8, "Fixed Width LetterExt");
    return extendedLetters;
}

// ---- alpha mask ----

void cImageTexture::BuildAlphaMask()
{
    cImageTexture* root = GetRoot();
    if (root->alphaMask.IsBuilt()) return;

    unsigned char* raw = nullptr;
    const int size = root->GetRawData(&raw);
    std::unique_ptr<unsigned char[]> pixels(raw);
    if (!pixels || root->imageWidth <= 0 || root->imageHeight <= 0) return;

    // An alpha-only picture reads back one byte a pixel, and that byte is
    // the alpha the mask is made of.
    const size_t pixelCount = size_t(root->imageWidth) * size_t(root->imageHeight);
    const uint32_t bytesPerPixel = root->format == 2 ? 1 : 4;
    if (size_t(size) != pixelCount * bytesPerPixel) return;

    const bool anyTransparent =
        root->alphaMask.Build(pixels.get(), uint32_t(root->imageWidth), uint32_t(root->imageHeight), bytesPerPixel);
    root->transparent = anyTransparent || root->format == 2;
}

int cImageTexture::GetAlphaMaskBit(int x, int y)
{
    // Into the root's picture: each step up the chain adds the child's
    // offset within its parent, in whole pixels of the root texture.
    int64_t rootX = x;
    int64_t rootY = y;
    const cImageTexture* image = this;
    for (; image->parent; image = image->parent) {
        const cImageTexture* up = image->parent;
        rootX += EngineCommands::Round((image->u1 - up->u1) * float(up->GetTotalWidth()));
        rootY += EngineCommands::Round((image->v1 - up->v1) * float(up->GetTotalHeight()));
    }
    if (!image->alphaMask.IsBuilt()) return 255;
    // Outside the picture counts as transparent.
    return image->alphaMask.Bit(rootX, rootY);
}

// ---- outline ----

ImageOutlinePoint* cImageTexture::GetShapeOutline(float left, float top, float right, float bottom)
{
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    left = ClampTo(left, u1, u2);
    right = ClampTo(right, u1, u2);
    top = ClampTo(top, v1, v2);
    bottom = ClampTo(bottom, v1, v2);

    const int maxPoints = EngineCommands::maxPolygonPoints;
    if (outline && outlineU1 == left && outlineV1 == top && outlineU2 == right && outlineV2 == bottom &&
        outlineMaxPoints == maxPoints)
        return outline;

    FreeOutline();
    outlineU1 = left;
    outlineV1 = top;
    outlineU2 = right;
    outlineV2 = bottom;
    outlineMaxPoints = maxPoints;

    const float totalWidth = float(GetTotalWidth());
    const float totalHeight = float(GetTotalHeight());
    const int x1 = EngineCommands::Round((left - u1) * totalWidth);
    const int y1 = EngineCommands::Round((top - v1) * totalHeight);
    const int x2 = EngineCommands::Round((right - u1) * totalWidth);
    const int y2 = EngineCommands::Round((bottom - v1) * totalHeight);
    const int width = x2 - x1;
    const int height = y2 - y1;
    if (width <= 0 || height <= 0) return nullptr;

    BuildAlphaMask();
    std::vector<unsigned char> grid(size_t(width) * size_t(height));
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            grid[size_t(row) * size_t(width) + size_t(column)] = GetAlphaMaskBit(x1 + column, y1 + row) != 0 ? 1 : 0;

    outline = BuildImageOutline(width, height, grid.data());
    return outline;
}
