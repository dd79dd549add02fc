#pragma once
// Reads a whole shader source file through the engine's file object, so that
// shader names follow the same read and write folder rules as every other
// engine file.

#include <string>

class ShaderSourceFile {
public:
    ShaderSourceFile() = delete;

    /// The file's bytes; false when it cannot be opened for reading.
    static bool Read(const char* name, std::string& out);
};
