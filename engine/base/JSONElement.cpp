/*
 * Gives the two containers their look-ups, which return pointers the tree still owns, and their
 * clean-up. Deleting a container deletes its children, whose destructors continue downwards, so
 * the recursion goes as deep as the nesting.
 */
#include "engine/base/JSONElement.h"

JSONObject::~JSONObject()
{
    for (int32_t i = 0; i < pairCount; ++i) {
        delete pairs[i];
    }
    delete[] pairs;
}

JSONElement* JSONObject::GetElement(const char* key) const
{
    if (!key) {
        return nullptr;
    }
    for (int32_t i = 0; i < pairCount; ++i) {
        if (pairs[i]->key.CompareTo(key) == 0) {
            return pairs[i]->value;
        }
    }
    return nullptr;
}

JSONArray::~JSONArray()
{
    for (int32_t i = 0; i < elementCount; ++i) {
        delete elements[i];
    }
    delete[] elements;
}

JSONElement* JSONArray::GetElement(int index) const
{
    if (index < 0 || index >= elementCount) {
        return nullptr;
    }
    return elements[index];
}
