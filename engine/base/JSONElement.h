#pragma once
// The tree the engine's JSON reader builds. Callers ask an element for its
// kind with GetType and then read the value fields of that kind directly.
// A container owns everything below it: deleting the root frees the tree.

#include <cstdint>

#include "engine/base/Utf8String.h"

class JSONElement {
public:
    enum Type { kTypeNone = 0, kTypeObject = 1, kTypeArray = 2, kTypeString = 3, kTypeNumber = 4, kTypeBool = 5 };

    JSONElement() = default;
    JSONElement(const JSONElement&) = delete;
    JSONElement& operator=(const JSONElement&) = delete;
    virtual ~JSONElement() = default;
    virtual int GetType() const { return kTypeNone; }

    // Chains the elements of a container while it is being read; null in a
    // finished tree.
    JSONElement* next = nullptr;
};

/// One member of an object: its key, its value, and the link used while the
/// object is being read.
class JSONKeyPair {
public:
    JSONKeyPair() = default;
    JSONKeyPair(const JSONKeyPair&) = delete;
    JSONKeyPair& operator=(const JSONKeyPair&) = delete;
    ~JSONKeyPair() { delete value; }

    Utf8String key;
    JSONElement* value = nullptr;
    JSONKeyPair* next = nullptr;
};

class JSONObject : public JSONElement {
public:
    ~JSONObject() override;
    int GetType() const override { return kTypeObject; }
    /// The value of the first pair whose key equals the text byte for byte;
    /// null when there is none.
    JSONElement* GetElement(const char* key) const;

    int32_t pairCount = 0;
    JSONKeyPair** pairs = nullptr;
};

class JSONArray : public JSONElement {
public:
    ~JSONArray() override;
    int GetType() const override { return kTypeArray; }
    /// The element at the index; null for an index outside 0..count-1.
    JSONElement* GetElement(int index) const;

    int32_t elementCount = 0;
    JSONElement** elements = nullptr;
};

class JSONString : public JSONElement {
public:
    int GetType() const override { return kTypeString; }
    /// The text with its escapes undone; never set for an empty string.
    Utf8String value;
};

class JSONNumber : public JSONElement {
public:
    int GetType() const override { return kTypeNumber; }
    float value = 0.0f;
};

class JSONBool : public JSONElement {
public:
    int GetType() const override { return kTypeBool; }
    uint8_t value = 0;
};

class JSONNull : public JSONElement {
public:
    int GetType() const override { return kTypeNone; }
};
