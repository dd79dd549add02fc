/*
 * Copies each view into a NUL-terminated string, since a view need not end in one, before passing
 * it to the engine's report.
 */
#include "engine/platform/PlatformReport.h"

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"

void PlatformError(std::string_view message)
{
    Utf8String text;
    text.SetStr(std::string(message).c_str());
    EngineCommands::ReportError(text);
}

void PlatformWarning(std::string_view message)
{
    Utf8String text;
    text.SetStr(std::string(message).c_str());
    EngineCommands::ReportWarning(text);
}
