#include "engine/platform/DesktopPaths.h"

#include <fstream>

// PROVISIONAL until the file family lands: raw paths only.
bool DesktopPaths::ResolveReadPath(std::string& path)
{
    if (path.rfind("raw:", 0) == 0)
        path.erase(0, 4);
    if (path.empty() || path[0] != '/')
        return false;
    std::ifstream file(path);
    return file.good();
}

std::string DesktopPaths::WriteFolderFile(const std::string& name)
{
    return name;
}

bool DesktopPaths::CopyFileReplacing(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    if (!in || !out)
        return false;
    out << in.rdbuf();
    return static_cast<bool>(out);
}
