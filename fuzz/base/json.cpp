// Fuzzes the JSON reader with arbitrary bytes: it must never crash, hang or
// leak, and every tree it returns must hold together (counts match arrays,
// lookups find what the arrays hold, kinds are the known ones).
//
// covers: engine/base/JSONParser.cpp
// covers: engine/base/JSONElement.cpp

#include "engine/base/JSONElement.h"
#include "engine/core/EngineCommands.h"
#include "engine/core/JSONReader.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

void Check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

void Walk(const JSONElement* element, int depth)
{
    Check(element != nullptr);
    Check(depth <= kJSONMaxDepth);
    Check(element->next == nullptr);
    switch (element->GetType()) {
    case JSONElement::kTypeObject: {
        const JSONObject* object = static_cast<const JSONObject*>(element);
        Check(object->pairCount >= 0);
        Check((object->pairCount == 0) == (object->pairs == nullptr));
        for (int32_t i = 0; i < object->pairCount; ++i) {
            const JSONKeyPair* pair = object->pairs[i];
            Check(pair->next == nullptr);
            Check(!pair->key.IsNeverSet());
            // A lookup finds the first pair whose key has the same bytes.
            const JSONElement* expected = pair->value;
            for (int32_t j = 0; j < i; ++j) {
                if (std::strcmp(object->pairs[j]->key.TextOrEmpty(), pair->key.TextOrEmpty()) == 0) {
                    expected = object->pairs[j]->value;
                    break;
                }
            }
            Check(object->GetElement(pair->key.TextOrEmpty()) == expected);
            Walk(pair->value, depth + 1);
        }
        break;
    }
    case JSONElement::kTypeArray: {
        const JSONArray* array = static_cast<const JSONArray*>(element);
        Check(array->elementCount >= 0);
        Check((array->elementCount == 0) == (array->elements == nullptr));
        Check(array->GetElement(-1) == nullptr);
        Check(array->GetElement(array->elementCount) == nullptr);
        for (int32_t i = 0; i < array->elementCount; ++i) {
            Check(array->GetElement(i) == array->elements[i]);
            Walk(array->elements[i], depth + 1);
        }
        break;
    }
    case JSONElement::kTypeString: {
        const JSONString* string = static_cast<const JSONString*>(element);
        Check(string->value.IsNeverSet() || string->value.ByteLength() > 0);
        break;
    }
    case JSONElement::kTypeNumber:
        break;
    case JSONElement::kTypeBool:
        Check(static_cast<const JSONBool*>(element)->value <= 1);
        break;
    case JSONElement::kTypeNone:
        break;
    default:
        Check(false);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Record errors without printing them: the fuzzer runs millions of inputs.
    static const bool quiet = (EngineCommands::SetErrorReportMode(0), true);
    (void)quiet;

    std::unique_ptr<JSONElement> fromBytes(ParseJSONBytes(reinterpret_cast<const char*>(data), size, "fuzz"));
    if (fromBytes) {
        Check(fromBytes->GetType() == JSONElement::kTypeObject || fromBytes->GetType() == JSONElement::kTypeArray);
        Walk(fromBytes.get(), 1);
    }

    // The same text through the C-text entry must give the same verdict.
    std::string text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<JSONElement> fromText(ParseJSON(text.c_str()));
    Check((fromText != nullptr) == (fromBytes != nullptr));
    return 0;
}
