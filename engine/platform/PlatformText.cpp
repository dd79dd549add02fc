/*
 * Allocates one byte more than the text for the closing NUL.
 */
#include "engine/platform/PlatformText.h"

#include <cstring>

char* NewText(std::string_view text)
{
    char* copy = new char[text.size() + 1];
    // An empty view may hold a null pointer, which memcpy must not be given.
    if (!text.empty()) std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = 0;
    return copy;
}
