#pragma once
// What the image chooser and the capture screen need from the image and
// camera families, installed by each when it is linked in. An empty entry
// is a family that is not part of this build yet.

#include <cstdint>
#include <vector>

struct ImageChooserHooks {
    // The image family: the chooser's dialog has ended. With a path it
    // creates the chosen image from "raw:" + path; in every case it clears
    // its choosing flag.
    void (*finishChoosing)(const char* chosenPath) = nullptr;
    // The camera family: closes the image-capture screen and releases what
    // it holds.
    void (*closeCaptureScreen)() = nullptr;
    // The camera family: shows the image-capture screen (a live preview of
    // the first camera); false when it cannot.
    bool (*showCaptureScreen)() = nullptr;
    // The camera family: the capture screen's current frame as RGBA, rows
    // from the top; false when there is no frame to take.
    bool (*takeCaptureFrame)(std::vector<unsigned char>& rgba, std::uint32_t& width,
                             std::uint32_t& height) = nullptr;
};

ImageChooserHooks& GetImageChooserHooks();
