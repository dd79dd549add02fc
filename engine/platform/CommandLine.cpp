/*
 * Cuts a parameter text into arguments in one pass from left to right, storing an argument at each
 * unquoted space or tab and the last one at the end of the text, even if its quote was never
 * closed.
 */
#include "engine/platform/CommandLine.h"

std::vector<std::string> SplitCommandLineArguments(std::string_view text)
{
    std::vector<std::string> arguments;
    std::string current;
    bool inArgument = false;  // something (maybe an empty quoted stretch) was seen
    bool quoted = false;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const char c = text[i];
        if (!quoted && (c == ' ' || c == '\t')) {
            if (inArgument) {
                arguments.push_back(std::move(current));
                // A moved-from string has unspecified content, so it is emptied before reuse.
                current.clear();
                inArgument = false;
            }
            ++i;
            continue;
        }
        // Set before quotes are examined, so that "" still counts as an argument although it adds
        // no character.
        inArgument = true;
        if (c == '\\') {
            std::size_t count = 0;
            while (i < n && text[i] == '\\') {
                ++count;
                ++i;
            }
            if (i < n && text[i] == '"') {
                // Three backslashes and a quote give one backslash and a literal quote; two give
                // one backslash, and the quote then toggles quoting.
                current.append(count / 2, '\\');
                if (count % 2 == 1) {
                    current.push_back('"');
                    ++i;
                }
                // An even count leaves the quote to the next round.
            } else {
                current.append(count, '\\');
            }
            continue;
        }
        if (c == '"') {
            if (quoted && i + 1 < n && text[i + 1] == '"') {
                current.push_back('"');
                i += 2;
                continue;
            }
            quoted = !quoted;
            ++i;
            continue;
        }
        current.push_back(c);
        ++i;
    }
    if (inArgument)
        arguments.push_back(std::move(current));
    return arguments;
}
