#pragma once
// The engine's hashed list from an ID (or a text, or an address) to an
// object pointer: one per object family. The table has a fixed number of
// buckets chosen at construction and never rehashes; each bucket holds a
// singly linked chain with the newest node at its head.
//
// A registry owns its nodes and the copies of its text keys, never its
// items: whoever removes an item deletes it. It can be walked with
// GetFirst/GetNext while the walk's items are removed, including from inside
// an item's destructor.

#include <cstdint>
#include <memory>

class IdRegistryBase {
public:
    enum class KeyKind : std::uint32_t { Id = 0, Text = 1, Word = 2 };

    struct Node {
        std::uintptr_t key; // the ID or key word; 0 for text keys
        Node* next;
        void* item;
        char* text;         // owned copy of a text key, else null
        KeyKind kind;
    };

    /// First ID handed out by a new or cleared registry, minus one.
    static constexpr std::uint32_t kLastIdStart = 100000;
    /// Largest ID the engine hands out; callers pass it to GetFreeID.
    static constexpr std::uint32_t kMaxId = 2147483647u;

    explicit IdRegistryBase(std::uint32_t wantedSize);
    ~IdRegistryBase();
    IdRegistryBase(const IdRegistryBase&) = delete;
    IdRegistryBase& operator=(const IdRegistryBase&) = delete;

    void AddItem(void* item, std::uint32_t id);
    void* GetItem(std::uint32_t id) const
    {
        for (const Node* node = buckets_[id & mask_]; node; node = node->next) {
            if (node->key == id && node->kind != KeyKind::Text)
                return node->item;
        }
        return nullptr;
    }
    void* RemoveItem(std::uint32_t id);
    std::uint32_t GetFreeID(std::uint32_t max) const;
    void ClearAll();

    void AddItemByName(void* item, const char* text);
    void* GetItemByName(const char* text) const;
    void* RemoveItemByName(const char* text);

    void AddItemByKey(void* item, std::uintptr_t key);
    void* GetItemByKey(std::uintptr_t key) const;
    void* RemoveItemByKey(std::uintptr_t key);

    void* GetFirst();
    void* GetNext();

    /// Bucket of a text key: sum of (signed byte x position x 23), masked.
    std::uint32_t HashStringKey(const char* text) const;

    std::uint32_t GetCount() const { return count_; }
    std::uint32_t GetLastID() const { return lastId_; }
    std::uint32_t GetBucketCount() const { return mask_ + 1; }
    /// While set, RemoveItem removes nothing (the image registry sets it
    /// for its delete-all walk; ClearAll clears it).
    void SetClearing(bool clearing) { clearing_ = clearing; }
    bool IsClearing() const { return clearing_; }

private:
    std::uint32_t BucketOf(const Node* node) const;
    Node* FirstNodeFrom(std::uint32_t bucket) const;
    Node* Successor(const Node* node) const;
    void* Unlink(std::uint32_t bucket, Node* previous, Node* node);

    std::unique_ptr<Node*[]> buckets_;
    Node* current_ = nullptr;
    Node* pending_ = nullptr;
    std::uint32_t mask_ = 1;
    std::uint32_t lastId_ = kLastIdStart;
    std::uint32_t count_ = 0;
    bool clearing_ = false;
};

/// The typed face of the registry; T may stay incomplete, items are held as
/// pointers.
template <class T>
class IdRegistry {
public:
    explicit IdRegistry(std::uint32_t wantedSize) : base_(wantedSize) {}

    void AddItem(T* item, std::uint32_t id) { base_.AddItem(item, id); }
    T* GetItem(std::uint32_t id) const { return static_cast<T*>(base_.GetItem(id)); }
    T* RemoveItem(std::uint32_t id) { return static_cast<T*>(base_.RemoveItem(id)); }
    std::uint32_t GetFreeID(std::uint32_t max = IdRegistryBase::kMaxId) const { return base_.GetFreeID(max); }
    void ClearAll() { base_.ClearAll(); }

    void AddItemByName(T* item, const char* text) { base_.AddItemByName(item, text); }
    T* GetItemByName(const char* text) const { return static_cast<T*>(base_.GetItemByName(text)); }
    T* RemoveItemByName(const char* text) { return static_cast<T*>(base_.RemoveItemByName(text)); }

    void AddItemByKey(T* item, std::uintptr_t key) { base_.AddItemByKey(item, key); }
    T* GetItemByKey(std::uintptr_t key) const { return static_cast<T*>(base_.GetItemByKey(key)); }
    T* RemoveItemByKey(std::uintptr_t key) { return static_cast<T*>(base_.RemoveItemByKey(key)); }

    T* GetFirst() { return static_cast<T*>(base_.GetFirst()); }
    T* GetNext() { return static_cast<T*>(base_.GetNext()); }

    std::uint32_t HashStringKey(const char* text) const { return base_.HashStringKey(text); }
    std::uint32_t GetCount() const { return base_.GetCount(); }
    std::uint32_t GetLastID() const { return base_.GetLastID(); }
    std::uint32_t GetBucketCount() const { return base_.GetBucketCount(); }
    void SetClearing(bool clearing) { base_.SetClearing(clearing); }
    bool IsClearing() const { return base_.IsClearing(); }

private:
    IdRegistryBase base_;
};
