/*
 * Converts image outlines between linked lists and point vectors, builds test names from
 * descriptions, and collects engine error texts while a test runs. The error callback is a plain
 * function, so the texts land in one file-level list shared by all ErrorRecord objects.
 * Constructing a record empties that list, so a second record also clears what the first has
 * gathered.
 */
#include "tests/renderer/OutlineTestSupport.h"

#include <cctype>

#include "engine/core/EngineCommands.h"
#include "engine/platform/DebugOutput.h"

namespace zntest {

std::string CaseName(const char* what, size_t index)
{
    std::string name;
    bool upper = true;
    // A null description counts as empty and gives "_3" for index 3.
    for (const char* c = what ? what : ""; *c; ++c) {
        const unsigned char ch = static_cast<unsigned char>(*c);
        if (std::isalnum(ch)) {
            name += upper ? static_cast<char>(std::toupper(ch)) : static_cast<char>(ch);
            upper = false;
        } else {
            upper = true;
        }
    }
    return name + "_" + std::to_string(index);
}

namespace {

std::vector<std::string> recordedErrors;

void Record(const char* text)
{
    recordedErrors.emplace_back(text);
}

}  // namespace

OutlinePoints PointsOf(const ImageOutlinePoint* outline)
{
    OutlinePoints points;
    for (; outline; outline = outline->next) points.emplace_back(outline->x, outline->y);
    return points;
}

ImageOutlinePoint* MakeOutline(const OutlinePoints& points)
{
    ImageOutlinePoint* head = nullptr;
    // Points at the slot to fill next, so the first node needs no special case and no points give
    // null.
    ImageOutlinePoint** link = &head;
    for (const auto& [x, y] : points) {
        *link = new ImageOutlinePoint{x, y, nullptr};
        link = &(*link)->next;
    }
    return head;
}

ErrorRecord::ErrorRecord()
{
    recordedErrors.clear();
    DebugOutput::SetSink([](std::string_view) {});
    EngineCommands::SetErrorCallback(Record);
    EngineCommands::SetErrorReportMode(1);
}

ErrorRecord::~ErrorRecord()
{
    EngineCommands::SetErrorCallback(nullptr);
    DebugOutput::SetSink(nullptr);
}

const std::vector<std::string>& ErrorRecord::errors() const
{
    return recordedErrors;
}

}  // namespace zntest
