// Arbitrary bytes as an image file loaded by the engine into a texture on a
// headless GL host, with an optional sprite-sheet description beside it:
// decoding by signature, the size caps, the conversion to RGBA, padding to
// a power of two, the texture upload, the sub images cut from the
// description, read-back through a copy and a save, and deletion. The
// loaded sizes must be sane and nothing may leak or read out of bounds.
//
// Input: a flag byte, two bytes of image length (little-endian), the image
// bytes, then the description text.
//
// covers: engine/renderer/ImageTexture.cpp engine/renderer/ImageTextureFiles.cpp
// covers: engine/renderer/ImageTextureResize.cpp
// covers: engine/renderer/ImageTextureSubImages.cpp engine/renderer/ImageTexturePixels.cpp
// covers: engine/renderer/ImagePixelLoader.cpp engine/renderer/ImageFileReading.cpp
// covers: engine/renderer/ImageFileFormat.cpp engine/renderer/SubImageText.cpp

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageDecoder.h"
#include "engine/renderer/ImageFileFormat.h"
#include "fuzz/renderer/ImageFuzzCheck.h"
#include "fuzz/support/FuzzEngineHost.h"

namespace {

std::string folder;

void Write(const std::string& path, const uint8_t* data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    folder = fuzzsupport::StartEngineInPrivateFolder("image");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const uint8_t flags = data[0];
    size_t imageBytes = size_t(data[1]) | size_t(data[2]) << 8;
    if (imageBytes > size - 3)
        imageBytes = size - 3;
    const char* const extensions[] = {".png", ".jpg", ".gif", ".bmp"};
    const std::string image = folder + "picture" + extensions[flags & 3];
    const std::string description = folder + "picture subimages.txt";
    // A forged header may claim a picture of a gigabyte, which the engine
    // rightly loads but which only measures the fuzzer's memory limit: the
    // bytes are decoded first within small limits, and when that fails the
    // engine is given only the start of the file, enough for its refusal.
    const uint8_t* imageData = data + 3;
    DecodedImage probe;
    const bool decodes = (flags & 3) == 2
        ? DecodeGIFBytes(imageData, imageBytes, probe, FuzzImageLimits())
        : DecodeImageFileBytes(ImageFileFormatOf(imageData, imageBytes, image), imageData, imageBytes, probe,
                               FuzzImageLimits());
    Write(image, imageData, decodes ? imageBytes : std::min<size_t>(imageBytes, 32));
    if (flags & 4)
        Write(description, data + 3 + imageBytes, size - 3 - imageBytes);
    else
        std::remove(description.c_str());
    EngineCommands::SetGenerateMipmaps((flags & 8) ? 1 : 0);

    const std::string raw = "raw:" + image;
    const uint32_t id = EngineCommands::LoadImage(raw.c_str(), (flags & 16) ? 1 : 0);
    if (id != 0) {
        const float width = EngineCommands::GetImageWidth(id);
        const float height = EngineCommands::GetImageHeight(id);
        if (!(width >= 1 && height >= 1 && width <= 8192 && height <= 8192))
            __builtin_trap();
        const uint32_t frame = EngineCommands::LoadSubImage(id, "0.png");
        const uint32_t copy = EngineCommands::CopyImage(id, 0, 0, int(width), int(height));
        if (flags & 32)
            EngineCommands::SaveImage(copy ? copy : id, ("raw:" + folder + "saved.png").c_str());
        if (copy && (flags & 64)) {
            // Pixel edits on the copy: a key colour, a channel from the
            // original, a smaller size.
            EngineCommands::SetImageTransparentColor(copy, 0, 0, 0);
            EngineCommands::SetImageMask(copy, id, 4, 1, 1, 1);
            EngineCommands::ResizeImage(copy, int(width / 2) + 1, int(height / 3) + 1);
        }
        if (flags & 128)
            EngineCommands::SetImageMagFilter(id, 0);
        EngineCommands::DeleteImage(frame);
        EngineCommands::DeleteImage(copy);
        EngineCommands::DeleteImage(id);
    }
    EngineCommands::DeleteAllImages();
    return 0;
}
