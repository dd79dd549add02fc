#pragma once
// How a media tree icon is made from an image: fitted to the icon's width
// on a white square, then shrunk inside a white frame of 2 pixels. The grey
// twin shown outside the base resolution is the toolkit's weighted
// greyscale conversion of it.

#include <wx/image.h>

namespace ThumbnailIcon {

// The grey weights of every media icon (single-precision values).
constexpr float kGreyRed = 0.297f;
constexpr float kGreyGreen = 0.589f;
constexpr float kGreyBlue = 0.114f;

/// A toolkit image of width x height from RGBA pixels (rows from the top);
/// it keeps the alpha values only when `withAlpha` is set.
wxImage FromRgba(const unsigned char* rgba, int width, int height, bool withAlpha);

/// The image scaled (nearest neighbour) to the square's width and to the
/// height that keeps its proportions, on a white size x size square,
/// centred vertically. An image taller than wide is stretched to fill the
/// square.
wxImage FitToSquare(const wxImage& picture, unsigned size);

/// The square shrunk (bilinear) to size - 4 and put inside a white frame
/// of 2 pixels: the colour icon.
wxImage FrameIcon(const wxImage& square, unsigned size);

/// FrameIcon(FitToSquare(picture)).
wxImage MakeIcon(const wxImage& picture, unsigned size);

wxImage Grey(const wxImage& icon);

} // namespace ThumbnailIcon
