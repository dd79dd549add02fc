#include "engine/renderer/ShaderSourceFile.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/Utf8String.h"
#include "engine/platform/File.h"

bool ShaderSourceFile::Read(const char* name, std::string& out)
{
    out.clear();
    cFile file;
    if (!file.OpenToRead(name)) return false;
    // A source is kept as an engine string, which holds no more than this;
    // a bigger file is read only that far.
    const uint32_t size = std::min<uint32_t>(file.GetSize(), static_cast<uint32_t>(UTF8_MAX_BYTES));
    out.resize(size);
    const int32_t got = size ? file.ReadData(out.data(), size) : 0;
    out.resize(got > 0 ? static_cast<size_t>(got) : 0);
    file.Close();
    return true;
}
