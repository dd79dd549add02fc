// PNG decoding of arbitrary bytes; small pictures are also written back and
// must read back unchanged.
//
// covers: engine/renderer/ImageDecoderPNG.cpp
// covers: engine/renderer/ImageEncoderPNG.cpp
// covers: engine/renderer/DecodedImage.cpp

#include <cstring>

#include "engine/renderer/ImageDecoder.h"
#include "engine/renderer/ImageEncoder.h"
#include "fuzz/renderer/ImageFuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ImageLimits limits = FuzzImageLimits();
    DecodedImage image;
    if (!DecodePNGBytes(data, size, image, limits))
        return 0;
    CheckDecodedImage(image, limits);
    if (size_t(image.width) * image.height > 4096 || !image.ToRgba())
        return 0;
    MemoryImageSink sink;
    if (!EncodePNG(sink, image.width, image.height, image.pixels.get()))
        __builtin_trap();
    DecodedImage again;
    if (!DecodePNGBytes(sink.data.data(), sink.data.size(), again, limits) || !again.hasAlpha ||
        again.width != image.width || again.height != image.height ||
        std::memcmp(again.pixels.get(), image.pixels.get(), image.ByteCount()) != 0)
        __builtin_trap();
    return 0;
}
