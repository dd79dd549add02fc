/*
 * Rewrites shader text by walking its characters once, without parsing the language.
 * RemovePrecision builds a new string and acts only where an identifier starts; the helpers above
 * it measure that word and what follows it. WithVersionLine needs both texts: it looks for a
 * version line in the original and puts the fixed text behind the one it may add. Nothing is kept
 * between calls.
 */
#include "engine/renderer/ShaderSourceFixup.h"

namespace {

bool IsIdentifierChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsIdentifierStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsPrecisionWord(std::string_view word)
{
    return word == "lowp" || word == "mediump" || word == "highp";
}

// The identifier starting at at, or an empty view.
std::string_view IdentifierAt(std::string_view text, size_t at)
{
    if (at >= text.size() || !IsIdentifierStart(text[at])) return {};
    size_t end = at + 1;
    while (end < text.size() && IsIdentifierChar(text[end])) ++end;
    return text.substr(at, end - at);
}

size_t SkipSpaces(std::string_view text, size_t at)
{
    while (at < text.size() && IsSpace(text[at])) ++at;
    return at;
}

// When a precision statement starts at at ("precision", a precision word,
// a type, ";", with any whitespace between), the offset just past its ";".
size_t PrecisionStatementEnd(std::string_view text, size_t at)
{
    // The caller must have matched the whole word "precision" at this offset, as its nine letters
    // are skipped unchecked. Zero can stand for "no statement" because a real end lies beyond
    // those letters. For "precision lowp int;" at offset 0, p goes through 9, 10, 14, 15 and 18,
    // and the result is 19.
    size_t p = at + 9;  // "precision"
    if (p >= text.size() || !IsSpace(text[p])) return 0;
    p = SkipSpaces(text, p);
    std::string_view word = IdentifierAt(text, p);
    if (!IsPrecisionWord(word)) return 0;
    p = SkipSpaces(text, p + word.size());
    std::string_view type = IdentifierAt(text, p);
    if (type.empty()) return 0;
    p = SkipSpaces(text, p + type.size());
    if (p >= text.size() || text[p] != ';') return 0;
    return p + 1;
}

}  // namespace

std::string ShaderSourceFixup::RemovePrecision(std::string_view source)
{
    std::string out;
    out.reserve(source.size());
    size_t i = 0;
    while (i < source.size()) {
        const char c = source[i];
        // Without the look at the previous character, the "highp" in "2highp" would count as a
        // word of its own.
        const bool wordStart = IsIdentifierStart(c) && (i == 0 || !IsIdentifierChar(source[i - 1]));
        if (!wordStart) {
            out += c;
            ++i;
            continue;
        }
        std::string_view word = IdentifierAt(source, i);
        if (word == "precision") {
            if (size_t end = PrecisionStatementEnd(source, i)) {
                // Blanked rather than cut, so compiler messages keep their line numbers.
                for (size_t k = i; k < end; ++k) out += source[k] == '\n' ? '\n' : ' ';
                i = end;
                continue;
            }
        } else if (IsPrecisionWord(word)) {
            const size_t after = i + word.size();
            if (after < source.size() && source[after] == ' ') {
                out += ' ';
                i = after + 1;
                continue;
            }
            // Only the word is skipped here; the next turn of the loop copies the whitespace, so a
            // line break after the word survives.
            if (after < source.size() && IsSpace(source[after])) {
                i = after;
                continue;
            }
        }
        out.append(word);
        i += word.size();
    }
    return out;
}

std::string ShaderSourceFixup::WithVersionLine(std::string_view original, std::string_view fixed)
{
    std::string text;
    const bool hasVersion = original.find("#version") != std::string_view::npos;
    // Sixteen extra bytes cover the 13 characters of the version line.
    text.reserve(fixed.size() + 16);
    if (!hasVersion) text = "#version 110\n";
    text.append(fixed);
    return text;
}
