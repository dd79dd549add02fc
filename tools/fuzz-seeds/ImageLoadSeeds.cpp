// Seeds for loading images into textures: the picture seeds of the decoder
// targets wrapped with a flag byte (extension, description, mipmaps, black
// as transparent, save) and a sprite-sheet description, so the engine's
// whole load runs on every form the decoders read.

#include <fstream>
#include <iterator>
#include <string>

#include "SeedSet.h"

namespace {

Bytes ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

void WriteImageLoadSeeds(const std::filesystem::path& root)
{
    SeedSet seeds(root, "image_load");
    struct Source {
        const char* folder;
        unsigned char extension;  // 0 .png, 1 .jpg, 2 .gif, 3 .bmp
    };
    const Source sources[] = {{"png", 0}, {"jpeg", 1}, {"gif", 2}, {"bmp", 3}};
    const std::string sheet = "0.png:0:0:4:4\n1.png:4:0:4:4\n2.png:0:2:8:3\n";
    int variant = 0;
    for (const Source& source : sources) {
        for (const auto& entry : std::filesystem::directory_iterator(root / source.folder)) {
            const Bytes picture = ReadFile(entry.path());
            if (picture.size() > 0xFFFF)
                continue;
            // Flags: extension, then by turns a description, mipmaps, black
            // as transparent, a save of the copy, pixel edits on the copy and
            // a filter change.
            const unsigned char flags = static_cast<unsigned char>(source.extension | ((variant & 63) << 2));
            ++variant;
            Bytes input{flags, static_cast<unsigned char>(picture.size()), static_cast<unsigned char>(picture.size() >> 8)};
            input.insert(input.end(), picture.begin(), picture.end());
            input.insert(input.end(), sheet.begin(), sheet.end());
            seeds.Add(std::string(source.folder) + "-" + entry.path().filename().string(), input);
        }
    }
    // A PNG named as a JPEG, and text that is no picture at all.
    const Bytes png = ReadFile(root / "png" / "rgba-8-interlaced.png");
    Bytes misnamed{1 | 4, static_cast<unsigned char>(png.size()), static_cast<unsigned char>(png.size() >> 8)};
    misnamed.insert(misnamed.end(), png.begin(), png.end());
    seeds.Add("png-named-jpg", misnamed);
    const std::string text = "not a picture";
    Bytes junk{2, static_cast<unsigned char>(text.size()), 0};
    junk.insert(junk.end(), text.begin(), text.end());
    seeds.Add("text-named-gif", junk);
}
