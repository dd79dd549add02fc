#include "engine/tween/TweenInstance.h"

#include "engine/tween/Tween.h"
#include "engine/tween/TweenTargetIndex.h"

TweenInstance* TweenInstance::playing_ = nullptr;

TweenInstance::TweenInstance(Tween* aTween, void* target, int32_t aCharIndex, float aDelay, TweenChain* chain)
    : tween(aTween), delay(aDelay), charIndex(aCharIndex), target_(target), chain_(chain)
{
    TweenTargetIndex::Add(*this);
}

TweenInstance::~TweenInstance()
{
    TweenTargetIndex::Remove(*this);
}

void TweenInstance::Update(float step)
{
    if (delay > 0.0f) {
        const float waited = delay;
        delay -= step;
        if (delay > 0.0f)
            return;
        // What the step has left beyond the delay goes on to the time.
        delay = 0.0f;
        step -= waited;
    }
    time += step;
    // Written so that a NaN step leaves the time at 0, not NaN.
    if (!(time >= 0.0f))
        time = 0.0f;
    const float length = tween->GetPlayLength();
    if (time > length)
        time = length;
    tween->Update(time, target_, charIndex);
}

bool TweenInstance::IsFinished() const
{
    // A record still waiting has not played yet, whatever its tween's
    // length: one of length 0 writes its end values once the wait is over.
    return delay <= 0.0f && time >= tween->GetPlayLength();
}

void TweenInstance::ApplyAt(float localTime)
{
    const float x = localTime - delay;
    if (x < 0.0f)
        return;
    const float length = tween->GetPlayLength();
    tween->Update(x < length ? x : length, target_, charIndex);
}

void TweenInstance::Play(Tween* tween, void* target, int32_t charIndex, float delay)
{
    auto* record = new TweenInstance(tween, target, charIndex, delay);
    record->next = playing_;
    if (playing_)
        playing_->previousPlaying_ = record;
    playing_ = record;
}

void TweenInstance::Discard(TweenInstance* record)
{
    if (record->previousPlaying_)
        record->previousPlaying_->next = record->next;
    else
        playing_ = record->next;
    if (record->next)
        record->next->previousPlaying_ = record->previousPlaying_;
    delete record;
}

TweenInstance* TweenInstance::FindMatching(const Tween* tween, const void* target, int32_t charIndex)
{
    // A target's own list holds its playing records in the same newest-first
    // order as the playing list, between its chain entries.
    if (target) {
        for (TweenInstance* r = TweenTargetIndex::First(target); r; r = r->targetNext)
            if (!r->chain_ && r->Matches(tween, charIndex))
                return r;
        return nullptr;
    }
    for (TweenInstance* r = playing_; r; r = r->next)
        if (!r->target_ && r->Matches(tween, charIndex))
            return r;
    return nullptr;
}

void TweenInstance::RemoveMatching(const Tween* tween, const void* target, int32_t charIndex)
{
    TweenInstance* r = target ? TweenTargetIndex::First(target) : playing_;
    while (r) {
        TweenInstance* following = target ? r->targetNext : r->next;
        if (!r->chain_ && r->target_ == target && r->Matches(tween, charIndex))
            Discard(r);
        r = following;
    }
}

void TweenInstance::RemoveAllForTween(const Tween* tween)
{
    for (TweenInstance* r = playing_; r;) {
        TweenInstance* following = r->next;
        if (r->tween == tween)
            Discard(r);
        r = following;
    }
}

void TweenInstance::RemoveAllForTarget(const void* target)
{
    if (!target)
        return;
    for (TweenInstance* r = TweenTargetIndex::First(target); r;) {
        TweenInstance* following = r->targetNext;
        if (!r->chain_)
            Discard(r);
        r = following;
    }
}

void TweenInstance::DeleteAll()
{
    while (playing_)
        Discard(playing_);
}

void TweenInstance::UpdateAll(float step)
{
    for (TweenInstance* r = playing_; r;) {
        TweenInstance* following = r->next;
        r->Update(step);
        if (r->IsFinished())
            Discard(r);
        r = following;
    }
}
