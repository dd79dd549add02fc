/*
 * Keeps the doubly linked draw list that the draw pass walks, together with a multimap from object
 * to entry that makes removal quick. The typed add and remove calls funnel into Add and Remove,
 * which tag the object with its kind; InsertEntry picks the place and Unlink closes the gap. List,
 * map and firstSprite have to change together, since a stale pointer in one of them would outlive
 * the deleted entry. The entries belong to the manager, the objects do not.
 */
#include "engine/sprites/SpriteMgrEx.h"

#include "engine/core/EngineCommands.h"
#include "engine/sprites/Sprite2D.h"

cSpriteMgrEx::~cSpriteMgrEx()
{
    // The engine's own manager is destroyed at exit, when the context and
    // whatever stands behind the GL table may be gone: its buffers are left
    // to the context (Clear and RemoveAllSprites delete them while it lives).
    buffers.Forget();
    // Has to follow Forget, because Clear reaches buffers.Free through FreeArrays.
    Clear();
}

void cSpriteMgrEx::AddSprite(cSprite2D* sprite)
{
    Add(kDrawKindSprite, sprite);
}

void cSpriteMgrEx::AddParticles(cParticleEmitter2D* emitter)
{
    Add(kDrawKindParticles, emitter);
}

void cSpriteMgrEx::AddText(cTextBlock* text)
{
    Add(kDrawKindText, text);
}

void cSpriteMgrEx::AddEditBox(cEditBoxWidget* editBox)
{
    Add(kDrawKindEditBox, editBox);
}

void cSpriteMgrEx::AddSkeleton(cSkeletonRig2D* skeleton)
{
    Add(kDrawKindSkeleton, skeleton);
}

void cSpriteMgrEx::Add(uint32_t kind, void* object)
{
    if (!object)
        return;
    auto* entry = new SpriteDrawEntry(kind, object);
    // A refused entry was never linked or mapped, so it is still owned here.
    if (!InsertEntry(entry))
        delete entry;
}

bool cSpriteMgrEx::InsertEntry(SpriteDrawEntry* entry)
{
    if (!entry || entry->kind == 0)
        return false;

    // Other kinds go to the head without a duplicate check, and firstSprite stays valid because
    // they always land in front of it.
    if (entry->kind != kDrawKindSprite) {
        entry->previous = nullptr;
        entry->next = head;
        if (head)
            head->previous = entry;
        else
            tail = entry;
        head = entry;
        entriesByObject.emplace(entry->object, entry);
        return true;
    }

    // Sprites by descending creation index, behind every other kind.
    const uint32_t index = static_cast<cSprite2D*>(entry->object)->GetUniqueIndex();
    // With sprites 9, 5, 2 on the list, a new 7 passes 9, stops at 5 and is linked between them.
    SpriteDrawEntry* before = firstSprite;
    while (before) {
        const cSprite2D* sprite = before->GetSprite();
        // Strictly less: an equal index is walked past, which is what puts an existing entry of
        // the same sprite directly ahead for the check below.
        if (sprite && sprite->GetUniqueIndex() < index)
            break;
        before = before->next;
    }
    // A sprite already on the list sits just ahead of that place. It is not
    // entered twice: it would be drawn twice, and removal could not stay
    // as cheap as it is.
    const SpriteDrawEntry* ahead = before ? before->previous : tail;
    if (ahead && ahead->kind == kDrawKindSprite && ahead->object == entry->object)
        return false;
    // True for a new highest index, and also for the first sprite of all, when both pointers are
    // null.
    if (before == firstSprite)
        firstSprite = entry;

    if (!before) {
        entry->next = nullptr;
        entry->previous = tail;
        if (tail)
            tail->next = entry;
        else
            head = entry;
        tail = entry;
        entriesByObject.emplace(entry->object, entry);
        return true;
    }
    entry->next = before;
    entry->previous = before->previous;
    if (before->previous)
        before->previous->next = entry;
    else
        head = entry;
    before->previous = entry;
    entriesByObject.emplace(entry->object, entry);
    return true;
}

void cSpriteMgrEx::Unlink(SpriteDrawEntry* entry)
{
    // Sprites run unbroken to the tail, so the successor is another sprite or null.
    if (entry == firstSprite)
        firstSprite = entry->next;
    if (entry->previous)
        entry->previous->next = entry->next;
    else
        head = entry->next;
    if (entry->next)
        entry->next->previous = entry->previous;
    else
        tail = entry->previous;
    entry->previous = nullptr;
    entry->next = nullptr;
}

void cSpriteMgrEx::RemoveSprite(cSprite2D* sprite)
{
    Remove(kDrawKindSprite, sprite);
}

void cSpriteMgrEx::RemoveParticles(cParticleEmitter2D* emitter)
{
    Remove(kDrawKindParticles, emitter);
}

void cSpriteMgrEx::RemoveText(cTextBlock* text)
{
    Remove(kDrawKindText, text);
}

void cSpriteMgrEx::RemoveEditBox(cEditBoxWidget* editBox)
{
    Remove(kDrawKindEditBox, editBox);
}

void cSpriteMgrEx::RemoveSkeleton(cSkeletonRig2D* skeleton)
{
    Remove(kDrawKindSkeleton, skeleton);
}

void cSpriteMgrEx::Remove(uint32_t kind, void* object)
{
    if (!object)
        return;
    // Every entry of the object goes: an object of another kind entered
    // twice must not leave an entry behind that outlives it.
    auto [first, last] = entriesByObject.equal_range(object);
    // One object may be listed under several kinds; only matching entries go. Erasing returns the
    // next iterator, which keeps the walk valid.
    while (first != last) {
        SpriteDrawEntry* entry = first->second;
        if (entry->kind != kind) {
            ++first;
            continue;
        }
        first = entriesByObject.erase(first);
        Unlink(entry);
        delete entry;
    }
}

void cSpriteMgrEx::ForgetEntry(SpriteDrawEntry* entry)
{
    // Matches the entry itself, not just its object, as the object may have other entries that
    // stay.
    auto [first, last] = entriesByObject.equal_range(entry->object);
    for (; first != last; ++first) {
        if (first->second == entry) {
            entriesByObject.erase(first);
            return;
        }
    }
}

void cSpriteMgrEx::RemoveAllSprites()
{
    SpriteDrawEntry* entry = head;
    while (entry) {
        // Read before Unlink clears the link and the entry is deleted.
        SpriteDrawEntry* following = entry->next;
        if (entry->kind == kDrawKindSprite) {
            ForgetEntry(entry);
            Unlink(entry);
            delete entry;
        }
        entry = following;
    }
    FreeArrays();
}

void cSpriteMgrEx::Clear()
{
    SpriteDrawEntry* entry = head;
    while (entry) {
        SpriteDrawEntry* following = entry->next;
        delete entry;
        entry = following;
    }
    head = nullptr;
    tail = nullptr;
    firstSprite = nullptr;
    entriesByObject.clear();
    FreeArrays();
}

void cSpriteMgrEx::FreeArrays()
{
    // Zero capacity makes the next draw pass allocate again; pending batches go too, since they
    // refer to slots in the freed arrays.
    sortItems.reset();
    sortCapacity = 0;
    batch.Free();
    buffers.Free();
    pending.clear();
    buffersHoldQuads = false;
}

void cSpriteMgrEx::UpdateAll(float frameTime)
{
    spritesUpdated = 0;
    for (SpriteDrawEntry* entry = head; entry; entry = entry->next) {
        cSprite2D* sprite = entry->GetSprite();
        if (!sprite)
            continue;
        // Visibility is not checked, so hidden sprites are updated and counted too.
        ++spritesUpdated;
        sprite->Update(frameTime);
    }
}

void cSpriteMgrEx::ResetDrawCounters()
{
    // DrawAll calls this in every mode except kNearerPass, so 40 quads of a deeper pass and 10 of
    // the nearer one after it read as 50.
    quadsDrawn = 0;
    drawCalls = 0;
}

cSpriteMgrEx EngineCommands::spriteManager;
