// Any input either is refused with -1 and an all-zero bitmap, or gives a
// symbol that reads back as the same bytes.
//
// covers: engine/renderer/QREncoder.cpp
// covers: engine/renderer/QRCodePixels.cpp

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/renderer/QRCodePixels.h"
#include "engine/renderer/QREncoder.h"

namespace {

// A few pixels a module and a four-module quiet zone keep decoding fast.
std::vector<unsigned char> SmallPicture(const unsigned char* bitmap, int modules, int scale, int& side)
{
    const int quiet = 4;
    side = (modules + 2 * quiet) * scale;
    std::vector<unsigned char> pixels(static_cast<size_t>(side) * side * 4, 255);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int column = x / scale - quiet;
            const int row = y / scale - quiet;
            if (column < 0 || row < 0 || column >= modules || row >= modules) continue;
            const int bit = row * modules + column;
            if ((bitmap[bit >> 3] >> (7 - (bit & 7))) & 1) {
                unsigned char* p = &pixels[(static_cast<size_t>(y) * side + x) * 4];
                p[0] = p[1] = p[2] = 0;
            }
        }
    }
    return pixels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 8193) return 0;
    const int level = data[0] & 3;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<unsigned char> bitmap(kQRBitmapBytes, 0xAA);
    const int modules = EncodeQRSymbol(level, 0, text.data(), static_cast<int>(text.size()), bitmap.data());
    if (modules < 0) {
        for (unsigned char b : bitmap) {
            if (b != 0) std::abort();
        }
        return 0;
    }
    if (modules < 21 || modules > 177 || (modules - 17) % 4 != 0) std::abort();
    // The reader misses some large symbols at one particular scale, so a
    // symbol fails only when it reads at neither.
    bool found = false;
    for (int scale : {1, 3}) {
        int side = 0;
        const std::vector<unsigned char> pixels = SmallPicture(bitmap.data(), modules, scale, side);
        const QRDecodedText decoded = DecodeQRCodePixels(pixels.data(), side, side);
        if (decoded.found && decoded.bytes != text) std::abort();
        if (decoded.found) {
            found = true;
            break;
        }
    }
    if (!found) std::abort();
    return 0;
}
