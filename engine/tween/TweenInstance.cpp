#include "engine/tween/TweenInstance.h"

#include "engine/tween/Tween.h"
#include "engine/tween/TweenTargetUses.h"

TweenInstance* TweenInstance::playing_ = nullptr;

TweenInstance::TweenInstance(Tween* aTween, void* target, int32_t aCharIndex, float aDelay)
    : tween(aTween), delay(aDelay), charIndex(aCharIndex), target_(target)
{
    TweenTargetUses::Add(target_);
}

TweenInstance::~TweenInstance()
{
    TweenTargetUses::Remove(target_);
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
    return time >= tween->GetPlayLength();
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
    playing_ = record;
}

TweenInstance* TweenInstance::FindMatching(const Tween* tween, const void* target, int32_t charIndex)
{
    for (TweenInstance* record = playing_; record; record = record->next)
        if (record->tween == tween && record->target_ == target && (charIndex < 0 || record->charIndex == charIndex))
            return record;
    return nullptr;
}

template <class Match>
void TweenInstance::RemoveWhere(Match&& match)
{
    TweenInstance** link = &playing_;
    while (TweenInstance* record = *link) {
        if (match(*record)) {
            *link = record->next;
            delete record;
        } else {
            link = &record->next;
        }
    }
}

void TweenInstance::RemoveMatching(const Tween* tween, const void* target, int32_t charIndex)
{
    RemoveWhere([&](const TweenInstance& r) {
        return r.tween == tween && r.target_ == target && (charIndex < 0 || r.charIndex == charIndex);
    });
}

void TweenInstance::RemoveAllForTween(const Tween* tween)
{
    RemoveWhere([&](const TweenInstance& r) { return r.tween == tween; });
}

void TweenInstance::RemoveAllForTarget(const void* target)
{
    RemoveWhere([&](const TweenInstance& r) { return r.target_ == target; });
}

void TweenInstance::DeleteAll()
{
    RemoveWhere([](const TweenInstance&) { return true; });
}

void TweenInstance::UpdateAll(float step)
{
    TweenInstance** link = &playing_;
    while (TweenInstance* record = *link) {
        record->Update(step);
        if (record->IsFinished()) {
            *link = record->next;
            delete record;
        } else {
            link = &record->next;
        }
    }
}
