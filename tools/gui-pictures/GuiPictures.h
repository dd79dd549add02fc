#pragma once
// Every picture the editor reads from GUI/, drawn here from flat shapes.

#include <functional>
#include <string>
#include <vector>

class Canvas;
class FontRenderer;

enum class PictureFormat { Png, Bmp, Ico, Jpeg };

struct GuiPicture {
    std::string fileName;
    int width;
    int height;
    PictureFormat format;
    std::function<void(Canvas&)> draw;
};

// The fonts are DejaVu Sans and DejaVu Sans Bold, for the splash title.
std::vector<GuiPicture> AllGuiPictures(const FontRenderer& title, const FontRenderer& subtitle);
