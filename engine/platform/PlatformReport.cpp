#include "engine/platform/PlatformReport.h"

#include "engine/core/EngineCommands.h"
#include "engine/core/Utf8String.h"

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
