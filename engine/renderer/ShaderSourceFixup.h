#pragma once
// Turns the engine's shader texts, written in the embedded dialect with
// precision words, into desktop GLSL 1.10 that strict compilers accept.
// Mesa rejects every precision word in a 1.10 source, whatever whitespace
// follows it, and a precision statement emptied of its word
// ("precision  float;") is a syntax error too, so both go.

#include <string>
#include <string_view>

class ShaderSourceFixup {
public:
    ShaderSourceFixup() = delete;

    /// The text with every precision statement ("precision mediump float;")
    /// blanked and every lowp, mediump and highp word removed: a word
    /// followed by a space becomes one space, a word followed by other
    /// whitespace is dropped and the whitespace kept. Only whole words
    /// count; line breaks stay where they were.
    static std::string RemovePrecision(std::string_view source);

    /// What is handed to the compiler: "#version 110\n" and the fixed text,
    /// unless the original text mentions "#version" anywhere (a text with
    /// its own version line keeps it).
    static std::string WithVersionLine(std::string_view original, std::string_view fixed);
};
