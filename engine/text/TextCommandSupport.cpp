/*
 * Looks texts up in the engine's registry and joins error messages piece by piece before handing
 * them to EngineCommands::ReportError. A failed lookup is reported here and gives null, so callers
 * need only test the pointer.
 */
#include "engine/text/TextCommandSupport.h"

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/text/TextBlock.h"

namespace TextCommandSupport {

cTextBlock* FindText(uint32_t textID)
{
    cTextBlock* text = EngineCommands::textRegistry.GetItem(textID);
    if (!text)
        ReportUnsigned("Text ", textID, " does not exist");
    return text;
}

void ReportUnsigned(const char* prefix, uint32_t id, const char* suffix)
{
    Utf8String message(prefix);
    message.AppendUInt(id);
    message.Append(suffix);
    EngineCommands::ReportError(message);
}

void ReportSigned(const char* prefix, uint32_t id, const char* suffix)
{
    Utf8String message(prefix);
    // The cast prints IDs above 2147483647 as negative numbers: 4294967295 comes out as -1.
    message.AppendInt(int32_t(id));
    message.Append(suffix);
    EngineCommands::ReportError(message);
}

void ReportText(const char* prefix, const char* text, const char* suffix)
{
    Utf8String message(prefix);
    message.Append(text ? text : "");
    message.Append(suffix);
    EngineCommands::ReportError(message);
}

} // namespace TextCommandSupport
