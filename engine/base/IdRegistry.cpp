/*
 * Files item pointers under IDs, key words or texts in one shared table: each call masks or hashes
 * its key to a bucket, then searches that bucket's chain. IDs and key words are compared as
 * numbers, while text nodes match by text alone. The three removals end in Unlink, which also
 * repairs the single walk that GetFirst and GetNext keep in current_ and pending_. ClearAll frees
 * the nodes without Unlink and drops the walk.
 */
#include "engine/base/IdRegistry.h"

#include <cstring>

namespace {

// Rounds up to a power of two, so that count - 1 is a bit mask: 100 gives 128, and 0 gives 2. The
// cap at 0x80000000 stops the shift from overflowing to zero and looping forever.
std::uint32_t BucketCountFor(std::uint32_t wantedSize)
{
    std::uint32_t count = 2;
    while (count < wantedSize && count < 0x80000000u)
        count <<= 1;
    return count;
}

char* CopyText(const char* text)
{
    const std::size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

} // namespace

IdRegistryBase::IdRegistryBase(std::uint32_t wantedSize)
{
    const std::uint32_t count = BucketCountFor(wantedSize);
    buckets_ = std::make_unique<Node*[]>(count); // value-initialised: all null
    mask_ = count - 1;
}

IdRegistryBase::~IdRegistryBase()
{
    ClearAll();
}

// The position factor makes the first character count for nothing, so one-character texts land in
// bucket 0. For "ab" the sum is 98 * 1 * 23 = 2254, which in 16 buckets is bucket 14.
std::uint32_t IdRegistryBase::HashStringKey(const char* text) const
{
    // Unsigned arithmetic gives the 32-bit two's complement sum without
    // signed overflow; each byte counts as a signed 8-bit value.
    std::uint32_t sum = 0;
    for (std::uint32_t position = 0; text[position] != '\0'; ++position) {
        const auto value = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(text[position])));
        sum += value * position * 23u;
    }
    return sum & mask_;
}

// Nodes don't store their bucket, so it is worked out again from the key; this must agree with the
// bucket the Add methods chose.
std::uint32_t IdRegistryBase::BucketOf(const Node* node) const
{
    if (node->kind == KeyKind::Text)
        return HashStringKey(node->text);
    return static_cast<std::uint32_t>(node->key) & mask_;
}

IdRegistryBase::Node* IdRegistryBase::FirstNodeFrom(std::uint32_t bucket) const
{
    for (std::uint32_t index = bucket; index <= mask_; ++index) {
        if (buckets_[index])
            return buckets_[index];
    }
    return nullptr;
}

// Walk order is the rest of the chain, then the next filled bucket. The node must still be
// allocated, because its link and its text are read here.
IdRegistryBase::Node* IdRegistryBase::Successor(const Node* node) const
{
    if (node->next)
        return node->next;
    const std::uint32_t bucket = BucketOf(node);
    return bucket < mask_ ? FirstNodeFrom(bucket + 1) : nullptr;
}

// Takes a node out of its chain, frees it with its text copy and hands the item back to the
// caller. The previous node is null when the node heads its bucket. The walk has to be moved
// first, since Successor reads the node that is deleted below.
void* IdRegistryBase::Unlink(std::uint32_t bucket, Node* previous, Node* node)
{
    // A walk standing on this node, or about to return it next, moves on to
    // the node that follows it, so that the walk survives removals made by
    // the items' destructors.
    if (node == current_) {
        pending_ = Successor(node);
        current_ = nullptr;
    } else if (node == pending_) {
        pending_ = Successor(node);
    }

    if (previous)
        previous->next = node->next;
    else
        buckets_[bucket] = node->next;
    if (count_ > 0)
        --count_;

    void* item = node->item;
    delete[] node->text;
    delete node;
    return item;
}

void IdRegistryBase::AddItem(void* item, std::uint32_t id)
{
    const std::uint32_t bucket = id & mask_;
    for (const Node* node = buckets_[bucket]; node; node = node->next) {
        // A node whose item is null doesn't block the ID; the new node goes in front of it and is
        // found first.
        if (node->key == id && node->kind != KeyKind::Text && node->item)
            return;
    }
    buckets_[bucket] = new Node{id, buckets_[bucket], item, nullptr, KeyKind::Id};
    // Tracks the highest ID added, as the starting point for GetFreeID: after adding 100005 the
    // search begins at 100006. An ID above kMaxId sends it back to kLastIdStart.
    if (id > lastId_) {
        lastId_ = id;
        if (lastId_ > kMaxId)
            lastId_ = kLastIdStart;
    }
    ++count_;
}

void* IdRegistryBase::RemoveItem(std::uint32_t id)
{
    if (clearing_)
        return nullptr;
    const std::uint32_t bucket = id & mask_;
    Node* previous = nullptr;
    for (Node* node = buckets_[bucket]; node; previous = node, node = node->next) {
        // Only nodes added by ID match; a word key with the same number stays, although GetItem
        // finds it.
        if (node->kind == KeyKind::Id && node->key == id)
            return Unlink(bucket, previous, node);
    }
    return nullptr;
}

std::uint32_t IdRegistryBase::GetFreeID(std::uint32_t max) const
{
    if (max == 0)
        return 0; // no ID at all is allowed

    // Without room above lastId_, the scan covers 1 to max. Otherwise it starts after lastId_,
    // wraps at max and ends at lastId_: with lastId_ 100000 and max 100002 it tries 100001,
    // 100002, then 1 to 100000. As lastId_ never drops below kLastIdStart, stop is never 0 and the
    // loop ends. The ID isn't reserved, so a second call before AddItem returns the same one.
    std::uint32_t candidate = 1;
    std::uint32_t stop = max;
    if (lastId_ < max) {
        candidate = lastId_ + 1;
        stop = lastId_;
    }
    for (;;) {
        if (!GetItem(candidate))
            return candidate;
        if (candidate == stop)
            return 0;
        candidate = candidate >= max ? 1 : candidate + 1;
    }
}

// Frees the nodes and text copies but leaves the items alone, so the caller must have dealt with
// them. IDs start over and an ongoing walk ends.
void IdRegistryBase::ClearAll()
{
    for (std::uint32_t bucket = 0; bucket <= mask_; ++bucket) {
        Node* node = buckets_[bucket];
        buckets_[bucket] = nullptr;
        while (node) {
            Node* next = node->next;
            delete[] node->text;
            delete node;
            node = next;
        }
    }
    clearing_ = false;
    lastId_ = kLastIdStart;
    count_ = 0;
    current_ = nullptr;
    pending_ = nullptr;
}

void IdRegistryBase::AddItemByName(void* item, const char* text)
{
    if (!text)
        return;
    const std::uint32_t bucket = HashStringKey(text);
    for (const Node* node = buckets_[bucket]; node; node = node->next) {
        // The first entry for a text wins, even if its item is null; a repeated add is dropped
        // without notice.
        if (node->kind == KeyKind::Text && std::strcmp(node->text, text) == 0)
            return;
    }
    buckets_[bucket] = new Node{0, buckets_[bucket], item, CopyText(text), KeyKind::Text};
    ++count_;
}

void* IdRegistryBase::GetItemByName(const char* text) const
{
    if (!text)
        return nullptr;
    for (const Node* node = buckets_[HashStringKey(text)]; node; node = node->next) {
        if (node->kind == KeyKind::Text && std::strcmp(node->text, text) == 0)
            return node->item;
    }
    return nullptr;
}

void* IdRegistryBase::RemoveItemByName(const char* text)
{
    if (!text)
        return nullptr;
    const std::uint32_t bucket = HashStringKey(text);
    Node* previous = nullptr;
    for (Node* node = buckets_[bucket]; node; previous = node, node = node->next) {
        if (node->kind == KeyKind::Text && std::strcmp(node->text, text) == 0)
            return Unlink(bucket, previous, node);
    }
    return nullptr;
}

void IdRegistryBase::AddItemByKey(void* item, std::uintptr_t key)
{
    // The low 32 bits pick the bucket but the whole key is compared, so addresses that differ only
    // in higher bits share a chain and stay distinct.
    const auto bucket = static_cast<std::uint32_t>(key) & mask_;
    for (const Node* node = buckets_[bucket]; node; node = node->next) {
        if (node->kind != KeyKind::Text && node->key == key && node->item)
            return;
    }
    buckets_[bucket] = new Node{key, buckets_[bucket], item, nullptr, KeyKind::Word};
    ++count_;
}

void* IdRegistryBase::GetItemByKey(std::uintptr_t key) const
{
    const auto bucket = static_cast<std::uint32_t>(key) & mask_;
    for (const Node* node = buckets_[bucket]; node; node = node->next) {
        if (node->kind != KeyKind::Text && node->key == key)
            return node->item;
    }
    return nullptr;
}

void* IdRegistryBase::RemoveItemByKey(std::uintptr_t key)
{
    // Text nodes keep their key in their own copy, so only word keys (IDs
    // and addresses) can match a key word.
    const auto bucket = static_cast<std::uint32_t>(key) & mask_;
    Node* previous = nullptr;
    for (Node* node = buckets_[bucket]; node; previous = node, node = node->next) {
        if (node->kind != KeyKind::Text && node->key == key)
            return Unlink(bucket, previous, node);
    }
    return nullptr;
}

// There is one walk per registry: starting again abandons the walk in progress. A stored null item
// looks the same as the end.
void* IdRegistryBase::GetFirst()
{
    if (count_ == 0)
        return nullptr;
    pending_ = nullptr;
    current_ = FirstNodeFrom(0);
    return current_ ? current_->item : nullptr;
}

void* IdRegistryBase::GetNext()
{
    // The node last returned has been removed, so the walk resumes at the follower that Unlink
    // saved. After the end both pointers are null and further calls keep returning null.
    if (!current_) {
        current_ = pending_;
        pending_ = nullptr;
        return current_ ? current_->item : nullptr;
    }
    current_ = Successor(current_);
    return current_ ? current_->item : nullptr;
}
