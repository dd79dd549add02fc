/*
 * Turns raw RGBA pixels into the square icons of the media tree. FromRgba builds the toolkit
 * image, and MakeIcon passes such an image through FitToSquare and then FrameIcon. Grey derives
 * the second icon from the finished one, frame included. Each step returns a new image and keeps
 * no state.
 */
#include "editor/media/ThumbnailIcon.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace ThumbnailIcon {

namespace {

wxImage WhiteSquare(int size)
{
    wxImage square(size, size, false);
    std::memset(square.GetData(), 255, size_t(size) * size_t(size) * 3);
    return square;
}

}  // namespace

wxImage FromRgba(const unsigned char* rgba, int width, int height, bool withAlpha)
{
    wxImage image(width, height, false);
    unsigned char* rgb = image.GetData();
    const size_t count = size_t(width) * size_t(height);
    for (size_t i = 0; i < count; ++i)
        std::memcpy(rgb + i * 3, rgba + i * 4, 3);
    if (withAlpha) {
        // The image takes over the buffer and frees it with free().
        auto* alpha = static_cast<unsigned char*>(std::malloc(count));
        for (size_t i = 0; i < count; ++i)
            alpha[i] = rgba[i * 4 + 3];
        image.SetAlpha(alpha, false);
    }
    return image;
}

wxImage FitToSquare(const wxImage& picture, unsigned size)
{
    const float s = float(size);
    // Dividing as floats keeps the fraction of the proportions. For size 48, a 200 x 100 picture
    // gives height 24 and offset 12; a 100 x 200 one gives 96, which is cut to 48 with offset 0.
    float height = s / (float(picture.GetWidth()) / float(picture.GetHeight()));
    float offset = (s - height) * 0.5f;
    if (height > s) {
        height = s;
        offset = 0;
    }
    // A strip wider than 48 times its height still keeps one row.
    const int rows = std::max(1, int(height));
    const wxImage scaled = picture.Scale(int(size), rows, wxIMAGE_QUALITY_NEAREST);
    wxImage square = WhiteSquare(int(size));
    square.Paste(scaled, 0, int(offset));
    return square;
}

wxImage FrameIcon(const wxImage& square, unsigned size)
{
    // Scaling needs a size of at least 1, which size - 4 would miss for icons of 4 pixels or
    // fewer.
    const int inner = std::max(1, int(size) - 4);
    wxImage icon = WhiteSquare(int(size));
    icon.Paste(square.Scale(inner, inner, wxIMAGE_QUALITY_BILINEAR), 2, 2);
    return icon;
}

wxImage MakeIcon(const wxImage& picture, unsigned size)
{
    return FrameIcon(FitToSquare(picture, size), size);
}

wxImage Grey(const wxImage& icon)
{
    return icon.ConvertToGreyscale(kGreyRed, kGreyGreen, kGreyBlue);
}

} // namespace ThumbnailIcon
