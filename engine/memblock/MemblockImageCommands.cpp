// Images to image memblocks and back: int32 width, int32 height, int32 bit
// depth (32), then width x height RGBA pixels, rows from the top.

#include <cstring>
#include <memory>

#include "engine/base/IdRegistry.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/memblock/ImageMemblockHeader.h"
#include "engine/memblock/MemblockReport.h"
#include "engine/memblock/MemoryBlock.h"
#include "engine/renderer/ImageCommandIds.h"
#include "engine/renderer/ImageFreeId.h"
#include "engine/renderer/ImageTexture.h"

namespace {

using MemblockReport::Fail;
using MemblockReport::Signed;

constexpr std::uint32_t kHeaderSize = ImageMemblockHeader::kSize;
constexpr std::int32_t kBitDepth = 32;

// The field address is a plain byte position, so the value is copied with memcpy and needs no int
// alignment there.
void PutInt(unsigned char* at, std::int32_t value)
{
    std::memcpy(at, &value, sizeof value);
}

// The pixels as RGBA: an alpha-only image's single bytes become black
// pixels of that alpha, as the texture samples them.
std::unique_ptr<unsigned char[]> AsRgba(const unsigned char* pixels, std::uint64_t count, bool alphaOnly)
{
    // The nothrow form gives null when memory runs out, which the caller turns into a reported
    // error. The caller has also bounded count, so count * 4 cannot overflow.
    std::unique_ptr<unsigned char[]> rgba(new (std::nothrow) unsigned char[count * 4]);
    if (!rgba)
        return rgba;
    if (!alphaOnly) {
        std::memcpy(rgba.get(), pixels, count * 4);
        return rgba;
    }
    // An alpha byte of 128 becomes the four bytes 0, 0, 0, 128, so the result is four times as
    // long as the source.
    for (std::uint64_t i = 0; i < count; ++i) {
        rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 0;
        rgba[i * 4 + 3] = pixels[i];
    }
    return rgba;
}

} // namespace

// Fetches the image's raw bytes, checks them against its dimensions, brings them to RGBA, then
// builds header and pixels in one buffer. The memblock is registered last, so a failure at any
// step leaves the ID unused.
void EngineCommands::CreateMemblockFromImage(std::uint32_t memblockID, std::uint32_t imageID)
{
    if (cMemoryBlock::Find(memblockID)) {
        Fail(Utf8String().Format("Failed to create memblock %d from image %d, memblock already exists",
                                 Signed(memblockID), Signed(imageID)));
        return;
    }
    cImageTexture* image = FindImageByID(imageID);
    if (!image) {
        Fail(Utf8String().Format("Failed to create memblock %d from image %d, image does not exist",
                                 Signed(memblockID), Signed(imageID)));
        return;
    }
    if (image->HasParent()) {
        Fail(Utf8String().Format("Failed to create memblock from image %d, atlas sub images are not supported",
                                 Signed(imageID)));
        return;
    }
    unsigned char* raw = nullptr;
    const int bytes = image->GetRawData(&raw);
    // Takes over the array GetRawData handed out, so it is freed on every return below, the
    // failing ones included.
    std::unique_ptr<unsigned char[]> pixels(raw);
    // Negative dimensions become 0 before widening, since -1 as a 64-bit unsigned value would be
    // enormous. The product is taken in 64 bits, where two positive ints cannot overflow.
    const std::uint64_t count = std::uint64_t(image->GetWidth() > 0 ? image->GetWidth() : 0) *
                                std::uint64_t(image->GetHeight() > 0 ? image->GetHeight() : 0);
    // Format 2 is handled as one byte per pixel and every other format as four.
    const bool alphaOnly = image->format == 2;
    // Counted after the expansion to RGBA: a 4x2 image takes 12 + 32 = 44 bytes, whether its raw
    // data held 32 bytes or 8.
    const std::uint64_t total = kHeaderSize + count * 4;
    // The byte count must match the dimensions exactly, 32 for a 4x2 RGBA image or 8 for an
    // alpha-only one, because AsRgba reads by pixel count and would run past a shorter array. An
    // image without area fails too, as bytes cannot be both positive and 0. The total must fit the
    // 32-bit size it is cast to below.
    if (bytes <= 0 || !pixels || std::uint64_t(bytes) != count * (alphaOnly ? 1 : 4) || total > UINT32_MAX) {
        Fail(Utf8String().Format("Failed to create memblock %d from image %d, failed to get image data",
                                 Signed(memblockID), Signed(imageID)));
        return;
    }
    std::unique_ptr<unsigned char[]> rgba = AsRgba(pixels.get(), count, alphaOnly);
    std::unique_ptr<unsigned char[]> data(new (std::nothrow) unsigned char[total]);
    if (!rgba || !data) {
        Fail(Utf8String().Format("Failed to create memblock %d from image %d, failed to get image data",
                                 Signed(memblockID), Signed(imageID)));
        return;
    }
    PutInt(data.get(), image->GetWidth());
    PutInt(data.get() + 4, image->GetHeight());
    PutInt(data.get() + 8, kBitDepth);
    std::memcpy(data.get() + kHeaderSize, rgba.get(), count * 4);
    // The finished buffer moves into the memblock, so the pixels are not copied again.
    cMemoryBlock::Register(std::make_unique<cMemoryBlock>(memblockID, std::move(data), std::uint32_t(total)));
}

std::uint32_t EngineCommands::CreateMemblockFromImage(std::uint32_t imageID)
{
    const std::uint32_t id = memblockRegistry.GetFreeID(IdRegistryBase::kMaxId);
    if (id == 0) {
        Fail("Failed to create memblock from image - No free IDs found");
        return 0;
    }
    CreateMemblockFromImage(id, imageID);
    return MemblockReport::IfMade(id);
}

// Fills the image of that ID, or makes one if there is none. The lookup and the size check come
// first, so a missing memblock or one with too few bytes leaves an existing image as it was.
void EngineCommands::CreateImageFromMemblock(std::uint32_t imageID, std::uint32_t memblockID)
{
    const cMemoryBlock* memblock = cMemoryBlock::Find(memblockID);
    if (!memblock) {
        Fail(Utf8String().Format("Failed to create image %d from memblock %d, memblock does not exist",
                                 Signed(imageID), Signed(memblockID)));
        return;
    }
    const ImageMemblockHeader header = ImageMemblockHeader::Read(memblock->GetData(), memblock->GetSize());
    // Kept apart from FitsIn, which is false both for a size that is not positive and for missing
    // pixels; the two cases take different ways below.
    const bool sized = header.HasSize();
    // The pixels the header claims must all be there before any image is
    // touched.
    if (sized && !header.FitsIn(memblock->GetSize())) {
        Fail(Utf8String().Format("Failed to create image %d from memblock %d, memblock is too small for a %dx%d "
                                 "image",
                                 Signed(imageID), Signed(memblockID), header.width, header.height));
        return;
    }

    cImageTexture* image = FindImageByID(imageID);
    if (image) {
        // Emptied for its new pixels: a sub image leaves its atlas, a root
        // gives up its texture on every stage.
        if (image->HasParent()) {
            image->BecomeRoot();
        } else if (image->textureName != 0) {
            image->UnbindFromAllStages();
            image->DeleteTexture();
        }
        image->FreeOutline();
    } else {
        // The raw pointer is taken before ownership moves to Register, as the image is still
        // filled below.
        auto made = std::make_unique<cImageTexture>();
        image = made.get();
        ImageCommandIds::Register(std::move(made), imageID);
    }
    // Comes after the image was emptied or registered, so a width or height of 0 or less reports
    // an error and still leaves an image under the ID, without new pixels.
    if (!sized) {
        Fail("Failed to create image from memblock, width and height must be greater than 0");
        return;
    }
    // HasSize held, so both casts are from positive values, and FitsIn held, so the pixels from
    // byte 12 on lie inside the memblock.
    image->LoadFromData(std::uint32_t(header.width), std::uint32_t(header.height), memblock->GetData() + kHeaderSize,
                        0);
}

std::uint32_t EngineCommands::CreateImageFromMemblock(std::uint32_t memblockID)
{
    const std::uint32_t id = ImageFreeId::Next();
    if (id == 0) {
        Fail("Failed to create image from memblock - No free IDs found");
        return 0;
    }
    CreateImageFromMemblock(id, memblockID);
    // Tells whether an image now stands under the ID: 0 for a missing or too small memblock, but
    // the ID itself when the header's width or height was not positive, since that path registers
    // the image before it fails.
    return FindImageByID(id) ? id : 0;
}
