#include "engine/runtime/CompanyName.h"

#include "engine/core/EngineState.h"

Utf8String CleanCompanyName(const char* name)
{
    Utf8String clean(name ? name : "");
    for (const char separator : {'/', '\\', '.', ':'})
        clean.ReplaceChar(static_cast<unsigned char>(separator), '_');
    clean.Strip("\\/.:\t*");
    const int excess = clean.ByteLength() - EngineState::kMaxCompanyNameBytes;
    // Whole characters, as many as there are excess bytes: the result may
    // end up shorter than the limit, never longer.
    if (excess > 0)
        clean.RemoveLastChars(excess);
    return clean;
}
