/*
 * Turns a ';'-separated pattern list into globs that ignore ASCII case. ToGlobs cuts out each
 * piece, trims it and passes it through BothCases, keeping the order of the list and sharing no
 * state between calls.
 */
#include "engine/platform/FileDialogPatterns.h"

namespace {

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string BothCases(const std::string& pattern)
{
    std::string glob;
    bool inBrackets = false;  // a set the pattern wrote itself stays as it is
    for (char c : pattern) {
        if (c == '[')
            inBrackets = true;
        else if (c == ']')
            inBrackets = false;
        if (!inBrackets && IsAsciiLetter(c)) {
            // ASCII cases differ only in bit 0x20, so setting and clearing it gives both: 'j'
            // (0x6A) and 'J' (0x4A).
            const char lower = static_cast<char>(c | 0x20);
            const char upper = static_cast<char>(c & ~0x20);
            glob += '[';
            glob += lower;
            glob += upper;
            glob += ']';
        } else {
            glob += c;
        }
    }
    return glob;
}

} // namespace

std::vector<std::string> FileDialogPatterns::ToGlobs(const std::string& patterns)
{
    std::vector<std::string> globs;
    std::size_t start = 0;
    // The <= lets start equal the size, as after the last ';' of "a;"; that piece is empty and
    // skipped, and end + 1 then ends the loop.
    while (start <= patterns.size()) {
        std::size_t end = patterns.find(';', start);
        if (end == std::string::npos)
            end = patterns.size();
        const std::string pattern = Trimmed(patterns.substr(start, end - start));
        if (pattern == "*.*")
            globs.push_back("*");
        else if (!pattern.empty())
            globs.push_back(BothCases(pattern));
        start = end + 1;
    }
    return globs;
}
