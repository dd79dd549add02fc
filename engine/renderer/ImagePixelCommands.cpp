// The image commands that make images from colours, render targets, other
// images, the screen and QR codes, and those that edit pixels. They check
// their arguments, report through the one error function and leave the
// work to the image object. An image is registered only when it was made.

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/base/IdRegistry.h"
#include "engine/base/ReturnedText.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageCommandIds.h"
#include "engine/renderer/ImageFreeId.h"
#include "engine/renderer/ImageTexture.h"

namespace {

using E = EngineCommands;

// Gives null when no image has the ID. The commands that make an image need null for the new ID,
// while those that read or edit one need a pointer, which they only borrow and must not delete.
cImageTexture* FindImage(uint32_t id)
{
    return E::imageRegistry.GetItem(id);
}

// Messages print most IDs as signed numbers; the "into image id" and the
// colour and render image texts print them unsigned.
int Signed(uint32_t id)
{
    // An ID above 2147483647 turns negative: 4294967295 prints as -1.
    return static_cast<int>(id);
}

// Reporting can come back to the caller, so each caller has to return by itself right after it.
void Fail(const Utf8String& message)
{
    E::ReportError(message);
}

// The free-ID forms hand back the ID only when the given-ID form left an
// image under it.
uint32_t IfRegistered(uint32_t id)
{
    // The given-ID commands return nothing, so looking the ID up again is how a refusal or a
    // failed creation becomes 0 for the caller.
    return FindImage(id) ? id : 0;
}

} // namespace

// Both ID checks come before the image object is made, so a refused call leaves the registry and
// the image already under the ID as they were.
void EngineCommands::CreateColorImage(uint32_t imageID, int red, int green, int blue, int alpha)
{
    if (imageID == 0) {
        Fail("Failed to create color image - image ID must be greater than 0");
        return;
    }
    if (FindImage(imageID)) {
        Fail(Utf8String().Format("Failed to create color image %u - image already exists", imageID));
        return;
    }
    auto image = std::make_unique<cImageTexture>();
    image->CreateColor(red, green, blue, alpha);
    // Ownership passes on here; the local pointer is empty afterwards and must not be used.
    ImageCommandIds::Register(std::move(image), imageID);
}

uint32_t EngineCommands::CreateColorImage(int red, int green, int blue, int alpha)
{
    // A 0 is caught here rather than passed on, because the given-ID form would report it as a bad
    // ID instead of a lack of free ones.
    const uint32_t id = ImageFreeId::Next();
    if (id == 0) {
        Fail("Failed to create color image - no free image IDs found");
        return 0;
    }
    CreateColorImage(id, red, green, blue, alpha);
    return IfRegistered(id);
}

void EngineCommands::CreateRenderImage(uint32_t imageID, int width, int height, int format, int mipmap)
{
    if (imageID == 0) {
        Fail("Failed to create render image - image ID must be greater than 0");
        return;
    }
    if (FindImage(imageID)) {
        Fail(Utf8String().Format("Failed to create render image %u - image already exists", imageID));
        return;
    }
    auto image = std::make_unique<cImageTexture>();
    image->CreateBlankTexture(width, height, format, mipmap);
    // A refused size leaves no texture: such an image could never be drawn
    // into, so it is not kept.
    if (image->GetTextureID() == 0) return;
    ImageCommandIds::Register(std::move(image), imageID);
}

// A result of 0 can also mean that the size was refused: the given-ID form then registers nothing
// and the ID stays unused.
uint32_t EngineCommands::CreateRenderImage(int width, int height, int format, int mipmap)
{
    const uint32_t id = ImageFreeId::Next();
    if (id == 0) {
        Fail("Failed to create render image - no free image IDs found");
        return 0;
    }
    CreateRenderImage(id, width, height, format, mipmap);
    return IfRegistered(id);
}

// The checks build on each other: the new ID, the source image, the corner, a positive size, and
// last the far edges. The first that fails is the one reported, and the new image is made only
// after all have passed.
void EngineCommands::CopyImage(uint32_t newImageID, uint32_t sourceImageID, int x, int y, int width, int height)
{
    if (newImageID == 0) {
        Fail("Failed to copy to image - image ID must be greater than 0");
        return;
    }
    if (FindImage(newImageID)) {
        Fail(Utf8String().Format("Failed to copy to image %d - image already exists ", Signed(newImageID)));
        return;
    }
    cImageTexture* source = FindImage(sourceImageID);
    if (!source) {
        Fail(Utf8String().Format("Failed to copy from image %d - image does not exist ", Signed(sourceImageID)));
        return;
    }
    // Held in 64 bits so that the sums below are too: x 10 with width 2147483647 gives 2147483657,
    // which would overflow an int.
    const int64_t sourceWidth = source->GetWidth();
    const int64_t sourceHeight = source->GetHeight();
    // A corner exactly on the far edge passes here, yet no positive size fits there: in an image
    // 64 wide, x 64 with width 1 reaches 65 and is refused by the last check.
    if (x < 0 || x > sourceWidth || y < 0 || y > sourceHeight) {
        Fail(Utf8String().Format("Failed to copy from image %d - x,y values must be within the image bounds",
                                 Signed(sourceImageID)));
        return;
    }
    // Has to precede the edge check, which a negative size would pass: x 10 with width -5 gives
    // only 5.
    if (width <= 0 || height <= 0) {
        Fail(Utf8String().Format("Failed to copy from image %d - width,height values must be greater than 0",
                                 Signed(sourceImageID)));
        return;
    }
    // The far edge may touch the border: with a source 64 wide, x 60 and width 4 give 64 and pass,
    // width 5 gives 65 and fails.
    if (int64_t(x) + width > sourceWidth || int64_t(y) + height > sourceHeight) {
        Fail(Utf8String().Format("Failed to copy from image %d - width,height values must be within the image bounds",
                                 Signed(sourceImageID)));
        return;
    }
    auto image = std::make_unique<cImageTexture>();
    image->CopyFromImage(source, x, y, width, height);
    // A source whose pixels could not be read gives nothing to keep.
    if (image->GetTextureID() == 0) return;
    ImageCommandIds::Register(std::move(image), newImageID);
}

uint32_t EngineCommands::CopyImage(uint32_t sourceImageID, int x, int y, int width, int height)
{
    const uint32_t id = ImageFreeId::Next();
    if (id == 0) {
        Fail("Failed to copy image - no free image IDs found");
        return 0;
    }
    CopyImage(id, sourceImageID, x, y, width, height);
    return IfRegistered(id);
}

// Takes the rectangle in virtual coordinates. Width and height may be negative, which makes the
// rectangle extend left or up from x, y.
void EngineCommands::GetImage(uint32_t imageID, float x, float y, float width, float height)
{
    if (imageID == 0) {
        Fail("Failed to get image - image ID must be greater than 0");
        return;
    }
    if (cImageTexture* existing = FindImage(imageID)) {
        Fail(Utf8String().Format("Failed to get image into image id %u - image already added with %s", imageID,
                                 existing->GetPath().GetStr()));
        return;
    }
    // Lines asked for this frame belong in the picture.
    DrawDebugLines();

    auto image = std::make_unique<cImageTexture>();
    // The picture comes from no file, so the command's name is kept in place of a file name.
    image->fileName.SetStr("GetImage");
    // Virtual y runs down and pixel y up: the larger virtual y is the bottom.
    float left = x, right = x + width;
    // A negative width puts the edges in the wrong order: x 50 with width -20 gives 50 and 30,
    // swapped to 30 and 50.
    if (right < left) std::swap(left, right);
    // With y 10 and height 20, lower is 30 and upper 10; a height of -20 gives -10 and 10, which
    // are swapped.
    float lower = y + height, upper = y;
    if (lower < upper) std::swap(lower, upper);
    // The edges are converted and the size is taken from their difference, so two regions that
    // share a virtual edge also share the pixel edge, without a gap or overlap from rounding.
    const int pixelLeft = VirtualToPixelX(left);
    const int pixelRight = VirtualToPixelX(right);
    const int pixelBottom = VirtualToPixelY(lower);
    const int pixelTop = VirtualToPixelY(upper);
    // The region starts at its bottom left corner, the origin that pixel y running up calls for,
    // so the height is top minus bottom.
    image->CaptureScreenRegion(pixelLeft, pixelBottom, pixelRight - pixelLeft, pixelTop - pixelBottom);
    ImageCommandIds::Register(std::move(image), imageID);
}

uint32_t EngineCommands::GetImage(float x, float y, float width, float height)
{
    const uint32_t id = ImageFreeId::Next();
    if (id == 0) {
        Fail("Failed to get image - no free image IDs found");
        return 0;
    }
    GetImage(id, x, y, width, height);
    return IfRegistered(id);
}

// Null or empty text gives 0 without an error, before any ID is looked for. There is no given-ID
// form to go through, so this command registers the image itself.
uint32_t EngineCommands::EncodeQRCode(const char* text, int errorCorrectionLevel)
{
    if (!text || !*text) return 0;
    const uint32_t id = ImageFreeId::Next();
    if (id == 0) {
        Fail("Failed to encode QR code - no free image IDs found");
        return 0;
    }
    auto image = std::make_unique<cImageTexture>();
    // On failure the unfinished image is destroyed on return and the ID stays free.
    if (!image->EncodeQRCode(text, errorCorrectionLevel)) return 0;
    ImageCommandIds::Register(std::move(image), id);
    return id;
}

// The channels are checked before the images are looked up, so a bad channel is reported even when
// an image is missing too. Every message names the destination, also when the source is the one
// missing.
void EngineCommands::SetImageMask(uint32_t destinationImageID, uint32_t sourceImageID, int destinationChannel,
                                  int sourceChannel, int offsetX, int offsetY)
{
    const int id = Signed(destinationImageID);
    if (destinationChannel < 1 || destinationChannel > 4) {
        Fail(Utf8String().Format("Failed to set mask for image %d - destination channel must be between 1 and 4", id));
        return;
    }
    if (sourceChannel < 1 || sourceChannel > 4) {
        Fail(Utf8String().Format("Failed to set mask for image %d - source channel must be between 1 and 4", id));
        return;
    }
    cImageTexture* destination = FindImage(destinationImageID);
    if (!destination) {
        Fail(Utf8String().Format("Failed to set mask for image %d - image does not exist ", id));
        return;
    }
    cImageTexture* source = FindImage(sourceImageID);
    if (!source) {
        Fail(Utf8String().Format("Failed to set mask for image %d - source image does not exist ", id));
        return;
    }
    // Channels go on counted from 1, as the caller gave them, and only the destination is asked to
    // change.
    destination->SetMask(source, destinationChannel, sourceChannel, offsetX, offsetY);
}

void EngineCommands::SetImageTransparentColor(uint32_t imageID, int red, int green, int blue)
{
    cImageTexture* image = FindImage(imageID);
    if (!image) {
        Fail(Utf8String().Format("Failed to set image transparent color%d - image does not exist ", Signed(imageID)));
        return;
    }
    // The colour parts are handed over as given; no range is checked here.
    image->SetTransparentColor(red, green, blue);
}

// Both ways out return a string from ReturnedText, so a missing image gives its empty text after
// the error.
char* EngineCommands::DecodeQRCode(uint32_t imageID)
{
    cImageTexture* image = FindImage(imageID);
    if (!image) {
        Fail(Utf8String().Format("Failed to decode QR image %d - image does not exist ", Signed(imageID)));
        return ReturnedText::Empty();
    }
    Utf8String text;
    image->DecodeQRCode(text);
    // The decoded text is local and ends with this call, so its bytes are copied out, by their
    // stated length.
    return ReturnedText::Copy(text.GetStr(), static_cast<std::size_t>(text.ByteLength()));
}
