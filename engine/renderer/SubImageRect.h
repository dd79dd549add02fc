#pragma once
// Named rectangles of a texture as the description readers give them
// (" subimages.txt": SubImageText.h, ".atlas": AtlasReader.h), and the
// rules they share for lines, numbers and clamping. The readers are pure:
// they take the file's bytes and give the rectangles in file order.

#include <string>
#include <string_view>
#include <vector>

struct SubImageRect {
    std::string name;
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// How the numbers of a description are read, scaled and clamped: the image
// loader reads C floats scaled by the load scale; the resized loader and
// the pre-cache writer read C integers scaled by their resize factors.
struct SubImageReadRules {
    enum class Numbers { Float, Integer };
    Numbers numbers = Numbers::Float;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float clampWidth = 0.0f;
    float clampHeight = 0.0f;
};

// Longest name and number texts a description may hold; longer fields make
// the line (or atlas region) be skipped.
constexpr size_t kSubImageMaxNameBytes = 1023;
constexpr size_t kSubImageMaxNumberBytes = 29;

// The file's lines as the engine's line reader gives them: split at line
// feeds, carriage returns and line feeds trimmed from both ends, each cut
// at its first NUL byte and made valid UTF-8 (bytes that are not UTF-8 are
// taken as Windows-1252).
std::vector<std::string> SplitDescriptionLines(std::string_view text);

// A number text as C's atof (Float) or atoi (Integer) reads it, whatever
// the process's locale: leading blanks skipped, the longest number prefix
// taken, 0 when there is none.
float ReadSubImageNumber(std::string_view text, SubImageReadRules::Numbers form);

// The image file name without its extension: cut at its last '.', unless
// that '.' lies in a folder name.
std::string_view WithoutImageExtension(std::string_view imageFileName);

// Scales and clamps a rectangle read with the given numbers into the
// clamp size. False when the rectangle is unusable: a number that is not
// finite, or a width or height that is not positive, before or after
// clamping.
bool PlaceSubImageRect(SubImageRect& rect, const SubImageReadRules& rules);
