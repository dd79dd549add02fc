#pragma once
// Image files made inside the tests with the codec libraries themselves (or,
// for malformed GIFs, byte by byte), together with the pixels the engine's
// decoders must give for them.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace imagefixtures {

using Bytes = std::vector<unsigned char>;

// ---- PNG ----
struct PngCase {
    const char* label;
    int colorType;  // PNG_COLOR_TYPE_*
    int bitDepth;
    bool interlaced;
    bool transparencyChunk;
};

inline void PrintTo(const PngCase& c, std::ostream* os) { *os << c.label; }

struct PngFixture {
    Bytes file;
    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t hasAlpha = 0;
    Bytes expected;  // RGB or RGBA, as the decoder must give it
};

PngFixture MakePng(const PngCase& pngCase, uint32_t width, uint32_t height);

// ---- JPEG ----
enum class JpegKind { Rgb, Grey, CmykAdobe, Ycck, TwoComponents, Progressive };

// Four colour blocks side by side (red, green, blue, white over grey for a
// grey picture), each blockSize pixels square, so compression error stays
// small away from the block edges.
Bytes MakeJpeg(JpegKind kind, int blockSize, int quality = 95);
// The colour of block i (0-3) of a colour picture, and of a grey one.
void JpegBlockColour(int block, bool grey, unsigned char rgb[3]);

// ---- GIF ----
struct GifFrame {
    int left = 0, top = 0, width = 0, height = 0;
    bool interlaced = false;
    std::vector<unsigned char> localMap;  // RGB triples; empty: none
    std::vector<unsigned char> indices;   // width x height, row-major in picture order
    int transparentIndex = -1;            // graphic control extension before the image
};

// A GIF written by giflib's encoder (screen size, global map as RGB triples).
Bytes MakeGifWithGiflib(int screenWidth, int screenHeight, const std::vector<unsigned char>& globalMap,
                        const GifFrame& frame);

// A GIF built byte by byte: maps of any size (also none), any LZW code
// size, indices beyond the map. mapBits gives the size field written for a
// map (2^(mapBits+1) entries); the map bytes given are written as they are.
struct RawGif {
    int screenWidth = 0, screenHeight = 0;
    std::vector<unsigned char> globalMap;
    GifFrame frame;
    int codeSize = 8;
    bool writeTrailer = true;
    bool writeImage = true;
};
Bytes BuildGif(const RawGif& gif);

// ---- helpers ----
// The PNG header fields of a file: width, height, bit depth, colour type,
// interlace, and whether a tRNS chunk comes before the image data.
struct PngHeader {
    uint32_t width = 0, height = 0;
    int bitDepth = 0, colorType = 0, interlace = 0;
    bool transparencyChunk = false;
    bool valid = false;
};
PngHeader ReadPngHeader(const unsigned char* data, size_t size);

}  // namespace imagefixtures
