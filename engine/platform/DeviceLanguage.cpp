/*
 * Takes the letters before the first '_', '.', '@' or '-' of a locale name and lowercases them.
 */
#include "engine/platform/DeviceLanguage.h"

#include <cstring>

std::string LanguageFromLocaleName(const char* name)
{
    if (!name || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 || std::strncmp(name, "C.", 2) == 0)
        return {};
    std::string language;
    for (const char* p = name; *p && *p != '_' && *p != '.' && *p != '@' && *p != '-'; ++p) {
        const char c = *p;
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        // A fifth letter or any non-letter rejects the whole name instead of shortening it: "en1"
        // gives "".
        if (!letter || language.size() == 4)
            return {};
        language += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return language;
}
