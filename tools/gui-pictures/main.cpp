// Draws the editor's run-time pictures into a folder (GUI/ beside the
// editor's executable), then writes a stamp file that the build waits for.
//   znt_gui_pictures <font folder> <output folder>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "../builtin-images/Canvas.h"
#include "../builtin-images/FontRenderer.h"
#include "GuiPictures.h"
#include "ImageFiles.h"

// Creates the output folder, loads the two title fonts, then gives each listed picture a fresh
// canvas, lets it draw itself and picks the writer by its format. Both fonts are built before the
// list and outlive the loop, because the list is made from references to them. An exception ends
// the run with status 1, wrong usage with 2.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <font folder> <output folder>\n", argv[0]);
        return 2;
    }
    try {
        const std::string fonts = argv[1];
        const std::filesystem::path out = argv[2];
        std::filesystem::create_directories(out);
        const FontRenderer title(fonts + "/DejaVuSans-Bold.ttf", 64);
        const FontRenderer subtitle(fonts + "/DejaVuSans.ttf", 22);
        for (const GuiPicture& picture : AllGuiPictures(title, subtitle)) {
            Canvas canvas(picture.width, picture.height);
            picture.draw(canvas);
            const std::string path = (out / picture.fileName).string();
            switch (picture.format) {
            case PictureFormat::Png: WritePngFile(canvas, path); break;
            case PictureFormat::Bmp: WriteBmpFile(canvas, path); break;
            case PictureFormat::Ico: WriteIcoFile(canvas, path); break;
            case PictureFormat::Jpeg: WriteJpegFile(canvas, path, 90); break;
            }
        }
        // Written last, so a run that throws on the way leaves the stamp untouched, although
        // pictures already written stay in the folder.
        std::ofstream(out / ".pictures-stamp") << "drawn\n";
    } catch (const std::exception& error) {
        std::fprintf(stderr, "znt_gui_pictures: %s\n", error.what());
        return 1;
    }
    return 0;
}
