/*
 * Each path allocates a fresh array with room for the NUL, so null or empty text still yields one
 * byte.
 */
#include "engine/base/ReturnedText.h"

#include <cstring>

namespace ReturnedText {

char* Empty()
{
    return new char[1]{'\0'};
}

char* Copy(const char* text)
{
    return text ? Copy(text, std::strlen(text)) : Empty();
}

char* Copy(const char* bytes, std::size_t length)
{
    char* copy = new char[length + 1];
    if (length > 0)
        std::memcpy(copy, bytes, length);
    copy[length] = '\0';
    return copy;
}

} // namespace ReturnedText
