/*
 * Draws the sample project's pictures with Painter, in fixed pixel coordinates that match the
 * sizes listed in HarbourPictures. The caller makes a canvas of the listed size and runs the
 * entry's draw function on it. The flag table and cell size feed the sheet's width, its drawing
 * and its text description, so these three stay in step when a flag is added.
 */
#include "SamplePictures.h"

#include <cmath>

#include "../builtin-images/Canvas.h"
#include "../gui-pictures/Painter.h"

namespace {

constexpr Colour kHull{150, 70, 40, 255};
constexpr Colour kHullDark{110, 50, 30, 255};
constexpr Colour kSail{250, 248, 235, 255};
constexpr Colour kMast{90, 60, 40, 255};
constexpr Colour kSun{255, 200, 40, 255};
constexpr Colour kSunRim{245, 160, 20, 255};
constexpr Colour kGull{245, 245, 245, 255};
constexpr Colour kGullWing{70, 80, 95, 255};
constexpr Colour kButton{40, 150, 90, 255};
constexpr Colour kButtonRim{20, 100, 60, 255};
constexpr Colour kSpark{255, 255, 255, 255};
constexpr Colour kPole{60, 60, 60, 255};

constexpr int kFlagWidth = 32;
constexpr int kFlagHeight = 24;
const struct {
    const char* name;
    Colour colour;
} kFlags[] = {{"red", {210, 40, 40, 255}}, {"blue", {40, 80, 200, 255}}, {"green", {40, 160, 70, 255}}};

void Boat(Canvas& canvas)
{
    Painter p(canvas);
    p.Rect(45, 4, 4, 44, kMast);
    p.Polygon({{51, 6}, {51, 44}, {86, 44}}, kSail);
    p.Polygon({{43, 10}, {43, 44}, {16, 44}}, kSail);
    p.Polygon({{4, 46}, {92, 46}, {78, 62}, {16, 62}}, kHull);
    // Drawn after the hull so that the dark strip lies on top of it.
    p.Rect(10, 46, 76, 4, kHullDark);
}

void Sun(Canvas& canvas)
{
    Painter p(canvas);
    // Twelve rays, 30 degrees apart, run from radius 20 to 30 around (32, 32). With the round ends
    // of a 3-wide line they reach 31.5, just inside the 64-pixel canvas.
    for (int ray = 0; ray < 12; ++ray) {
        const double a = ray * 3.14159265358979 / 6;
        p.Line(32 + std::cos(a) * 20, 32 + std::sin(a) * 20, 32 + std::cos(a) * 30, 32 + std::sin(a) * 30, 3,
               kSunRim);
    }
    p.Circle(32, 32, 18, kSunRim);
    p.Circle(32, 32, 15, kSun);
}

void Flags(Canvas& canvas)
{
    Painter p(canvas);
    for (size_t i = 0; i < std::size(kFlags); ++i) {
        // Each flag has to stay inside its own cell: the pole starts at x + 2 and the cloth ends
        // at x + 30 of 32.
        const double x = double(i) * kFlagWidth;
        p.Rect(x + 2, 2, 3, kFlagHeight - 2, kPole);
        p.Polygon({{x + 5, 3}, {x + kFlagWidth - 2, 3}, {x + kFlagWidth - 8, 9.5}, {x + kFlagWidth - 2, 16},
                   {x + 5, 16}},
                  kFlags[i].colour);
    }
}

// A gull with its wings up (frame 1) or down (frame 2).
void Gull(Canvas& canvas, bool wingsUp)
{
    Painter p(canvas);
    // The wings meet at y = 8, so a tip at 2 is above the body and one at 14 below it. Both wings
    // mirror each other about x = 16.
    const double tip = wingsUp ? 2 : 14;
    p.Polygon({{2, tip}, {16, 8}, {14, 11}}, kGullWing);
    p.Polygon({{30, tip}, {16, 8}, {18, 11}}, kGullWing);
    p.Circle(16, 10, 4, kGull);
}

void GoButton(Canvas& canvas)
{
    Painter p(canvas);
    p.RoundRect(0, 0, 96, 48, 12, kButtonRim);
    // Inset by 3 on each side, which leaves the rim showing.
    p.RoundRect(3, 3, 90, 42, 10, kButton);
    p.Polygon({{40, 12}, {60, 24}, {40, 36}}, kSpark);
}

void Spark(Canvas& canvas)
{
    Painter p(canvas);
    p.Circle(8, 8, 7, Colour{255, 255, 255, 90});
    p.Circle(8, 8, 4, kSpark);
}

}  // namespace

std::vector<SamplePicture> HarbourPictures()
{
    return {
        {"boat.png", 96, 64, Boat},
        {"sun.png", 64, 64, Sun},
        {"flags.png", kFlagWidth * int(std::size(kFlags)), kFlagHeight, Flags},
        {"gull/gull1.png", 32, 16, [](Canvas& c) { Gull(c, true); }},
        {"gull/gull2.png", 32, 16, [](Canvas& c) { Gull(c, false); }},
        {"go.png", 96, 48, GoButton},
        {"spark.png", 16, 16, Spark},
    };
}

// The offsets repeat the cell positions used in Flags: the second entry gives "blue:32:0:32:24".
std::string FlagSheetDescription()
{
    std::string description;
    for (size_t i = 0; i < std::size(kFlags); ++i)
        description += std::string(kFlags[i].name) + ":" + std::to_string(int(i) * kFlagWidth) + ":0:" +
                       std::to_string(kFlagWidth) + ":" + std::to_string(kFlagHeight) + "\n";
    return description;
}
