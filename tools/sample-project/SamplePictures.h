#pragma once
// The pictures of the example project "Harbour", drawn from flat shapes:
// each has a file name below the project's media folder and a size.

#include <functional>
#include <string>
#include <vector>

class Canvas;

struct SamplePicture {
    std::string fileName;  // below the media folder
    int width;
    int height;
    std::function<void(Canvas&)> draw;
};

std::vector<SamplePicture> HarbourPictures();

// The sprite sheet's description ("<name>:x:y:w:h" per cell), which the
// editor reads from "<sheet> subimages.txt" beside it.
std::string FlagSheetDescription();
