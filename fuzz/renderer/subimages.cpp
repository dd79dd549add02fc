// The " subimages.txt" reader over arbitrary text.
//
// covers: engine/renderer/SubImageText.cpp
// covers: engine/renderer/SubImageRect.cpp

#include <string_view>

#include "engine/renderer/SubImageText.h"
#include "fuzz/renderer/SubImageFuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte selects the rules, so an empty input has none to offer; a single byte still
    // runs the reader, on empty text.
    if (size == 0)
        return 0;
    const SubImageReadRules rules = FuzzSubImageRules(data[0]);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto rects = ReadSubImageText(text, rules);
    // Must get the same rules the reader used, or the rectangles would be judged by different
    // ones.
    CheckSubImageRects(rects, rules);
    for (const SubImageRect& r : rects)
        if (r.name.find(':') != std::string::npos)
            __builtin_trap();
    return 0;
}
