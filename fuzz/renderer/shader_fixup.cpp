// The precision-word fix-up over arbitrary shader text: it keeps every line
// break, never grows the text, leaves no precision word before whitespace,
// and a second pass changes nothing.
//
// covers: engine/renderer/ShaderSourceFixup.cpp

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/renderer/ShaderSourceFixup.h"

namespace {

bool IsIdentifierChar(char c)
{
    // Plain ASCII ranges keep the answer independent of the locale; bytes above 127 count as word
    // boundaries.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Looks for each word at an identifier start with whitespace right after it. "highp float"
// matches, while "xhighp float", "highp;" and a "highp" that ends the text do not.
bool HasPrecisionWordBeforeSpace(std::string_view text)
{
    for (std::string_view word : {"lowp", "mediump", "highp"}) {
        // Resuming one character on keeps a rejected hit from hiding a later one: in "xlowp lowp "
        // the hit at 1 follows 'x', the one at 6 counts.
        for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
            const size_t end = at + word.size();
            const bool starts = at == 0 || !IsIdentifierChar(text[at - 1]);
            const bool spaced = end < text.size() && (text[end] == ' ' || text[end] == '\t' || text[end] == '\n' ||
                                                      text[end] == '\r' || text[end] == '\v' || text[end] == '\f');
            if (starts && spaced) return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The view carries its own length, so zero bytes inside the input are part of the source and
    // no terminator is needed.
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    const std::string fixed = ShaderSourceFixup::RemovePrecision(source);
    if (fixed.size() > source.size()) __builtin_trap();
    if (std::count(fixed.begin(), fixed.end(), '\n') != std::count(source.begin(), source.end(), '\n'))
        __builtin_trap();
    if (HasPrecisionWordBeforeSpace(fixed)) __builtin_trap();
    if (ShaderSourceFixup::RemovePrecision(fixed) != fixed) __builtin_trap();
    const std::string full = ShaderSourceFixup::WithVersionLine(source, fixed);
    // Only the lengths are compared, so this holds whether or not a line was added.
    if (full.size() < fixed.size()) __builtin_trap();
    return 0;
}
