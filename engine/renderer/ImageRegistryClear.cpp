#include "engine/renderer/ImageRegistryClear.h"

#include <algorithm>
#include <vector>

#include "engine/renderer/ImageTexture.h"

namespace {

int DepthOf(const cImageTexture* image)
{
    int depth = 0;
    for (; image->parent; image = image->parent) ++depth;
    return depth;
}

} // namespace

void DestroyRegisteredImages(IdRegistry<cImageTexture>& registry)
{
    std::vector<cImageTexture*> images;
    registry.SetClearing(true);
    for (cImageTexture* image = registry.GetFirst(); image; image = registry.GetNext()) images.push_back(image);
    registry.ClearAll();
    registry.SetClearing(false);

    // Deepest first: a child leaves its parent's list before the parent
    // goes, and the parent then frees only children nobody registered.
    std::stable_sort(images.begin(), images.end(),
                     [](const cImageTexture* a, const cImageTexture* b) { return DepthOf(a) > DepthOf(b); });
    for (cImageTexture* image : images) {
        image->SetID(0);
        delete image;
    }
}
