#include "engine/runtime/LetterboxFit.h"

#include <cmath>

#include "engine/base/RoundToEven.h"

namespace {

bool SameParity(float a, float b)
{
    return std::fmod(std::fabs(a), 2.0f) == std::fmod(std::fabs(b), 2.0f);
}

// Floor or ceiling of exact, whichever has the parity of side. A whole exact
// of the other parity stays as it is (its bars are then half pixels, which
// the rounding of the offset settles). Never below one pixel: everything
// after divides by it.
float DrawnSize(float exact, float side)
{
    const float low = std::floor(exact);
    const float size = SameParity(low, side) ? low : std::ceil(exact);
    return size >= 1.0f ? size : 1.0f;
}

} // namespace

LetterboxFit ComputeLetterboxFit(const LetterboxInput& in)
{
    const float w = in.sourceWidth;
    const float h = in.sourceHeight;
    const float a = in.aspect;

    float vw = w;
    float vh = h;
    float ox = 0.0f;
    float oy = 0.0f;
    if (a > w / h) {
        vh = DrawnSize(w / a, h);
        oy = (h - vh) / 2.0f;
    } else if (a < w / h) {
        vw = DrawnSize(h * a, w);
        ox = (w - vw) / 2.0f;
    }

    LetterboxFit fit;
    const float roundedWidth = RoundToEven(vw);
    const float roundedHeight = RoundToEven(vh);
    fit.borderX = in.virtualWidth / roundedWidth * RoundToEven(ox);
    fit.borderY = in.virtualHeight / roundedHeight * RoundToEven(oy);

    fit.offsetX = RoundToEvenInt(ox);
    fit.offsetY = RoundToEvenInt(oy);
    fit.width = RoundToEvenInt(vw);
    fit.height = RoundToEvenInt(vh);

    fit.scissor[0] = fit.offsetX;
    fit.scissor[1] = fit.offsetY;
    fit.scissor[2] = RoundToEvenInt(static_cast<float>(fit.width + fit.offsetX)) - fit.scissor[0];
    fit.scissor[3] = RoundToEvenInt(static_cast<float>(fit.height + fit.offsetY)) - fit.scissor[1];

    const float drawnWidth = static_cast<float>(fit.width);
    const float drawnHeight = static_cast<float>(fit.height);
    fit.orthoLeft = -fit.borderX;
    fit.orthoRight = w * in.virtualWidth / drawnWidth - fit.borderX;
    fit.orthoBottom = in.virtualHeight + fit.borderY;
    fit.orthoTop = in.virtualHeight + fit.borderY - h * in.virtualHeight / drawnHeight;
    return fit;
}
