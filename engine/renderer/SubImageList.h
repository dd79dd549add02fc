#pragma once
// A root image's sub-image list: named rectangles in pixels of its picture
// (for a padded texture, from the picture's corner), newest first, so that
// of two entries with one name the one read last is found.

#include <cstddef>
#include <vector>

#include "engine/base/Utf8String.h"
#include "engine/renderer/SubImageRect.h"

struct SubImageEntry {
    Utf8String name;
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    SubImageEntry* next = nullptr;
};

class SubImageList {
public:
    SubImageList() = default;
    ~SubImageList();
    SubImageList(const SubImageList&) = delete;
    SubImageList& operator=(const SubImageList&) = delete;

    // Empties the list, then puts each rectangle at the head in turn.
    void Assign(const std::vector<SubImageRect>& rects);
    void PushFront(const SubImageRect& rect);
    void Clear();

    const SubImageEntry* First() const { return head_; }
    bool IsEmpty() const { return head_ == nullptr; }
    size_t Count() const;
    // The first entry whose name equals name byte for byte, or null.
    const SubImageEntry* Find(const char* name) const;

private:
    SubImageEntry* head_ = nullptr;
};
