/*
 * Redirects the engine's error, warning and message-box reports into three lists that are shared
 * by the whole program. The constructor empties the lists before it installs the hooks, and the
 * destructor takes the hooks out again. The accessors return references to the shared lists, so
 * what they show changes with later reports and with Clear.
 */
#include "tests/renderer/ReportCapture.h"

#include "engine/core/EngineCommands.h"
#include "engine/platform/DebugOutput.h"
#include "engine/platform/MessageBoxProvider.h"

namespace zntest {

namespace {

// The engine's callbacks are plain function pointers.
std::vector<std::string> recordedErrors;
std::vector<std::string> recordedWarnings;
std::vector<std::string> recordedBoxes;

void RecordError(const char* text)
{
    recordedErrors.emplace_back(text);
}

void RecordWarning(const char* text)
{
    recordedWarnings.emplace_back(text);
}

}  // namespace

ReportCapture::ReportCapture()
{
    Clear();
    DebugOutput::SetSink([](std::string_view) {});
    MessageBoxProvider::Set([](const char*, const char* text) { recordedBoxes.emplace_back(text); });
    EngineCommands::SetErrorCallback(RecordError);
    EngineCommands::SetWarningCallback(RecordWarning);
    EngineCommands::SetErrorReportMode(1);
}

ReportCapture::~ReportCapture()
{
    // Only the hooks are undone here: the recorded texts stay until the next Clear or
    // construction, and the reporting mode stays at 1.
    EngineCommands::SetErrorCallback(nullptr);
    EngineCommands::SetWarningCallback(nullptr);
    MessageBoxProvider::Set(nullptr);
    DebugOutput::SetSink(nullptr);
}

const std::vector<std::string>& ReportCapture::errors() const
{
    return recordedErrors;
}

const std::vector<std::string>& ReportCapture::warnings() const
{
    return recordedWarnings;
}

const std::vector<std::string>& ReportCapture::boxes() const
{
    return recordedBoxes;
}

void ReportCapture::Clear()
{
    recordedErrors.clear();
    recordedWarnings.clear();
    recordedBoxes.clear();
}

}  // namespace zntest
