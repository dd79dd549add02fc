/*
 * Keeps rectangles in a singly linked list that owns its entries. Names and numbers are copied in,
 * so the source rectangles may go afterwards. Entry pointers from First or Find last until Clear,
 * Assign or destruction.
 */
#include "engine/renderer/SubImageList.h"

#include <cstring>

SubImageList::~SubImageList()
{
    Clear();
}

void SubImageList::Clear()
{
    // Iteratively: a sheet may list many thousands of frames.
    while (head_) {
        SubImageEntry* next = head_->next;
        delete head_;
        head_ = next;
    }
}

void SubImageList::PushFront(const SubImageRect& rect)
{
    auto* entry = new SubImageEntry;
    // The readers give valid UTF-8 already.
    entry->name.SetStrN(rect.name.data(), int32_t(rect.name.size()));
    entry->x = rect.x;
    entry->y = rect.y;
    entry->width = rect.width;
    entry->height = rect.height;
    entry->next = head_;
    head_ = entry;
}

void SubImageList::Assign(const std::vector<SubImageRect>& rects)
{
    Clear();
    // Pushing in reading order reverses it: A, B, C ends up as C, B, A.
    for (const SubImageRect& rect : rects)
        PushFront(rect);
}

size_t SubImageList::Count() const
{
    size_t count = 0;
    for (const SubImageEntry* entry = head_; entry; entry = entry->next)
        ++count;
    return count;
}

const SubImageEntry* SubImageList::Find(const char* name) const
{
    if (!name)
        return nullptr;
    // The list is newest first, so the first match is the latest duplicate.
    for (const SubImageEntry* entry = head_; entry; entry = entry->next)
        if (std::strcmp(entry->name.TextOrEmpty(), name) == 0)
            return entry;
    return nullptr;
}
