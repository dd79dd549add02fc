#pragma once
// Reading the elements of a parsed skeleton file by key and type, as both
// skeleton loaders do: a key of another type than the one asked for counts
// as absent.

#include <cstdint>

#include "engine/base/JSONElement.h"

namespace SkeletonJSON {

inline const JSONObject* AsObject(const JSONElement* element)
{
    return element && element->GetType() == JSONElement::kTypeObject ? static_cast<const JSONObject*>(element)
                                                                     : nullptr;
}

inline const JSONArray* AsArray(const JSONElement* element)
{
    return element && element->GetType() == JSONElement::kTypeArray ? static_cast<const JSONArray*>(element)
                                                                    : nullptr;
}

inline const JSONString* AsString(const JSONElement* element)
{
    return element && element->GetType() == JSONElement::kTypeString ? static_cast<const JSONString*>(element)
                                                                     : nullptr;
}

inline const JSONNumber* AsNumber(const JSONElement* element)
{
    return element && element->GetType() == JSONElement::kTypeNumber ? static_cast<const JSONNumber*>(element)
                                                                     : nullptr;
}

inline const JSONBool* AsBool(const JSONElement* element)
{
    return element && element->GetType() == JSONElement::kTypeBool ? static_cast<const JSONBool*>(element) : nullptr;
}

/// An object with at least one pair; null otherwise.
inline const JSONObject* AsFilledObject(const JSONElement* element)
{
    const JSONObject* object = AsObject(element);
    return object && object->pairCount > 0 ? object : nullptr;
}

/// The number under the key into out; false (out untouched) when the key is
/// absent or not a number.
inline bool ReadNumber(const JSONObject& object, const char* key, float& out)
{
    const JSONNumber* number = AsNumber(object.GetElement(key));
    if (!number)
        return false;
    out = number->value;
    return true;
}

/// The number under the key, or the fallback.
inline float NumberOr(const JSONObject& object, const char* key, float fallback)
{
    ReadNumber(object, key, fallback);
    return fallback;
}

/// The string under the key; null when absent or not a string.
inline const JSONString* StringAt(const JSONObject& object, const char* key)
{
    return AsString(object.GetElement(key));
}

/// A colour word written as hexadecimal text, read as C's "%x" reads it
/// into a 32-bit word (optional blanks, sign and "0x"; more than eight
/// digits keep the low 32 bits). Text without a digit gives the fallback.
uint32_t ParseHexColor(const char* text, uint32_t fallback);

} // namespace SkeletonJSON
