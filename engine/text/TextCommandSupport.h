#pragma once
// What the text and font commands share: the lookup that reports a missing
// text, and the messages built from fixed pieces and IDs.

#include <cstdint>

#include "engine/base/Utf8String.h"

class cTextBlock;
class cSpriteMgrEx;

namespace TextCommandSupport {

/// The text of an ID; null after reporting "Text <ID> does not exist".
cTextBlock* FindText(uint32_t textID);
/// Reports prefix + the ID as an unsigned number + suffix.
void ReportUnsigned(const char* prefix, uint32_t id, const char* suffix);
/// Reports prefix + the ID as a signed number + suffix.
void ReportSigned(const char* prefix, uint32_t id, const char* suffix);
/// Reports prefix + text + suffix.
void ReportText(const char* prefix, const char* text, const char* suffix);
/// The manager that draws the texts the commands make.
cSpriteMgrEx* EngineManager();

} // namespace TextCommandSupport

namespace TextCommandSupport {

/// Runs change on the text of the ID, or reports the missing text.
template <class Change>
void WithText(uint32_t textID, Change&& change)
{
    if (cTextBlock* text = FindText(textID))
        change(*text);
}

/// What read gives for the text of the ID; after reporting a missing text,
/// the result type's zero.
template <class Result, class Read>
Result ReadText(uint32_t textID, Read&& read)
{
    cTextBlock* text = FindText(textID);
    return text ? Result(read(*text)) : Result{};
}

} // namespace TextCommandSupport
