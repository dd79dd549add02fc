/*
 * Keeps a linked list of entries laid end to end on one time line and moves a single time along
 * it. Each update shifts and clamps the time, settles the entry it started in, searches forward
 * for the entry that now holds the time, and has that entry's tween write its target. Begin times
 * and the total are derived from delays and lengths, so edits to the list or to a tween's length
 * must end in a recompute. The static methods apply the same operations to each chain in the
 * registry.
 */
#include "engine/tween/TweenChain.h"

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenInstance.h"

TweenChain::~TweenChain()
{
    Clear();
}

void TweenChain::AddTween(Tween* tween, void* target, int32_t charIndex, float delay)
{
    auto* entry = new TweenInstance(tween, target, charIndex, delay, this);
    // The begin time leaves out the entry's own delay. In an empty chain, delay 1 and length 2
    // give begin 0 and total 3, so the next entry begins at 3.
    entry->chainBeginTime = total_;
    total_ = total_ + tween->GetPlayLength() + delay;
    if (last_)
        last_->next = entry;
    else
        first_ = entry;
    last_ = entry;
}

void TweenChain::RecomputeBeginTimes()
{
    float sum = 0.0f;
    for (TweenInstance* entry = first_; entry; entry = entry->next) {
        entry->chainBeginTime = sum;
        sum = sum + entry->delay + entry->tween->GetPlayLength();
    }
    // The time is not adjusted here; if the total shrank below it, the next running update clamps
    // it.
    total_ = sum;
}

void TweenChain::OnTweenDurationChanged(const Tween* tween)
{
    for (const TweenInstance* entry = first_; entry; entry = entry->next)
        if (entry->tween == tween) {
            // One recompute covers the whole list, so the search can end at the first match even
            // if the tween appears again.
            RecomputeBeginTimes();
            return;
        }
}

template <class Match>
void TweenChain::RemoveEntriesWhere(Match&& match)
{
    // Tested before the loop, while the entry still exists; a later update then searches again
    // from the first entry.
    if (current_ && match(*current_))
        current_ = nullptr;
    // Points at the pointer that leads to the entry, so removing the first one needs no special
    // case. The last entry is found anew among the survivors.
    TweenInstance** link = &first_;
    last_ = nullptr;
    while (TweenInstance* entry = *link) {
        if (match(*entry)) {
            *link = entry->next;
            delete entry;
        } else {
            last_ = entry;
            link = &entry->next;
        }
    }
    RecomputeBeginTimes();
}

void TweenChain::RemoveTween(const Tween* tween)
{
    RemoveEntriesWhere([&](const TweenInstance& entry) { return entry.tween == tween; });
}

void TweenChain::RemoveTarget(const void* target)
{
    RemoveEntriesWhere([&](const TweenInstance& entry) { return entry.GetTarget() == target; });
}

void TweenChain::Clear()
{
    while (TweenInstance* entry = first_) {
        first_ = entry->next;
        delete entry;
    }
    last_ = nullptr;
    current_ = nullptr;
    total_ = 0.0f;
}

void TweenChain::Play()
{
    // A chain that ran to its end has lost the playing flag, so it starts over from 0.
    if (!(flags_ & kPlaying)) {
        time_ = 0.0f;
        flags_ |= kPlaying;
    } else if (flags_ & kPaused) {
        flags_ &= ~kPaused;
    }
}

void TweenChain::Pause()
{
    if (flags_ & kPlaying)
        flags_ |= kPaused;
}

void TweenChain::Stop()
{
    if (flags_ & kPlaying) {
        time_ = 0.0f;
        flags_ &= ~(kPlaying | kPaused);
    }
}

void TweenChain::SetTime(float time)
{
    // The negated comparison also turns NaN into 0.
    if (!(time >= 0.0f))
        time = 0.0f;
    if (time > total_)
        time = total_;
    time_ = time;
    // A step of 0 settles no entry and never ends playback. While stopped or paused, the update
    // returns at once and only the time is stored.
    Update(0.0f);
}

float TweenChain::EntryEnd(const TweenInstance& entry)
{
    return entry.chainBeginTime + entry.delay + entry.tween->GetPlayLength();
}

void TweenChain::Update(float step)
{
    if (!(flags_ & kPlaying) || (flags_ & kPaused) || !first_)
        return;

    time_ += step;
    // Written so that a NaN step leaves the time at 0, not NaN.
    if (!(time_ >= 0.0f)) {
        time_ = 0.0f;
        if (step < 0.0f)
            flags_ &= ~kPlaying;  // ran back to its start
    }
    if (time_ > total_) {
        time_ = total_;
        if (step > 0.0f)
            flags_ &= ~kPlaying;  // ran to its end
    }

    // Only the entry the step began in is finished or rewound; entries the
    // step passes over whole are not written.
    if (step > 0.0f && current_) {
        // Without this the old entry could stay short of its end value. With begin 0, delay 1 and
        // length 2, a step from 2.9 to 3.2 applies it at local time 3, delay included.
        if (time_ > EntryEnd(*current_))
            current_->ApplyAt(current_->tween->GetPlayLength() + current_->delay);
    } else if (step < 0.0f && current_) {
        if (time_ < current_->chainBeginTime + current_->delay)
            current_->ApplyAt(current_->delay);
    }

    // The list is linked forward only, so moving back means searching from the start.
    if (!current_ || current_->chainBeginTime > time_)
        current_ = first_;
    // Strictly greater: a time exactly on a border stays with the earlier entry, which then writes
    // its end value.
    while (current_->next && time_ > current_->next->chainBeginTime)
        current_ = current_->next;

    const float local = time_ - current_->chainBeginTime - current_->delay;
    if (local < 0.0f)
        return;  // still in the entry's delay
    const float length = current_->tween->GetPlayLength();
    current_->tween->Update(local < length ? local : length, current_->GetTarget(), current_->charIndex);
}

void TweenChain::UpdateAll(float step)
{
    IdRegistry<TweenChain>& chains = EngineCommands::tweenChainRegistry;
    if (chains.GetCount() == 0)
        return;
    for (TweenChain* chain = chains.GetFirst(); chain; chain = chains.GetNext())
        chain->Update(step);
}

void TweenChain::OnTweenDurationChangedAll(const Tween* tween)
{
    IdRegistry<TweenChain>& chains = EngineCommands::tweenChainRegistry;
    if (chains.GetCount() == 0)
        return;
    for (TweenChain* chain = chains.GetFirst(); chain; chain = chains.GetNext())
        chain->OnTweenDurationChanged(tween);
}

void TweenChain::RemoveTweenFromAll(const Tween* tween)
{
    IdRegistry<TweenChain>& chains = EngineCommands::tweenChainRegistry;
    if (chains.GetCount() == 0)
        return;
    for (TweenChain* chain = chains.GetFirst(); chain; chain = chains.GetNext())
        chain->RemoveTween(tween);
}

void TweenChain::DeleteAll()
{
    IdRegistry<TweenChain>& chains = EngineCommands::tweenChainRegistry;
    for (TweenChain* chain = chains.GetFirst(); chain; chain = chains.GetNext()) {
        // The chain is deleted while the registry still lists it, so the registry is emptied after
        // the walk.
        chain->Clear();
        delete chain;
    }
    chains.ClearAll();
}
