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
    // Black as transparent changes exactly the black pixels' alpha.
    DecodedImage keyed;
    if (DecodePNGBytes(data, size, keyed, limits) && keyed.ToRgba()) {
        keyed.MakeBlackTransparent();
        for (size_t i = 0; i < image.ByteCount(); i += 4) {
            const bool black = image.pixels[i] == 0 && image.pixels[i + 1] == 0 && image.pixels[i + 2] == 0;
            if (std::memcmp(&keyed.pixels[i], &image.pixels[i], 3) != 0 ||
                keyed.pixels[i + 3] != (black ? 0 : image.pixels[i + 3]))
                __builtin_trap();
        }
    }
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
