// GIF decoding of arbitrary bytes.
//
// covers: engine/renderer/ImageDecoderGIF.cpp

#include "engine/renderer/ImageDecoder.h"
#include "fuzz/renderer/ImageFuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ImageLimits limits = FuzzImageLimits();
    DecodedImage image;
    // Refused bytes are a normal outcome; an accepted picture must report alpha, whatever its
    // pixels, before its size and bytes are checked.
    if (DecodeGIFBytes(data, size, image, limits)) {
        if (!image.hasAlpha)
            __builtin_trap();
        CheckDecodedImage(image, limits);
    }
    return 0;
}
