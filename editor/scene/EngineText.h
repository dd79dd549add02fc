#pragma once
// Engine commands that return text hand over a new array; the editor takes
// it into a string and frees it at once.

#include <string>

inline std::string TakeEngineText(char* text)
{
    if (!text)
        return std::string();
    std::string copy(text);
    delete[] text;
    return copy;
}
