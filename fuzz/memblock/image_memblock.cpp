// Fuzzes the image memblock header that CreateImageFromMemblock reads: an
// accepted header's pixels must lie wholly in the memblock (every one is
// read here, as the image load would), and no product may wrap.
//
// covers: engine/memblock/ImageMemblockHeader.cpp

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/memblock/ImageMemblockHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A copy the exact size of the input, so that any read past it is seen.
    unsigned char* exact = new unsigned char[size > 0 ? size : 1];
    if (size) std::memcpy(exact, data, size);
    const ImageMemblockHeader header = ImageMemblockHeader::Read(exact, size);
    if (header.FitsIn(size)) {
        if (header.PixelBytes() != std::uint64_t(header.width) * std::uint64_t(header.height) * 4) std::abort();
        unsigned sum = 0;
        const unsigned char* pixels = exact + ImageMemblockHeader::kSize;
        for (std::uint64_t i = 0; i < header.PixelBytes(); ++i) sum += pixels[i];
        if (sum == 0xFFFFFFFFu) std::abort();
    } else if (header.HasSize() && size >= 12 &&
               __uint128_t(header.width) * __uint128_t(header.height) * 4 <= size - 12) {
        std::abort(); // refused although the pixels are there
    }
    delete[] exact;
    return 0;
}
