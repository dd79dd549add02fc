#pragma once
// The project's resolutions: the 18 device presets (portrait, then the same
// devices in landscape), then the project's own; and the part of them the
// resolution choice shows for the chosen orientation.

#include <cstdint>
#include <vector>

#include <wx/string.h>

struct ResolutionEntry {
    ResolutionEntry(std::int32_t w, std::int32_t h, const wxString& deviceLabel);

    std::int32_t width;
    std::int32_t height;
    std::int32_t landscape;  // 1 when width >= height (a square counts as landscape)
    std::uint8_t custom;     // 1 for the project's own resolutions, 0 for a preset
    wxString label;          // the devices of a preset; empty for a custom entry
};

// Every resolution of the project: the presets, then the custom entries.
extern std::vector<ResolutionEntry> ProjectResolutions;
// The entries shown in the resolution choice, in its order.
extern std::vector<ResolutionEntry> ResolutionChoiceList;

// The 18 presets in list order.
const std::vector<ResolutionEntry>& ResolutionPresets();

// 0 for "Portrait", 1 for "Landscape", 2 for anything else (exact text).
int OrientationMode(const wxString& orientation);

// The choice item of an entry: "%i x %i (%.2f)", the orientation word, the
// base mark when it is the base resolution, " - " and the entry's label.
wxString ResolutionChoiceLabel(const ResolutionEntry& entry, int orientationMode, float baseWidth,
                               float baseHeight);

// Whether an entry is listed in that orientation mode.
bool ListedInMode(const ResolutionEntry& entry, int orientationMode);

// The largest width or height the editor takes for a resolution or a
// scene: far beyond any device, small enough that the grid and the layouts
// of a scene that size stay cheap.
constexpr long kMaxSceneDimension = 32768;
