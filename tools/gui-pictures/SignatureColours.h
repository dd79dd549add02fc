#pragma once
// Colours that each appear, as a solid area, in one picture of GUI/ only.
// The GUI tests look for them on the screen to find where a toolbar, a
// notebook tab or a pane button was drawn.

#include <cstdint>

namespace gui_pictures {

struct Rgb {
    uint8_t r, g, b;
};

constexpr Rgb kNewToolBadge{0, 153, 68};         // new.png: the badge on the page
constexpr Rgb kPlayToolTriangle{230, 120, 0};    // play.png
constexpr Rgb kPageTabMark{90, 60, 200};         // page.png: the notebook tab picture
constexpr Rgb kPinHead{200, 30, 60};             // pin1.png and pin2.png
constexpr Rgb kNewProjectPage{0, 120, 215};      // new-project.png
constexpr Rgb kSplashBackground{20, 40, 80};     // splash.bmp

}  // namespace gui_pictures
