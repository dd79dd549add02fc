/*
 * Describes the editor's pictures as a list of names, sizes, formats and drawing functions.
 * Building the list draws nothing: each entry keeps a function that paints when it is given a
 * canvas. Most shapes use fractions of the picture's width, so helpers such as the page, folder
 * and plus serve several sizes, while the splash uses fixed pixels. Shapes are painted back to
 * front, so the order of calls decides what stays visible. The title fonts are held by reference
 * and must outlive the list.
 */
#include "GuiPictures.h"

#include <cmath>

#include "../builtin-images/Canvas.h"
#include "../builtin-images/FontRenderer.h"
#include "Painter.h"

namespace {

using gui_pictures::kNewProjectPage;
using gui_pictures::kNewToolBadge;
using gui_pictures::kPageTabMark;
using gui_pictures::kPinHead;
using gui_pictures::kPlayToolTriangle;
using gui_pictures::kSplashBackground;

constexpr Colour kWhite{255, 255, 255, 255};
constexpr Colour kPaper{250, 250, 246, 255};
constexpr Colour kInk{60, 64, 72, 255};
constexpr Colour kGreyLine{150, 155, 165, 255};
constexpr Colour kFolder{240, 190, 60, 255};
constexpr Colour kFolderDark{205, 150, 35, 255};
constexpr Colour kBlue{50, 110, 200, 255};
constexpr Colour kRed{205, 50, 50, 255};
constexpr Colour kTeal{30, 160, 160, 255};
constexpr Colour kViolet{150, 80, 190, 255};
constexpr Colour kSky{120, 170, 235, 255};

// A sheet of paper with a folded corner, in an s x s box at (x, y).
void Page(Painter& p, double x, double y, double s, Colour paper = kPaper)
{
    // The sheet is narrower than its box and centred in it. At size 128 it is 92.16 wide and
    // starts 17.92 from the left.
    const double w = s * 0.72;
    const double fold = s * 0.24;
    const double left = x + (s - w) / 2;
    p.Polygon({{left, y + s * 0.06}, {left + w - fold, y + s * 0.06}, {left + w, y + s * 0.06 + fold},
               {left + w, y + s * 0.94}, {left, y + s * 0.94}},
              kGreyLine);
    // The grey shape is painted first and the paper is inset by this amount, which leaves an
    // outline. It is at least one pixel: size 128 gives about 5.3, while size 16 would give 0.67
    // and is raised to 1.
    const double t = std::max(1.0, s / 24.0);
    p.Polygon({{left + t, y + s * 0.06 + t}, {left + w - fold, y + s * 0.06 + t}, {left + w - t, y + s * 0.06 + fold},
               {left + w - t, y + s * 0.94 - t}, {left + t, y + s * 0.94 - t}},
              paper);
    // Painted last, over the paper, so the folded corner shows as a grey triangle below the
    // slanted edge.
    p.Polygon({{left + w - fold, y + s * 0.06}, {left + w - fold, y + s * 0.06 + fold}, {left + w, y + s * 0.06 + fold}},
              kGreyLine);
}

void Folder(Painter& p, double x, double y, double s)
{
    // The tab and back are dark, and the lighter front starts 0.08 of the size lower with the same
    // bottom edge. That leaves a dark strip along the top, 3.84 pixels at size 48.
    p.RoundRect(x + s * 0.06, y + s * 0.18, s * 0.4, s * 0.2, s * 0.05, kFolderDark);
    p.RoundRect(x + s * 0.06, y + s * 0.26, s * 0.88, s * 0.6, s * 0.06, kFolderDark);
    p.RoundRect(x + s * 0.06, y + s * 0.34, s * 0.88, s * 0.52, s * 0.06, kFolder);
}

void Plus(Painter& p, double cx, double cy, double size, double thickness, Colour colour)
{
    p.Rect(cx - size / 2, cy - thickness / 2, size, thickness, colour);
    p.Rect(cx - thickness / 2, cy - size / 2, thickness, size, colour);
}

void Cross(Painter& p, double cx, double cy, double size, double thickness, Colour colour)
{
    // The size is the side of the square the strokes span, not their length. A size of 46 gives
    // diagonals of about 65.
    const double h = size / 2;
    p.Line(cx - h, cy - h, cx + h, cy + h, thickness, colour);
    p.Line(cx - h, cy + h, cx + h, cy - h, thickness, colour);
}

// A curved arrow for undo (pointing left) and redo (mirrored).
void TurnArrow(Painter& p, double s, bool toRight)
{
    const double cx = s / 2, cy = s * 0.58;
    p.Arc(cx, cy, s * 0.34, s * 0.2, 180, 360, kBlue);
    // The tip is 0.27 from the centre, midway between the 0.34 and 0.2 passed to the arc. Changing
    // either of those means moving the tip as well. At size 24 it lies at x 5.52 for undo and
    // 18.48 for redo.
    const double tipX = toRight ? cx + s * 0.27 : cx - s * 0.27;
    const double dir = toRight ? 1.0 : -1.0;
    // The head is symmetric about its tip, so the direction merely swaps the order of the two base
    // corners; the mirroring comes from the tip's position.
    p.Polygon({{tipX - dir * s * 0.2, cy - s * 0.02}, {tipX + dir * s * 0.2, cy - s * 0.02}, {tipX, cy + s * 0.26}},
              kBlue);
}

void Scene(Painter& p, double s)
{
    // The dark frame goes down first and the sky is set inside it. The hill's base at 0.74 is the
    // sky's lower edge, 0.26 + 0.48, so the two have to move together.
    p.RoundRect(s * 0.06, s * 0.18, s * 0.88, s * 0.64, s * 0.06, kInk);
    p.Rect(s * 0.12, s * 0.26, s * 0.76, s * 0.48, kSky);
    p.Polygon({{s * 0.12, s * 0.74}, {s * 0.38, s * 0.44}, {s * 0.6, s * 0.74}}, Colour{60, 150, 80, 255});
}

void Splash(Canvas& canvas, const FontRenderer& title, const FontRenderer& subtitle)
{
    Painter p(canvas);
    // The fill covers the whole canvas, so it has to come before everything else. The positions
    // below assume 660 by 400 pixels: the bottom strip starts at 372 and is 28 high, ending
    // exactly at 400. A different splash size needs new numbers here.
    canvas.Fill(Solid(kSplashBackground));
    // Overlapping frames: the scenes of a project at several resolutions.
    p.RoundRect(480, 60, 150, 110, 10, Colour{45, 80, 140, 255});
    p.RoundRect(505, 120, 130, 190, 10, Colour{70, 120, 190, 255});
    p.RoundRect(540, 90, 80, 170, 10, Colour{110, 170, 230, 255});
    p.Circle(580, 160, 22, Colour{250, 200, 70, 255});
    p.Text(title, "Scenewright", 36, 190, kWhite);
    p.Text(subtitle, "Scene editor for the Zintrake engine", 40, 230, Colour{190, 205, 230, 255});
    // A light strip at the bottom, where the start-up writes its progress in black.
    p.Rect(0, 372, 660, 28, Colour{225, 230, 238, 255});
}

}  // namespace

std::vector<GuiPicture> AllGuiPictures(const FontRenderer& title, const FontRenderer& subtitle)
{
    std::vector<GuiPicture> pictures;
    auto add = [&](std::string name, int w, int h, PictureFormat format, std::function<void(Painter&, double)> draw) {
        // The drawing function and width are captured by value, because both parameters are gone
        // by the time the picture is painted. Only the width is passed on as the scale, so the
        // drawings made this way assume square pictures.
        pictures.push_back(GuiPicture{std::move(name), w, h, format, [draw, w](Canvas& canvas) {
                                          Painter p(canvas);
                                          draw(p, double(w));
                                      }});
    };
    const PictureFormat png = PictureFormat::Png;

    // Added directly because it needs the canvas itself and both fonts. The references lead to the
    // caller's font objects, which must still exist when the splash is drawn.
    pictures.push_back(GuiPicture{"splash.bmp", 660, 400, PictureFormat::Bmp,
                                  [&title, &subtitle](Canvas& c) { Splash(c, title, subtitle); }});
    add("sample.ico", 32, 32, PictureFormat::Ico, [](Painter& p, double s) {
        p.RoundRect(1, 1, s - 2, s - 2, 6, Solid(kSplashBackground));
        // These two shapes use fixed pixels for a 32-pixel icon; just the background above follows
        // the size.
        p.RoundRect(7, 9, 18, 14, 2, Colour{110, 170, 230, 255});
        p.Circle(16, 16, 4, Colour{250, 200, 70, 255});
    });

    // The welcome dialog's three choices.
    add("new-project.png", 128, 128, png, [](Painter& p, double s) {
        Page(p, 0, 0, s, Solid(kNewProjectPage));
        Plus(p, s * 0.46, s * 0.56, s * 0.34, s * 0.1, kWhite);
    });
    add("open-project.png", 128, 128, png, [](Painter& p, double s) {
        Folder(p, 0, 0, s);
        // An upward arrow: the head spans 0.3 to 0.7 and the shaft 0.42 to 0.58, both centred on
        // 0.5 and within the folder's light front.
        p.Polygon({{s * 0.5, s * 0.42}, {s * 0.7, s * 0.6}, {s * 0.58, s * 0.6}, {s * 0.58, s * 0.78},
                   {s * 0.42, s * 0.78}, {s * 0.42, s * 0.6}, {s * 0.3, s * 0.6}},
                  kWhite);
    });
    add("quit.png", 128, 128, png, [](Painter& p, double s) {
        p.Circle(s / 2, s / 2, s * 0.44, kRed);
        Cross(p, s / 2, s / 2, s * 0.36, s * 0.1, kWhite);
    });

    // Tools.
    add("new.png", 24, 24, png, [](Painter& p, double s) {
        Page(p, 0, 0, s);
        // The badge covers the page's lower right corner and reaches 0.93 of the width, so it is
        // not clipped.
        p.Circle(s * 0.66, s * 0.7, s * 0.27, Solid(kNewToolBadge));
        Plus(p, s * 0.66, s * 0.7, s * 0.3, s * 0.09, kWhite);
    });
    add("open.png", 24, 24, png, [](Painter& p, double s) { Folder(p, 0, 0, s); });
    add("save.png", 24, 24, png, [](Painter& p, double s) {
        p.RoundRect(s * 0.1, s * 0.1, s * 0.8, s * 0.8, s * 0.08, kBlue);
        p.Rect(s * 0.26, s * 0.1, s * 0.48, s * 0.3, kWhite);
        p.Rect(s * 0.24, s * 0.56, s * 0.52, s * 0.34, Colour{220, 228, 240, 255});
    });
    add("copy.png", 24, 24, png, [](Painter& p, double s) {
        p.Outline(s * 0.1, s * 0.08, s * 0.5, s * 0.6, s * 0.08, kInk);
        // The front sheet hides part of the one behind. Its paper is inset by 0.08 on each side,
        // the same as the thickness given for the rear outline.
        p.Rect(s * 0.36, s * 0.3, s * 0.54, s * 0.62, kInk);
        p.Rect(s * 0.44, s * 0.38, s * 0.38, s * 0.46, kPaper);
    });
    add("cut.png", 24, 24, png, [](Painter& p, double s) {
        // The blades mirror each other about x 0.5 and cross near y 0.42. The rings come
        // afterwards and cover the lower ends.
        p.Line(s * 0.3, s * 0.08, s * 0.62, s * 0.62, s * 0.09, kInk);
        p.Line(s * 0.7, s * 0.08, s * 0.38, s * 0.62, s * 0.09, kInk);
        p.Ring(s * 0.3, s * 0.76, s * 0.16, s * 0.08, kRed);
        p.Ring(s * 0.7, s * 0.76, s * 0.16, s * 0.08, kRed);
    });
    add("paste.png", 24, 24, png, [](Painter& p, double s) {
        p.RoundRect(s * 0.12, s * 0.14, s * 0.62, s * 0.78, s * 0.06, kFolderDark);
        p.Rect(s * 0.28, s * 0.08, s * 0.3, s * 0.14, kInk);
        p.Rect(s * 0.42, s * 0.38, s * 0.48, s * 0.56, kInk);
        p.Rect(s * 0.48, s * 0.44, s * 0.36, s * 0.44, kPaper);
    });
    add("undo.png", 24, 24, png, [](Painter& p, double s) { TurnArrow(p, s, false); });
    add("redo.png", 24, 24, png, [](Painter& p, double s) { TurnArrow(p, s, true); });
    add("add-scene.png", 24, 24, png, [](Painter& p, double s) {
        Scene(p, s);
        // Centre 0.76 plus radius 0.22 gives 0.98, just inside the edge. The delete picture uses
        // the same scene and badge position, so the two differ only in the badge's colour and
        // sign.
        p.Circle(s * 0.76, s * 0.76, s * 0.22, Colour{40, 160, 70, 255});
        Plus(p, s * 0.76, s * 0.76, s * 0.26, s * 0.08, kWhite);
    });
    add("delete-scene.png", 24, 24, png, [](Painter& p, double s) {
        Scene(p, s);
        p.Circle(s * 0.76, s * 0.76, s * 0.22, kRed);
        p.Rect(s * 0.63, s * 0.72, s * 0.26, s * 0.08, kWhite);
    });
    add("play.png", 24, 24, png, [](Painter& p, double s) {
        p.Polygon({{s * 0.2, s * 0.1}, {s * 0.88, s * 0.5}, {s * 0.2, s * 0.9}}, Solid(kPlayToolTriangle));
    });

    // Notebook tabs and the media and scene trees.
    add("page.png", 16, 16, png, [](Painter& p, double s) {
        Page(p, 0, 0, s);
        p.Rect(s * 0.3, s * 0.45, s * 0.4, s * 0.3, Solid(kPageTabMark));
    });
    add("folder.png", 48, 48, png, [](Painter& p, double s) { Folder(p, 0, 0, s); });
    add("plus.png", 48, 48, png, [](Painter& p, double s) {
        Page(p, 0, 0, s);
        Plus(p, s * 0.46, s * 0.58, s * 0.34, s * 0.1, kGreyLine);
    });
    add("text.png", 48, 48, png, [](Painter& p, double s) {
        p.Rect(s * 0.2, s * 0.16, s * 0.6, s * 0.14, kInk);
        p.Rect(s * 0.43, s * 0.16, s * 0.14, s * 0.68, kInk);
    });
    add("create-text.png", 48, 48, png, [](Painter& p, double s) {
        p.Rect(s * 0.12, s * 0.12, s * 0.5, s * 0.12, kInk);
        // The stem is centred under the bar: 0.31 + 0.06 equals 0.12 + 0.25. The letter sits left
        // of the middle to leave room for the badge.
        p.Rect(s * 0.31, s * 0.12, s * 0.12, s * 0.58, kInk);
        p.Circle(s * 0.74, s * 0.74, s * 0.2, Colour{40, 160, 70, 255});
        Plus(p, s * 0.74, s * 0.74, s * 0.24, s * 0.07, kWhite);
    });
    add("create-edit-box.png", 48, 48, png, [](Painter& p, double s) {
        p.Rect(s * 0.06, s * 0.3, s * 0.88, s * 0.4, kInk);
        p.Rect(s * 0.1, s * 0.34, s * 0.8, s * 0.32, kWhite);
        p.Rect(s * 0.2, s * 0.39, s * 0.05, s * 0.22, kBlue);
    });
    add("create-virtual-button.png", 48, 48, png, [](Painter& p, double s) {
        p.Circle(s / 2, s / 2, s * 0.42, kTeal);
        p.Circle(s / 2, s / 2, s * 0.3, Colour{90, 205, 205, 255});
    });
    add("create-particle.png", 48, 48, png, [](Painter& p, double s) {
        // Each row is a centre x, a centre y and a radius as fractions of the size. At 48 pixels
        // the first row gives a circle at (24, 24) with radius 5.76.
        const double spots[][3] = {{0.5, 0.5, 0.12}, {0.25, 0.3, 0.08}, {0.72, 0.26, 0.07},
                                   {0.3, 0.74, 0.07}, {0.76, 0.7, 0.09}, {0.52, 0.16, 0.05}};
        for (const auto& spot : spots)
            p.Circle(s * spot[0], s * spot[1], s * spot[2], kViolet);
    });

    // The pin button of the "Properties" pane: upright when pinned, lying when not.
    auto pin = [](Painter& p, double s, bool upright) {
        const double c = s / 2;
        // The lying pin is the upright one turned a quarter clockwise: a head at (0.5, 0.3) moves
        // to (0.7, 0.5). The needle overlaps the head slightly, so no gap opens between them.
        if (upright) {
            p.Circle(c, s * 0.3, s * 0.24, Solid(kPinHead));
            p.Rect(c - s * 0.07, s * 0.45, s * 0.14, s * 0.5, kInk);
        } else {
            p.Circle(s * 0.7, c, s * 0.24, Solid(kPinHead));
            p.Rect(s * 0.05, c - s * 0.07, s * 0.5, s * 0.14, kInk);
        }
    };
    // The helper is captured by value because it is a local of this function, while the picture is
    // drawn after the function has returned.
    add("pin1.png", 15, 15, png, [pin](Painter& p, double s) { pin(p, s, false); });
    add("pin2.png", 15, 15, png, [pin](Painter& p, double s) { pin(p, s, true); });

    // The scene's handles.
    add("scale-hv.png", 16, 16, png, [](Painter& p, double s) {
        // The two scale handles use the same colours in reverse. Here the border is 3.2 pixels
        // wide, in the other one 4.
        p.Rect(0, 0, s, s, kWhite);
        p.Rect(s * 0.2, s * 0.2, s * 0.6, s * 0.6, kBlue);
    });
    add("scale.png", 16, 16, png, [](Painter& p, double s) {
        p.Rect(0, 0, s, s, kBlue);
        p.Rect(s * 0.25, s * 0.25, s * 0.5, s * 0.5, kWhite);
    });
    add("rotate.png", 16, 16, png, [](Painter& p, double s) {
        p.Circle(s / 2, s / 2, s / 2, kWhite);
        p.Arc(s / 2, s / 2, s * 0.42, s * 0.22, 300, 210, kBlue);
    });

    // Stand-ins in a scene: a missing image, the default button and particle.
    add("missing.jpg", 64, 64, PictureFormat::Jpeg, [](Painter& p, double s) {
        // A board of four by four tiles, each 16 pixels at this size. Tiles whose column and row
        // add up to an odd number are white, so the top left one is coloured.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                p.Rect(x * s / 4, y * s / 4, s / 4, s / 4, (x + y) % 2 ? kWhite : Colour{230, 0, 200, 255});
        Cross(p, s / 2, s / 2, s * 0.5, s * 0.12, kInk);
    });
    add("Button.png", 128, 128, png, [](Painter& p, double s) {
        // Three discs of shrinking radius, each lighter than the one beneath. The smallest is
        // centred 0.04 higher than the others, which leaves a wider dark rim at the bottom.
        p.Circle(s / 2, s / 2, s * 0.48, Colour{40, 40, 48, 200});
        p.Circle(s / 2, s / 2, s * 0.42, Colour{110, 120, 135, 220});
        p.Circle(s / 2, s * 0.46, s * 0.34, Colour{160, 170, 185, 230});
    });
    add("default_particle.png", 32, 32, png, [](Painter& p, double s) {
        // Goes from the widest circle to the narrowest, with the last colour component rising
        // toward the middle. Integer division gives 255 / 9 + 20 = 48 at radius 16 and 255 / 2 +
        // 20 = 147 at radius 2, so the value fits in a byte.
        for (int ring = 8; ring >= 1; --ring)
            p.Circle(s / 2, s / 2, s / 2 * ring / 8.0, Colour{255, 255, 255, uint8_t(255 / (ring + 1) + 20)});
    });
    return pictures;
}
