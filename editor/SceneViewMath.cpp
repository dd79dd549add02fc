#include "editor/SceneViewMath.h"

#include "editor/EditorMath.h"

float CanvasToVirtual(float pixel, float along, float across, float shownAlong, float shownAcross)
{
    if (along <= 0 || across <= 0 || shownAlong <= 0 || shownAcross <= 0)
        return pixel;
    // The resolution fitted to the canvas's other axis; where it is
    // narrower than the canvas, the margin on each side in virtual units.
    const float fitted = across * shownAlong / shownAcross;
    const float scale = fitted / shownAlong;
    const float margin = (along - fitted) / 2 / scale;
    if (margin < 0)
        return MapRange(pixel, 0, along, 0, shownAlong);
    return MapRange(pixel, 0, along, -margin, along / scale - margin);
}
