/*
 * Fits the base into the target at one uniform scale and splits the leftover space equally.
 */
#include "editor/scene/ViewFit.h"

ViewFit ViewFit::Compute(float targetWidth, float targetHeight, float baseWidth, float baseHeight)
{
    ViewFit fit;
    // No base yet (a project opens with its base set first): the target
    // itself, unscaled.
    if (!(baseWidth > 0) || !(baseHeight > 0)) {
        baseWidth = targetWidth;
        baseHeight = targetHeight;
    }
    // The target was unusable too; a base of 1 x 1 keeps the divisions below defined.
    if (!(baseWidth > 0) || !(baseHeight > 0))
        baseWidth = baseHeight = 1;
    fit.baseWidth = baseWidth;
    fit.baseHeight = baseHeight;
    float scale = targetWidth / baseWidth;
    // Target 1000 x 500, base 400 x 400: 2.5 is too tall, so 1.25 gives 500 x 500 with marginX
    // 250.
    if (scale * baseHeight > targetHeight)
        scale = targetHeight / baseHeight;
    fit.fittedWidth = scale * baseWidth;
    fit.fittedHeight = scale * baseHeight;
    fit.marginX = (targetWidth - fit.fittedWidth) / 2;
    fit.marginY = (targetHeight - fit.fittedHeight) / 2;
    return fit;
}
