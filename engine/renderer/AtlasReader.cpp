/*
 * Turns packer text into sub-image rectangles in one forward pass over its lines. After the
 * header, a cursor moves through the regions; the helpers cut text views from the lines, and the
 * shared sub-image functions read the numbers and decide whether a rectangle is kept. The views
 * point into the line list, so that list has to outlive them.
 */
#include "engine/renderer/AtlasReader.h"

#include <optional>

namespace {

constexpr size_t kHeaderLinesSkipped = 4;
constexpr size_t kLinesAfterSize = 3;  // orig, offset, index

bool IsAtlasBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsAtlasBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsAtlasBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

struct NumberPair {
    std::string_view first;
    std::string_view second;
};

// "key: a, b": the first number is the text between the first ':' and the
// ',' after it, the second the trimmed text after that ','.
std::optional<NumberPair> SplitPair(std::string_view line)
{
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const size_t comma = line.find(',', colon + 1);
    if (comma == std::string_view::npos)
        return std::nullopt;
    // "xy: 2, 4" gives " 2" and "4": the first part keeps its leading blank, which therefore
    // counts towards the length limit in FitsNumber.
    return NumberPair{line.substr(colon + 1, comma - colon - 1), Trim(line.substr(comma + 1))};
}

bool FitsNumber(const NumberPair& pair)
{
    return pair.first.size() <= kSubImageMaxNumberBytes &&
           pair.second.size() <= kSubImageMaxNumberBytes;
}

}  // namespace

std::string AtlasNameFor(std::string_view imageFileName)
{
    std::string name(WithoutImageExtension(imageFileName));
    name += ".atlas";
    return name;
}

AtlasStatus ReadAtlasText(std::string_view text, const SubImageReadRules& rules,
                          std::vector<SubImageRect>& regions)
{
    regions.clear();
    const std::vector<std::string> lines = SplitDescriptionLines(text);
    size_t next = kHeaderLinesSkipped;
    for (;;) {
        // Text that runs out before the marker is refused with no regions; a marker among the
        // skipped lines is not seen.
        if (next >= lines.size())
            return AtlasStatus::Unrecognised;
        if (lines[next++].substr(0, 8) == "repeat: ")
            break;
    }

    while (next < lines.size()) {
        const std::string_view name = Trim(lines[next++]);
        if (name.empty()) {
            // A blank line where a name belongs ends the page; anything but
            // blank lines after it is a second page.
            for (size_t rest = next; rest < lines.size(); ++rest) {
                if (!Trim(lines[rest]).empty())
                    return AtlasStatus::MultiplePages;
            }
            break;
        }
        // With a name at index 10, rotate is 11, xy 12 and size 13, and the next name is expected
        // at 17. Indices past the end read as empty text, which SplitPair refuses, so a region cut
        // short there is dropped and the loop ends.
        ++next;  // rotate
        const std::string_view xyLine = next < lines.size() ? lines[next] : std::string_view();
        ++next;
        const std::optional<NumberPair> xy = SplitPair(xyLine);
        if (!xy)
            continue;
        const std::string_view sizeLine = next < lines.size() ? lines[next] : std::string_view();
        ++next;
        const std::optional<NumberPair> size = SplitPair(sizeLine);
        if (!size)
            continue;
        // Advancing before the checks below keeps the cursor on the next name when this region is
        // dropped.
        next += kLinesAfterSize;

        if (name.size() > kSubImageMaxNameBytes || !FitsNumber(*xy) || !FitsNumber(*size))
            continue;
        SubImageRect rect;
        rect.name.assign(name);
        rect.x = ReadSubImageNumber(xy->first, rules.numbers);
        rect.y = ReadSubImageNumber(xy->second, rules.numbers);
        rect.width = ReadSubImageNumber(size->first, rules.numbers);
        rect.height = ReadSubImageNumber(size->second, rules.numbers);
        if (PlaceSubImageRect(rect, rules))
            regions.push_back(std::move(rect));
    }
    return AtlasStatus::Read;
}
