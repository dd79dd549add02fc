// Image outlines of arbitrary masks: null exactly when nothing is solid;
// otherwise solid pixels only, convex and clockwise, and never more points
// than a physics polygon takes unless the reduction said it could not.
//
// covers: engine/renderer/ImageOutline.cpp
// covers: engine/renderer/ImageOutlineHull.cpp
// covers: engine/renderer/ImageOutlineReduce.cpp
// covers: engine/renderer/ImageOutlineFree.cpp

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageOutline.h"

namespace {

double Cross(const ImageOutlinePoint& a, const ImageOutlinePoint& b, const ImageOutlinePoint& p)
{
    return (double(b.x) - a.x) * (double(p.y) - a.y) - (double(b.y) - a.y) * (double(p.x) - a.x);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    EngineCommands::SetErrorReportMode(0);
    EngineCommands::maxPolygonPoints = 2 + data[0] % 11;
    const int width = 1 + data[1] % 64;
    const int height = 1 + data[2] % 64;
    std::vector<unsigned char> mask(size_t(width) * size_t(height), 0);
    bool anySolid = false;
    for (size_t i = 0; i < mask.size(); ++i) {
        const size_t byte = 3 + i / 8;
        if (byte < size && (data[byte] >> (i % 8)) & 1) {
            mask[i] = 1;
            anySolid = true;
        }
    }

    EngineCommands::GetErrorOccurred();
    ImageOutlinePoint* outline = BuildImageOutline(width, height, mask.data());
    const bool failedToReduce = EngineCommands::GetErrorOccurred() != 0;
    if ((outline == nullptr) == anySolid)
        __builtin_trap();

    std::vector<ImageOutlinePoint> points;
    for (const ImageOutlinePoint* p = outline; p; p = p->next) {
        if (p->x < 0 || p->y < 0 || p->x >= float(width) || p->y >= float(height) ||
            !mask[size_t(p->y) * size_t(width) + size_t(p->x)])
            __builtin_trap();
        points.push_back(*p);
    }
    const size_t n = points.size();
    if (n >= 3) {
        if (!failedToReduce && int(n) > EngineCommands::maxPolygonPoints)
            __builtin_trap();
        for (size_t i = 0; i < n; ++i)
            for (size_t k = 0; k < n; ++k)
                if (Cross(points[i], points[(i + 1) % n], points[k]) < -0.000001)
                    __builtin_trap();
    }
    FreeImageOutline(outline);
    return 0;
}
