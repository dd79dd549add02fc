// Fuzzes the media library's texts of sprite sheets and animation frames
// with arbitrary bytes: the frame counts typed into "Create Sprite Sheet"
// and the preview speed (both compared with the C library's reading of the
// same text, held to 32 bits), the description lines of a sheet sliced by
// counts taken from the input (read back by the tree's own reader), the
// splitting of a frame's image reference into its sheet and its name (a
// reference built from the input's parts must split into those parts), the
// frame list's labels, and the stored speed with the text it is shown as.
//
// covers: editor/media/rules/SpriteSheet.cpp
// covers: editor/media/rules/FrameReference.cpp

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "editor/media/rules/AtlasDescription.h"
#include "editor/media/rules/FrameReference.h"
#include "editor/media/rules/SpriteSheet.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// The count as strtol reads the text up to its first NUL, held to int.
int LibraryCount(std::string_view text)
{
    const std::string copy(text.substr(0, text.find('\0')));
    errno = 0;
    const long value = std::strtol(copy.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

void CheckCount(std::string_view text)
{
    const int count = MediaRules::ParseFrameCount(text);
    Check(count == LibraryCount(text));
    Check(MediaRules::PreviewSpeedOfText(text) == LibraryCount(text));
    for (unsigned limit : {0u, 1u, 16u, 4096u, UINT_MAX}) {
        const bool fits = MediaRules::IsValidFrameCount(count, limit);
        Check(fits == (count >= 1 && static_cast<long long>(count) <= static_cast<long long>(limit)));
    }
}

// A sheet whose size and counts come from the input's first bytes; the
// counts are those the dialog lets through (1 to the side's length).
void CheckSheet(std::string_view text)
{
    if (text.size() < 4)
        return;
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned width = 1 + byte(0) * 7u;
    const unsigned height = 1 + byte(1) * 5u;
    const unsigned across = 1 + byte(2) % (width < 12 ? width : 12);
    const unsigned down = 1 + byte(3) % (height < 12 ? height : 12);

    std::string description;
    unsigned expected = 0;
    MediaRules::ForEachSheetFrame(width, height, across, down, [&](const MediaRules::SheetFrame& frame) {
        Check(frame.index == expected);
        Check(frame.width == width / across && frame.height == height / down);
        Check(frame.width >= 1 && frame.height >= 1);
        Check(frame.x == (expected % across) * frame.width && frame.y == (expected / across) * frame.height);
        Check(frame.x + frame.width <= width && frame.y + frame.height <= height);
        const std::string line = MediaRules::SheetLine(frame);
        Check(line == std::to_string(frame.index) + ".png:" + std::to_string(frame.x) + ":" +
                          std::to_string(frame.y) + ":" + std::to_string(frame.width) + ":" +
                          std::to_string(frame.height) + "\n");
        description += line;
        ++expected;
    });
    Check(expected == across * down);
    const std::vector<std::string> names = MediaRules::AtlasFrameNames(description);
    Check(names.size() == expected);
    for (size_t i = 0; i < names.size(); ++i)
        Check(names[i] == std::to_string(i) + ".png");
}

void CheckReference(std::string_view text)
{
    const bool atlas = MediaRules::IsAtlasFrameReference(text);
    Check(atlas == (text.size() >= 8 && text.substr(0, 8) == "subimage"));
    const std::string_view sheet = MediaRules::AtlasOfReference(text);
    const std::string_view name = MediaRules::SubImageOfReference(text);
    Check(sheet.find('\n') == std::string_view::npos);
    Check(name.find('\n') == std::string_view::npos);
    if (!atlas) {
        Check(sheet.empty() && name.empty());
    } else {
        // Both are pieces of the reference itself: the sheet right after the
        // first line feed, the name at its end.
        const size_t first = text.find('\n');
        if (first == std::string_view::npos) {
            Check(sheet.empty() && name.empty());
        } else {
            Check(text.substr(first + 1, sheet.size()) == sheet);
            Check(text.substr(text.size() - name.size()) == name);
        }
    }

    // The reference the editor builds from a sheet and a name that hold no
    // line feed splits back into them.
    const size_t cut = text.find('\t');
    std::string builtSheet(text.substr(0, cut));
    std::string builtName(cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1));
    for (std::string* part : {&builtSheet, &builtName})
        for (char& c : *part)
            if (c == '\n')
                c = ' ';
    const std::string built = "subimage\n" + builtSheet + "\n" + builtName;
    Check(MediaRules::IsAtlasFrameReference(built));
    Check(MediaRules::AtlasOfReference(built) == builtSheet);
    Check(MediaRules::SubImageOfReference(built) == builtName);
}

void CheckLabel(std::string_view text)
{
    const std::string_view name = MediaRules::FrameShortName(text);
    // The end of the reference, past its last '/' (and, for a sheet's
    // frame, past its last line feed).
    Check(text.substr(text.size() - name.size()) == name);
    Check(name.find('/') == std::string_view::npos);
    if (text.find("subimage\n") != std::string_view::npos)
        Check(name.find('\n') == std::string_view::npos);
    const long number = static_cast<long>(text.size()) - 3;
    Check(MediaRules::FrameLabel(number, text) == std::to_string(number) + " - " + std::string(name));
}

void CheckSpeed(std::string_view text)
{
    const float speed = MediaRules::AnimationSpeedOfText(text);
    Check(std::isfinite(speed) && std::fabs(speed) <= FLT_MAX);
    // What the "Speed:" box shows reads back as the same speed.
    Check(MediaRules::AnimationSpeedOfText(MediaRules::SpeedText(speed)) == speed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckCount(text);
    CheckSheet(text);
    CheckReference(text);
    CheckLabel(text);
    CheckSpeed(text);
    return 0;
}
