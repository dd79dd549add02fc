#pragma once
// Opening web addresses and documents with the desktop's own handler
// ("xdg-open"). The target is passed as a single argument, never through a
// shell, and only targets that cannot start a program are passed at all:
// http and https addresses, and file addresses of existing documents.

#include <string>
#include <string_view>

class cShellOpener {
public:
    cShellOpener() = delete;

    /// True for an http:// or https:// address (scheme in any case) with
    /// something after the "//" and no control characters.
    static bool IsWebAddress(std::string_view text);
    /// True when the absolute path names an existing regular file that the
    /// desktop's handler will show rather than run: not executable, not a
    /// desktop launcher (".desktop").
    static bool IsViewableDocument(const std::string& path);
    /// "file://" followed by the absolute path, percent-encoded.
    static std::string FileAddress(const std::string& absolutePath);

    /// Hands a target that passed one of the checks above to the handler;
    /// false with the reason when it could not be started. The handler runs
    /// on its own; it is reaped when it ends.
    static bool Open(const std::string& target, std::string* error);
    /// The handler program (looked up in the search path); tests point it at
    /// a recorder. An empty name restores "xdg-open".
    static void SetHandlerProgram(const std::string& program);
    static std::string HandlerProgram();
};
