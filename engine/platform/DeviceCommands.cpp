// Device information.

#include <cstring>
#include <string>

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/OsServices.h"
#include "engine/platform/ProcessorCount.h"

namespace {

char* NewText(const std::string& text)
{
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

}  // namespace

int EngineCommands::GetNumProcessors()
{
    return PlatformProcessorCount();
}

// The engine reports the desktop family it was written for; apps compare
// these texts, so they stay as they are on every desktop system.
char* EngineCommands::GetDeviceName()
{
    return NewText("windows");
}

void EngineCommands::PlatformGetDeviceName(Utf8String& out)
{
    out.SetStr("windows");
}

char* EngineCommands::GetDeviceBaseName()
{
    return NewText("windows");
}

// The version names are those of the other system's releases; there is no
// such release here.
char* EngineCommands::GetDeviceVersion()
{
    return NewText("unknown");
}

char* EngineCommands::GetDeviceLanguage()
{
    return NewText(cOsServices::LocaleLanguage());
}
