// Draws the pictures of the example project "Harbour" into its media
// folder, with the sprite sheet's description, then writes a stamp file
// that the build waits for.
//   znt_sample_project <media folder>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "../builtin-images/Canvas.h"
#include "../gui-pictures/ImageFiles.h"
#include "SamplePictures.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <media folder>\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path media = argv[1];
        for (const SamplePicture& picture : HarbourPictures()) {
            const std::filesystem::path path = media / picture.fileName;
            std::filesystem::create_directories(path.parent_path());
            Canvas canvas(picture.width, picture.height);
            picture.draw(canvas);
            WritePngFile(canvas, path.string());
        }
        std::ofstream(media / "flags subimages.txt", std::ios::binary) << FlagSheetDescription();
        // The stamp lies beside the media folder, where no media tree lists it.
        std::ofstream(media.parent_path() / ".sample-stamp") << "drawn\n";
    } catch (const std::exception& error) {
        std::fprintf(stderr, "znt_sample_project: %s\n", error.what());
        return 1;
    }
    return 0;
}
