/*
 * Forwards the engine's error commands to ErrorReporter, which holds the message, mode, flag and
 * callbacks; no state is kept here.
 */
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/core/ErrorReporter.h"

// May not return: in modes other than 0 and 1 the reporter can throw an int on the host thread, so
// callers must first release what they hold.
void EngineCommands::ReportError(const Utf8String& message)
{
    ErrorReporter::ReportError(message);
}

void EngineCommands::ReportErrorText(const char* message)
{
    ErrorReporter::ReportErrorText(message);
}

void EngineCommands::ReportWarning(const Utf8String& message)
{
    ErrorReporter::ReportWarning(message);
}

void EngineCommands::SetErrorReportMode(int mode)
{
    ErrorReporter::SetMode(mode);
}

int EngineCommands::GetLastErrorMessage(Utf8String& destination)
{
    return ErrorReporter::CopyLastMessage(destination);
}

// The caller owns the new array.
char* EngineCommands::GetLastErrorMessageCopy()
{
    return ErrorReporter::NewLastMessageCopy();
}

// Reading clears the flag: after one error the first call gives 1 and the next gives 0.
int EngineCommands::GetErrorOccurred()
{
    return ErrorReporter::TakeErrorFlag() ? 1 : 0;
}

void EngineCommands::SetWarningCallback(MessageCallback callback)
{
    ErrorReporter::SetWarningCallback(callback);
}

void EngineCommands::SetErrorCallback(MessageCallback callback)
{
    ErrorReporter::SetErrorCallback(callback);
}

void EngineCommands::SetHostCallback(HostCallback callback)
{
    ErrorReporter::SetHostCallback(callback);
}

void EngineCommands::CallHostCallback(const char* name, const char* value)
{
    ErrorReporter::CallHostCallback(name, value);
}

void EngineCommands::ShowMessageBox(const char* text)
{
    ErrorReporter::ShowMessageBox(text);
}
