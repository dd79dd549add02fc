/*
 * Decodes the first image of a GIF held in memory into an RGBA array the size of the GIF's screen.
 * DecodeGIFBytes opens the data through a read callback, then walks the records in file order.
 * Extensions met on the way update the transparent index, which must be known before the image
 * that follows is drawn. The first image descriptor ends the walk, so later frames are not read.
 * The output is handed over only on success.
 */
#include <gif_lib.h>

#include <cstring>
#include <memory>
#include <new>

#include "engine/renderer/ImageDecoder.h"
#include "engine/renderer/ImageReport.h"

namespace {

constexpr int kGraphicControlExtension = 249;
// Lies outside the 0-255 range of a pixel index, so it matches no pixel.
constexpr int kNoTransparentIndex = -1;

// A view of the caller's bytes, which it does not own. position never passes size, and the
// subtraction in GifReadBytes relies on that.
struct GifSource {
    const unsigned char* data;
    size_t size;
    size_t position;
};

int GifReadBytes(GifFileType* gif, GifByteType* out, int count)
{
    auto* source = static_cast<GifSource*>(gif->UserData);
    if (count <= 0)
        return 0;
    size_t n = static_cast<size_t>(count);
    // Near the end of the data the read is cut short, and the smaller count returned is how giflib
    // learns that the bytes ran out.
    if (n > source->size - source->position)
        n = source->size - source->position;
    std::memcpy(out, source->data + source->position, n);
    source->position += n;
    return static_cast<int>(n);
}

struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// Separates the failures for the caller: Unparsable is reported with a warning, LibraryFailure
// returns false silently.
enum class GifResult { Image, LibraryFailure, Unparsable };

// A graphic control extension sets or clears the transparent index; the
// other blocks of any extension are skipped.
bool ReadExtension(GifFileType* gif, int& transparentIndex)
{
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
        return false;
    // block[0] is the block's byte count: the packed byte is block[1], the
    // transparent colour block[4].
    if (code == kGraphicControlExtension && block && block[0] >= 4)
        transparentIndex = (block[1] & 1) ? block[4] : kNoTransparentIndex;
    // The remaining blocks must be read to the end, where giflib sets block to null, or the next
    // record type would be read from the middle of this extension.
    while (block) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
            return false;
    }
    return true;
}

// Reads the first image's rows onto the screen-sized RGBA array. Indices
// outside the colour map are left transparent, like the transparent index.
GifResult ReadImage(GifFileType* gif, int transparentIndex, unsigned char* screen,
                    const ImageLimits& limits)
{
    if (DGifGetImageDesc(gif) == GIF_ERROR)
        return GifResult::LibraryFailure;
    const GifImageDesc& desc = gif->Image;
    // The image's own colour map takes precedence over the one shared by the whole file.
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!map || !map->Colors || map->ColorCount <= 0)
        return GifResult::Unparsable;
    if (desc.Width < 0 || desc.Height < 0 || desc.Left < 0 || desc.Top < 0)
        return GifResult::Unparsable;
    // An empty image counts as success and leaves the screen fully transparent.
    if (desc.Width == 0 || desc.Height == 0)
        return GifResult::Image;
    if (!limits.Allows(uint32_t(desc.Width), uint32_t(desc.Height)))
        return GifResult::Unparsable;

    std::unique_ptr<GifPixelType[]> line(new (std::nothrow) GifPixelType[size_t(desc.Width)]);
    if (!line)
        return GifResult::LibraryFailure;

    const size_t screenWidth = size_t(gif->SWidth);
    const size_t screenHeight = size_t(gif->SHeight);
    auto putRow = [&](int row) {
        const size_t y = size_t(desc.Top) + size_t(row);
        // Parts of the image beyond the screen are dropped here, but their rows are still read,
        // since the compressed data has to be taken in order.
        if (y >= screenHeight)
            return;
        for (int x = 0; x < desc.Width; ++x) {
            const size_t sx = size_t(desc.Left) + size_t(x);
            if (sx >= screenWidth)
                break;
            const int index = line[size_t(x)];
            if (index == transparentIndex || index >= map->ColorCount)
                continue;
            const GifColorType& colour = map->Colors[index];
            unsigned char* pixel = screen + (y * screenWidth + sx) * 4;
            pixel[0] = colour.Red;
            pixel[1] = colour.Green;
            pixel[2] = colour.Blue;
            pixel[3] = 255;
        }
    };

    // Interlaced rows arrive in four passes. For 10 rows the order is 0, 8, then 4, then 2, 6,
    // then 1, 3, 5, 7, 9, and putRow puts each at its real place.
    if (desc.Interlace) {
        static const int kStart[4] = {0, 4, 2, 1};
        static const int kStep[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass) {
            for (int row = kStart[pass]; row < desc.Height; row += kStep[pass]) {
                if (DGifGetLine(gif, line.get(), desc.Width) == GIF_ERROR)
                    return GifResult::LibraryFailure;
                putRow(row);
            }
        }
    } else {
        for (int row = 0; row < desc.Height; ++row) {
            if (DGifGetLine(gif, line.get(), desc.Width) == GIF_ERROR)
                return GifResult::LibraryFailure;
            putRow(row);
        }
    }
    return GifResult::Image;
}

}  // namespace

bool DecodeGIFBytes(const unsigned char* data, size_t size, DecodedImage& out,
                    const ImageLimits& limits)
{
    out.Clear();
    // giflib refuses to open what does not start with a GIF header (an
    // empty file, a text file under a .gif name): nothing can be parsed.
    GifSource source{data, data ? size : 0, 0};
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(source.size > 0 ? DGifOpen(&source, GifReadBytes, &error)
                                                                 : nullptr);
    if (!gif) {
        ImageWarning("Failed to load gif image");
        return false;
    }

    if (gif->SWidth <= 0 || gif->SHeight <= 0 ||
        !limits.Allows(uint32_t(gif->SWidth), uint32_t(gif->SHeight))) {
        ImageWarning("Failed to parse gif image");
        return false;
    }
    const uint32_t width = uint32_t(gif->SWidth);
    const uint32_t height = uint32_t(gif->SHeight);
    // The trailing parentheses zero the array, so pixels the image does not cover stay transparent
    // black.
    std::unique_ptr<unsigned char[]> screen(new (std::nothrow) unsigned char[size_t(width) * height * 4]());
    if (!screen)
        return false;

    int transparentIndex = kNoTransparentIndex;
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR)
            return false;
        if (record == EXTENSION_RECORD_TYPE) {
            if (!ReadExtension(gif.get(), transparentIndex))
                return false;
        } else if (record == IMAGE_DESC_RECORD_TYPE) {
            switch (ReadImage(gif.get(), transparentIndex, screen.get(), limits)) {
            case GifResult::Image:
                out.width = width;
                out.height = height;
                out.hasAlpha = 1;
                out.pixels = std::move(screen);
                return true;
            case GifResult::LibraryFailure:
                return false;
            case GifResult::Unparsable:
                ImageWarning("Failed to parse gif image");
                return false;
            }
        } else if (record == TERMINATE_RECORD_TYPE) {
            // Leaves the loop: the file ended without an image, which is reported as a parse
            // failure.
            break;
        }
    }
    ImageWarning("Failed to parse gif image");
    return false;
}
