/*
 * Copies each message by its length into the engine's string type, because a string_view need not
 * end in a zero, then reports it.
 */
#include "engine/renderer/ImageReport.h"

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"

namespace {

Utf8String ToEngineText(std::string_view message)
{
    Utf8String text;
    text.SetStrN(message.data(), int32_t(message.size()));
    return text;
}

}  // namespace

void ImageWarning(std::string_view message)
{
    EngineCommands::ReportWarning(ToEngineText(message));
}

void ImageError(std::string_view message)
{
    EngineCommands::ReportError(ToEngineText(message));
}
