#pragma once
// Texts handed to the host: new NUL-terminated char arrays that the caller
// frees with EngineCommands::FreeMemory (delete[]). A command with no text
// returns an array holding only the NUL, never null.

#include <cstddef>

namespace ReturnedText {

/// A new array holding only the NUL.
char* Empty();
/// A new array with a copy of the text ("" for null).
char* Copy(const char* text);
/// A new array with the first length bytes of bytes and a NUL.
char* Copy(const char* bytes, std::size_t length);

} // namespace ReturnedText
