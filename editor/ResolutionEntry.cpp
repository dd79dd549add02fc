/*
 * Defines the project's resolution lists, the fixed presets and the rules by which a resolution is
 * filtered and labelled for an orientation mode. OrientationMode turns the orientation text into a
 * number that ListedInMode and ResolutionChoiceLabel then take.
 */
#include "editor/ResolutionEntry.h"

std::vector<ResolutionEntry> ProjectResolutions;
std::vector<ResolutionEntry> ResolutionChoiceList;

ResolutionEntry::ResolutionEntry(std::int32_t w, std::int32_t h, const wxString& deviceLabel)
    : width(w), height(h), landscape(w >= h ? 1 : 0), custom(0), label(deviceLabel)
{
}

const std::vector<ResolutionEntry>& ResolutionPresets()
{
    // Built once, on the first call; later calls return the same list.
    static const std::vector<ResolutionEntry> presets = [] {
        struct Device {
            const char* label;
            std::int32_t width, height;
        };
        // 750 x 1134 is the size the project files have always used for
        // this device.
        const Device devices[] = {
            {"iPhone 4/4S", 640, 960},
            {"iPhone 5S", 640, 1136},
            {"Samsung Galaxy Tab A 8.0", 768, 1024},
            {"Samsung Galaxy S3", 720, 1280},
            {"iPhone 6/7/8", 750, 1134},
            {"Pixel 2, iPhone 8 Plus", 1080, 1920},
            {"Kindle Fire HDX", 1200, 1920},
            {"iPad Air/2017/2018", 1536, 2048},
            {"iPhone X", 1125, 2436},
        };
        std::vector<ResolutionEntry> list;
        for (const Device& d : devices)
            list.emplace_back(d.width, d.height, d.label);
        // The second pass swaps width and height, so 640 x 960 also appears as 960 x 640, and the
        // constructor marks it as landscape.
        for (const Device& d : devices)
            list.emplace_back(d.height, d.width, d.label);
        return list;
    }();
    return presets;
}

int OrientationMode(const wxString& orientation)
{
    if (orientation == "Portrait")
        return 0;
    if (orientation == "Landscape")
        return 1;
    return 2;
}

bool ListedInMode(const ResolutionEntry& entry, int orientationMode)
{
    // Modes 0 and 1 use the same numbers as the landscape field, so they compare directly; mode 2
    // lists everything.
    return orientationMode == 2 || orientationMode == entry.landscape;
}

wxString ResolutionChoiceLabel(const ResolutionEntry& entry, int orientationMode, float baseWidth,
                               float baseHeight)
{
    const float ratio = float(entry.width) / float(entry.height);
    const char* word = "Landscape";
    // In mode 2 the entry's own shape picks the word. A 1280 x 720 base entry without a label
    // reads "1280 x 720 (1.78) Landscape - BASE - ".
    if (orientationMode == 0 || (orientationMode == 2 && entry.landscape == 0))
        word = "Portrait";
    const bool base = float(entry.width) == baseWidth && float(entry.height) == baseHeight;
    return wxString::Format("%i x %i (%.2f) %s%s - ", entry.width, entry.height, double(ratio), word,
                            base ? " - BASE" : "") +
           entry.label;
}
