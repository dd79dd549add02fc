// BMP decoding of arbitrary bytes: whatever comes back lies within the
// limits and every pixel byte can be read; the same bytes decode the same
// way twice.
//
// covers: engine/renderer/ImageDecoderBMP.cpp

#include <cstring>

#include "engine/renderer/ImageDecoder.h"
#include "fuzz/renderer/ImageFuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ImageLimits limits = FuzzImageLimits();
    DecodedImage image;
    if (!DecodeBMPBytes(data, size, image, limits))
        return 0;
    CheckDecodedImage(image, limits);
    DecodedImage again;
    if (!DecodeBMPBytes(data, size, again, limits) || again.width != image.width ||
        again.height != image.height || again.hasAlpha != image.hasAlpha ||
        std::memcmp(again.pixels.get(), image.pixels.get(), image.ByteCount()) != 0)
        __builtin_trap();
    return 0;
}
