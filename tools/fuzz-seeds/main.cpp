// Writes the fuzz targets' seed inputs into a folder per target: small
// files of every form the engine's parsers handle, made here from scratch.

#include <cstdio>
#include <exception>
#include <filesystem>

#include "SeedSet.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    try {
        std::filesystem::remove_all(root);
        WritePngSeeds(root);
        WriteJpegSeeds(root);
        WriteGifSeeds(root);
        WriteBmpSeeds(root);
        WriteZipSeeds(root);
        WriteFontSeeds(root);
        WriteTextSeeds(root);
        WriteAudioSeeds(root);
        WriteMemblockSeeds(root);
        WriteImageLoadSeeds(root);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fuzz seeds: %s\n", e.what());
        return 1;
    }
    return 0;
}
