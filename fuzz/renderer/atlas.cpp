// The ".atlas" reader over arbitrary text.
//
// covers: engine/renderer/AtlasReader.cpp
// covers: engine/renderer/SubImageRect.cpp

#include <string_view>

#include "engine/renderer/AtlasReader.h"
#include "fuzz/renderer/SubImageFuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The selector byte must exist before data[0] is read and size - 1 is taken, which would wrap
    // at zero.
    if (size == 0)
        return 0;
    const SubImageReadRules rules = FuzzSubImageRules(data[0]);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<SubImageRect> regions;
    const AtlasStatus status = ReadAtlasText(text, rules, regions);
    // Unrecognised text must leave the list empty; regions given with another status go on to the
    // rectangle check.
    if (status == AtlasStatus::Unrecognised && !regions.empty())
        __builtin_trap();
    CheckSubImageRects(regions, rules);
    return 0;
}
