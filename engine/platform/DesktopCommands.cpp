// The desktop services: message box, open-file dialogs, starting and ending
// programs, and opening web addresses and documents.

#include <string>
#include <vector>

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/ChildProcesses.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/DesktopPaths.h"
#include "engine/platform/FileDialogProvider.h"
#include "engine/platform/FullScreenAside.h"
#include "engine/platform/ImageChooserHooks.h"
#include "engine/platform/MessageBoxProvider.h"
#include "engine/platform/NetworkState.h"
#include "engine/platform/PicturesFolder.h"
#include "engine/platform/ShellOpener.h"

namespace {

// Formats the dialog's numeric code into a warning; both file dialogs below report through this.
void WarnDialogError(int code)
{
    Utf8String message;
    message.Format("Open File Dialog Error: %d", code);
    EngineCommands::ReportWarning(message);
}

// The part after the last '/' or '\'.
std::string BareName(const std::string& path)
{
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Builds the request for PlatformChooseFile. A null or empty filter falls back to all files, and
// the dialog is tied to the engine's window only when there is one.
FileDialogRequest ChooseFileRequest(const char* filter)
{
    FileDialogRequest request;
    request.ownedByWindow = EngineCommands::platformWindow != nullptr;
    request.mustExist = true;
    if (filter && *filter) {
        // At most the first 90 characters, never cutting a character apart.
        const Utf8String pattern(filter);
        std::string patterns = pattern.GetStr();
        // The limit counts characters while resize counts bytes, so the cut is converted first:
        // 100 characters of two bytes each are cut at byte 180, not at byte 90.
        if (pattern.CharCount() > 90)
            patterns.resize(static_cast<std::size_t>(pattern.ByteOffsetOfChar(90)));
        request.filterName = "File";
        request.patterns = patterns;
    } else {
        request.filterName = "All Files";
        request.patterns = "*.*";
    }
    return request;
}

} // namespace

void EngineCommands::PlatformMessage(const char* text)
{
    // Lives until the function returns, so it covers the whole time the box is shown.
    FullScreenAside aside;
    MessageBoxProvider::Show("Message", text ? text : "");
}

// Mode 1 returns the chosen path itself; every other mode copies the file into the write folder
// and returns its bare name. On false, out is left untouched.
bool EngineCommands::PlatformChooseFile(Utf8String& out, const char* filter, int mode)
{
    const FileDialogRequest request = ChooseFileRequest(filter);
    FileDialogAnswer answer;
    {
        // The inner block ends the aside as soon as the dialog returns, before any warning or
        // copying.
        FullScreenAside aside;
        answer = FileDialogProvider::ChooseOpenFile(request);
    }
    if (!answer.chosen || answer.path.empty()) {
        // A dialog that ends without a choice and without an error code is not reported; the
        // caller just gets false.
        if (answer.errorCode != 0)
            WarnDialogError(answer.errorCode);
        return false;
    }
    if (mode == 1) {
        out.SetStr(answer.path.c_str());
        return true;
    }
    const std::string name = BareName(answer.path);
    const std::string destination = DesktopPaths::WriteFolderFile(name);
    // A path ending in a separator has an empty bare name and is refused here, as there would be
    // no file name to return.
    if (name.empty() || !DesktopPaths::CopyFileReplacing(answer.path, destination)) {
        // The app would otherwise open a file that is not there.
        Utf8String message;
        message.Format("Failed to copy chosen file \"%s\" to the write folder", answer.path.c_str());
        ReportWarning(message);
        return false;
    }
    out.SetStr(name.c_str());
    return true;
}

ImageChooserHooks& GetImageChooserHooks()
{
    // One set of hooks serves the whole program. It is created on first use and returned by
    // reference, so what one caller installs the others see; callers test a hook for null before
    // calling it.
    static ImageChooserHooks hooks;
    return hooks;
}

// Unlike PlatformChooseFile, this hands the result to the finishChoosing hook instead of returning
// it, and passes the original path without copying the file.
void EngineCommands::PlatformShowChooseImageScreen()
{
    FileDialogRequest request;
    request.filterName = "Image Files";
    request.patterns = "*.jpg;*.png;*.bmp";
    request.startFolder = PicturesFolder::FindOrCreate();
    request.ownedByWindow = false;
    request.mustExist = true;
    FileDialogAnswer answer;
    {
        FullScreenAside aside;
        answer = FileDialogProvider::ChooseOpenFile(request);
    }
    const bool chosen = answer.chosen && !answer.path.empty();
    if (!chosen)
        WarnDialogError(answer.errorCode);
    // The hook is called even when nothing was chosen, with null, so the waiting side learns that
    // the choice is over. The path belongs to the local answer and is valid only during the call.
    if (void (*finish)(const char*) = GetImageChooserHooks().finishChoosing)
        finish(chosen ? answer.path.c_str() : nullptr);
}

void EngineCommands::PlatformCloseCameraPreview()
{
    // The same condition as in PlatformShowCameraPreview: without an engine window no preview was
    // opened, so there is none to close.
    if (!platformWindow)
        return;
    if (void (*close)() = GetImageChooserHooks().closeCaptureScreen)
        close();
}

int EngineCommands::GetInternetState()
{
    return NetworkState::HasExternalInterface() ? 1 : 0;
}

void EngineCommands::OpenBrowser(const char* url)
{
    if (!url || !*url)
        return;
    std::string target = url;
    if (target.find(':') == std::string::npos)
        target.insert(0, "http://");
    if (!cShellOpener::IsWebAddress(target)) {
        // Anything but a web address could make the desktop start a program.
        Utf8String message;
        message.Format("Cannot open \"%s\" in the browser, only http and https addresses are allowed", url);
        ReportWarning(message);
        return;
    }
    std::string error;
    if (!cShellOpener::Open(target, &error)) {
        Utf8String message;
        message.Format("Failed to open browser: %s", error.c_str());
        ReportWarning(message);
    }
}

// Returns the process ID that GetAppRunning and TerminateApp take, or 0 after a warning when
// nothing was started.
std::int32_t EngineCommands::RunApp(const char* path, const char* parameters)
{
    std::string program = path ? path : "";
    if (program.empty()) {
        ReportWarning(Utf8String("Failed to create process"));
        return 0;
    }
    std::string resolved = program;
    // A name that resolves to a file is replaced by its full path; otherwise the text is tried as
    // given, since Start does not look in the search path.
    if (DesktopPaths::ResolveReadPath(resolved))
        program = resolved;
    // Null parameters become an empty text, which splits into no arguments.
    const std::vector<std::string> arguments = SplitCommandLineArguments(parameters ? parameters : "");
    std::string error;
    const int processID = cChildProcesses::Start(program, arguments, &error);
    if (processID <= 0) {
        ReportWarning(Utf8String("Failed to create process"));
        return 0;
    }
    return processID;
}

int EngineCommands::GetAppRunning(std::int32_t processID)
{
    return cChildProcesses::IsRunning(processID) ? 1 : 0;
}

void EngineCommands::TerminateApp(std::int32_t processID)
{
    // The result is dropped: an ID that RunApp did not hand out, or whose program has ended, is
    // ignored without a warning.
    cChildProcesses::Terminate(processID);
}

void EngineCommands::ViewFile(const char* path)
{
    std::string full = path ? path : "";
    // Resolving comes first because the document check and the file address below both work on the
    // full path, not on the app's name for the file.
    if (full.empty() || !DesktopPaths::ResolveReadPath(full)) {
        ReportError(Utf8String("Could not find specified file"));
        return;
    }
    if (!cShellOpener::IsViewableDocument(full)) {
        // A program or desktop launcher would be started, not shown.
        Utf8String message;
        message.Format("Cannot view \"%s\", it is not a document", full.c_str());
        ReportWarning(message);
        return;
    }
    std::string error;
    if (!cShellOpener::Open(cShellOpener::FileAddress(full), &error)) {
        Utf8String message;
        message.Format("Failed to open file viewer: %s", error.c_str());
        ReportWarning(message);
    }
}
