// GIF seeds: one frame with the global colour map, transparency through a
// graphics control block, interlaced rows, several frames with local maps
// and offsets, comment and loop extensions, and a cut file.

#include <gif_lib.h>

#include <stdexcept>
#include <string>

#include "SeedSet.h"

namespace {

// Callers fill this by position (left, top, width, height, interlaced, localMap,
// transparentIndex), so moving a field silently changes the seeds. Keep width at 256 or less, the
// length of the line buffer in Encode.
struct Frame {
    int left = 0, top = 0, width = 12, height = 8;
    bool interlaced = false;
    bool localMap = false;
    int transparentIndex = -1;  // -1: no graphics control block
};

// giflib calls this for each piece of output. UserData is the Bytes that Encode handed to
// EGifOpen, and returning the full length tells giflib the write succeeded.
int WriteBytes(GifFileType* gif, const GifByteType* data, int length)
{
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

// Builds 1 << bits colours, since GIF maps hold a power of two. Only red depends on shift: entry 1
// with shift 50 is (87, 91, 242). The caller owns the map and must free it.
ColorMapObject* Palette(int bits, int shift)
{
    const int count = 1 << bits;
    ColorMapObject* map = GifMakeMapObject(count, nullptr);
    if (!map)
        throw std::runtime_error("giflib map");
    for (int i = 0; i < count; ++i)
        map->Colors[i] = GifColorType{GifByteType((i * 37 + shift) & 255), GifByteType((i * 91) & 255),
                                      GifByteType((255 - i * 13) & 255)};
    return map;
}

void Check(int result)
{
    if (result == GIF_ERROR)
        throw std::runtime_error("giflib write");
}

// Writes in the order the format needs: screen and global map, the optional extensions, then each
// frame's control block, descriptor and rows.
Bytes Encode(int screenWidth, int screenHeight, const std::initializer_list<Frame>& frames, bool extras)
{
    Bytes out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, WriteBytes, &error);
    if (!gif)
        throw std::runtime_error("giflib open");
    // Must come before the screen descriptor, because that call writes the version header, and
    // extension blocks belong to the newer version.
    EGifSetGifVersion(gif, true);
    ColorMapObject* global = Palette(3, 0);
    Check(EGifPutScreenDesc(gif, screenWidth, screenHeight, 8, 0, global));
    // giflib keeps its own copy of the map, so ours can be freed at once.
    GifFreeMapObject(global);
    if (extras) {
        const char comment[] = "seed";
        Check(EGifPutComment(gif, comment));
        const GifByteType app[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
        const GifByteType loop[] = {1, 0, 0};
        // The identifier and its data are two sub-blocks of one extension, so leader, blocks and
        // trailer must stay in this order.
        Check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE));
        Check(EGifPutExtensionBlock(gif, sizeof app, app));
        Check(EGifPutExtensionBlock(gif, sizeof loop, loop));
        Check(EGifPutExtensionTrailer(gif));
    }
    int shift = 0;
    for (const Frame& frame : frames) {
        // A graphics control block applies to the image that follows it, so it has to precede the
        // descriptor.
        if (frame.transparentIndex >= 0) {
            GraphicsControlBlock gcb{};
            gcb.DisposalMode = DISPOSE_BACKGROUND;
            gcb.DelayTime = 5;
            gcb.TransparentColor = frame.transparentIndex;
            GifByteType block[4];
            EGifGCBToExtension(&gcb, block);
            Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, block));
        }
        // The shift grows only for frames with a local map: the first gets 50, the second 100, so
        // their reds differ.
        ColorMapObject* local = frame.localMap ? Palette(2, shift += 50) : nullptr;
        Check(EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, frame.interlaced, local));
        if (local)
            GifFreeMapObject(local);
        // Must match the map sizes above (2 bits give 4, 3 bits give 8) to keep every index inside
        // the map. At x=6, y=2 the sum is 12: index 0 of 4, or 4 of 8.
        const int colours = frame.localMap ? 4 : 8;
        for (int y = 0; y < frame.height; ++y) {
            GifPixelType line[256];
            for (int x = 0; x < frame.width; ++x)
                line[x] = GifPixelType((x + y * 3) % colours);
            Check(EGifPutLine(gif, line, frame.width));
        }
    }
    // Closing writes the trailer, so the output is complete only after this call.
    if (EGifCloseFile(gif, &error) == GIF_ERROR)
        throw std::runtime_error("giflib close");
    return out;
}

} // namespace

void WriteGifSeeds(const std::filesystem::path& root)
{
    SeedSet seeds(root, "gif");
    seeds.Add("plain.gif", Encode(12, 8, {Frame{}}, false));
    seeds.Add("transparent.gif", Encode(12, 8, {Frame{0, 0, 12, 8, false, false, 2}}, false));
    seeds.Add("interlaced.gif", Encode(10, 19, {Frame{0, 0, 10, 19, true}}, false));
    seeds.Add("local-map-offset.gif", Encode(20, 20, {Frame{3, 4, 9, 7, false, true, 1}}, true));
    seeds.Add("frames.gif", Encode(16, 12,
                                   {Frame{0, 0, 16, 12, false, false, 0}, Frame{2, 2, 8, 6, true, true, 3},
                                    Frame{8, 6, 8, 6, false, true}},
                                   true));
    // The frame spans 4 to 12 on a screen of 8, so it overhangs by four pixels to the right and
    // below.
    seeds.Add("frame-outside-screen.gif", Encode(8, 8, {Frame{4, 4, 8, 8}}, false));
    const Bytes whole = Encode(30, 30, {Frame{0, 0, 30, 30}}, false);
    seeds.Add("cut-short.gif", Bytes(whole.begin(), whole.begin() + long(whole.size() / 2)));
}
