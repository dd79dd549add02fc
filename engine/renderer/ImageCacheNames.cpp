#include "engine/renderer/ImageCacheNames.h"

#include <charconv>

namespace {

// Cut at the last '.' that belongs to the file name itself.
std::string WithoutExtension(const std::string& path)
{
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos) return path;
    const size_t slash = path.find_last_of("/\\");
    if (slash != std::string::npos && slash > dot) return path;
    return path.substr(0, dot);
}

// Six decimals as "%.6f" writes them in the C locale, whatever locale the
// host process has set.
void AppendFixed6(std::string& out, float value)
{
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                      std::chars_format::fixed, 6);
    if (error == std::errc()) out.append(buffer, end);
}

}  // namespace

std::string ImageCacheFileName(const std::string& sourcePath, float scaleX, float scaleY)
{
    std::string name = WithoutExtension(sourcePath);
    name += '_';
    AppendFixed6(name, scaleX);
    name += '_';
    AppendFixed6(name, scaleY);
    name += ".png";
    return name;
}

std::string ImageCacheSubImagesFileName(const std::string& cacheFileName)
{
    return WithoutExtension(cacheFileName) + " subimages.txt";
}
