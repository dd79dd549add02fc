/*
 * Test helpers that turn linked outlines into point lists and back, and that collect engine error
 * texts in one list, shared by every ErrorRecord, while such a record is alive.
 */
#include "tests/sprites/OutlineTestSupport.h"

#include "engine/core/EngineCommands.h"
#include "engine/platform/DebugOutput.h"

namespace zntest {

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
    // link points at the pointer to fill next, so the points keep their order and an empty list
    // gives null. The nodes come from new and pass to the caller.
    ImageOutlinePoint* head = nullptr;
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
