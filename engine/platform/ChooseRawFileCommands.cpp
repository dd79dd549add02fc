// Choosing a file anywhere on the machine through the host's open-file
// dialog; the dialog itself and the copy into the write folder belong to
// PlatformChooseFile.

#include "engine/base/ReturnedText.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"

char* EngineCommands::ChooseRawFile(const char* filter, int mode)
{
    Utf8String chosen;
    if (!PlatformChooseFile(chosen, filter, mode)) return ReturnedText::Empty();
    return ReturnedText::Copy(chosen.TextOrEmpty());
}

char* EngineCommands::ChooseRawFile(const char* filter)
{
    return ChooseRawFile(filter, 0);
}
