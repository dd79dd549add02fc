// Choosing a file anywhere on the machine through the host's open-file
// dialog; the dialog itself and the copy into the write folder belong to
// PlatformChooseFile.

#include "engine/core/EngineCommands.h"
#include "engine/core/ReturnedText.h"
#include "engine/core/Utf8String.h"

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
