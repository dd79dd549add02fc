/*
 * Decides what may be given to the desktop's handler, and starts that handler. A caller puts text
 * through IsWebAddress, or a path through IsViewableDocument and then FileAddress, and passes the
 * result to Open, which relies on that check having been made. The handler's name is shared by all
 * callers and guarded by one lock.
 */
#include "engine/platform/ShellOpener.h"

#include <mutex>

#include "engine/platform/ChildProcesses.h"
#include "engine/platform/DocumentCheck.h"

namespace {

std::mutex& HandlerLock()
{
    static std::mutex lock;
    return lock;
}

std::string& Handler()
{
    static std::string program = "xdg-open";
    return program;
}

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

} // namespace

bool cShellOpener::IsWebAddress(std::string_view text)
{
    std::size_t rest = 0;
    if (StartsWithNoCase(text, "http://"))
        rest = 7;
    else if (StartsWithNoCase(text, "https://"))
        rest = 8;
    else
        return false;
    if (text.size() == rest)
        return false;
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f)
            return false;
    return true;
}

bool cShellOpener::IsViewableDocument(const std::string& path)
{
    if (path.empty() || path[0] != '/')
        return false;
    for (unsigned char c : path)
        if (c < 0x20 || c == 0x7f)
            return false;
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    // The length test turns the prefix match into a match of the whole extension: "/a/x.desktop"
    // is refused here, "/a/x.desktop2" is not. A dot before the last slash belongs to a folder
    // name and does not count.
    if (dot != std::string::npos && dot > slash && StartsWithNoCase(std::string_view(path).substr(dot), ".desktop") &&
        path.size() - dot == 8)
        return false;
    return DocumentCheck::IsRegularNonExecutableFile(path);
}

std::string cShellOpener::FileAddress(const std::string& absolutePath)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string address = "file://";
    for (unsigned char c : absolutePath) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            address.push_back(static_cast<char>(c));
        } else {
            address.push_back('%');
            // High half of the byte first: a space (0x20) becomes "%20". Characters of several
            // bytes are encoded byte by byte.
            address.push_back(hex[c >> 4]);
            address.push_back(hex[c & 15]);
        }
    }
    return address;
}

bool cShellOpener::Open(const std::string& target, std::string* error)
{
    // A copy taken under the lock, which is free again before the process is started.
    const std::string program = HandlerProgram();
    return cChildProcesses::StartDetached(program, {target}, error);
}

void cShellOpener::SetHandlerProgram(const std::string& program)
{
    std::lock_guard<std::mutex> lock(HandlerLock());
    Handler() = program.empty() ? std::string("xdg-open") : program;
}

std::string cShellOpener::HandlerProgram()
{
    std::lock_guard<std::mutex> lock(HandlerLock());
    return Handler();
}
