#include "engine/renderer/ShaderSourceFile.h"

bool ShaderSourceFile::Read(const char* name, std::string& out)
{
    (void)name;
    out.clear();
    return false;
}
