#pragma once
// What the tween commands share. Each kind of tween is described once (its
// class, the words its messages use, how its target is looked up by ID), and
// every per-kind command is one call of a template below with its kind:
// create, test, set a property, play, step, stop and query, add to a chain.
// Each template checks in the order its messages appear below, reports the
// first failure through the engine's error function and then does nothing.

#include <cstdint>

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenChain.h"
#include "engine/tween/TweenInstance.h"

namespace TweenCommandSupport {

/// The words a kind's messages are made of.
struct KindWords {
    const char* create;      // in the creation messages ("text char")
    const char* kind;        // in the set, play and chain messages ("char")
    const char* notKind;     // after "tween ID is not " ("a sprite", "an object")
    const char* playNotKind; // the same in the play command's message
    const char* playKind;    // the kind word of the play command's target message
    const char* target;      // the target word ("sprite", "text"); null when none
};

/// Reports the message that format makes of the values.
void Report(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// IDs go into the messages' "%d" as signed numbers.
inline int AsSigned(std::uint32_t id) { return static_cast<int>(id); }

/// Lowers the highest ID the free-ID searches hand out, so that running out
/// can be checked; 0 restores 2147483647.
void SetHighestFreeIdForTesting(std::uint32_t highest);
std::uint32_t FreeTweenId();
std::uint32_t FreeChainId();

/// The tween of the ID when it is of the kind; null otherwise, silently.
template <class Kind>
typename Kind::TweenType* FindOfKind(std::uint32_t tweenID)
{
    Tween* tween = EngineCommands::tweenRegistry.GetItem(tweenID);
    if (!tween || tween->GetType() != Kind::TweenType::kType)
        return nullptr;
    return static_cast<typename Kind::TweenType*>(tween);
}

/// Creation under a given ID; true when the tween was made.
template <class Kind>
bool Create(std::uint32_t tweenID, float duration)
{
    const KindWords& w = Kind::kWords;
    if (tweenID == 0) {
        Report("Failed to create %s tween %d, ID must be greater than 0", w.create, AsSigned(tweenID));
        return false;
    }
    if (EngineCommands::tweenRegistry.GetItem(tweenID)) {
        Report("Failed to create %s tween %u - ID already exists", w.create, tweenID);
        return false;
    }
    if (!(duration > 0.0f)) {
        Report("Failed to create %s tween %d, duration must be greater than 0", w.create, AsSigned(tweenID));
        return false;
    }
    EngineCommands::tweenRegistry.AddItem(new typename Kind::TweenType(duration), tweenID);
    return true;
}

/// Creation under a free ID: the ID, or 0 when none is free or the
/// duration was refused (no tween exists under the ID then).
template <class Kind>
std::uint32_t CreateFree(float duration)
{
    const std::uint32_t tweenID = FreeTweenId();
    if (tweenID == 0) {
        Report("Failed to create %s tween - No free IDs found", Kind::kWords.create);
        return 0;
    }
    return Create<Kind>(tweenID, duration) ? tweenID : 0;
}

template <class Kind>
int Exists(std::uint32_t tweenID)
{
    return FindOfKind<Kind>(tweenID) ? 1 : 0;
}

/// The tween of a setter; reports an unknown ID or a tween of another kind
/// with the property's word (wrongKindWord in the second message).
template <class Kind>
typename Kind::TweenType* FindForSet(std::uint32_t tweenID, const char* word, const char* wrongKindWord)
{
    const KindWords& w = Kind::kWords;
    Tween* tween = EngineCommands::tweenRegistry.GetItem(tweenID);
    if (!tween) {
        Report("Failed to set %s tween %s for ID %d, ID does not exist", w.kind, word, AsSigned(tweenID));
        return nullptr;
    }
    if (tween->GetType() != Kind::TweenType::kType) {
        Report("Failed to set %s tween %s for ID %d, tween ID is not %s tween", w.kind, wrongKindWord,
               AsSigned(tweenID), w.notKind);
        return nullptr;
    }
    return static_cast<typename Kind::TweenType*>(tween);
}

/// Stores begin, end and mode in a float property of a kind with a target.
template <class Kind>
void SetFloat(std::uint32_t tweenID, int which, const char* word, float begin, float end, int mode)
{
    if (auto* tween = FindForSet<Kind>(tweenID, word, word))
        tween->FloatProperty(which).Set(begin, end, mode);
}

/// The same for an integer (colour) property.
template <class Kind>
void SetInt(std::uint32_t tweenID, int which, const char* word, int begin, int end, int mode,
            const char* wrongKindWord = nullptr)
{
    if (auto* tween = FindForSet<Kind>(tweenID, word, wrongKindWord ? wrongKindWord : word))
        tween->IntProperty(which).Set(begin, end, mode);
}

/// The tween of a play command; reports an unknown ID or another kind.
template <class Kind>
typename Kind::TweenType* FindForPlay(std::uint32_t tweenID)
{
    const KindWords& w = Kind::kWords;
    Tween* tween = EngineCommands::tweenRegistry.GetItem(tweenID);
    if (!tween) {
        Report("Failed to play %s tween %d, tween ID does not exist", w.kind, AsSigned(tweenID));
        return nullptr;
    }
    if (tween->GetType() != Kind::TweenType::kType) {
        Report("Failed to play %s tween %d, tween ID is not %s tween", w.kind, AsSigned(tweenID), w.playNotKind);
        return nullptr;
    }
    return static_cast<typename Kind::TweenType*>(tween);
}

/// Starts a playing record of the tween on the target of the ID (the
/// character index is stored as given). Kinds without a target pass 0.
template <class Kind>
void Play(std::uint32_t tweenID, std::uint32_t targetID, std::int32_t charIndex, float delay)
{
    auto* tween = FindForPlay<Kind>(tweenID);
    if (!tween)
        return;
    void* target = nullptr;
    if constexpr (Kind::kHasTarget) {
        target = Kind::FindTarget(targetID);
        if (!target) {
            const KindWords& w = Kind::kWords;
            Report("Failed to play %s tween %d on %s %d, %s ID does not exist", w.playKind, AsSigned(tweenID),
                   w.target, AsSigned(targetID), w.target);
            return;
        }
    }
    TweenInstance::Play(tween, target, charIndex, delay);
}

/// The tween and target of the silent commands; false when either is
/// missing or the tween is of another kind.
template <class Kind>
bool FindPair(std::uint32_t tweenID, std::uint32_t targetID, Tween*& tween, void*& target)
{
    tween = FindOfKind<Kind>(tweenID);
    if (!tween)
        return false;
    target = nullptr;
    if constexpr (Kind::kHasTarget) {
        target = Kind::FindTarget(targetID);
        if (!target)
            return false;
    }
    return true;
}

/// Steps the newest record of (tween, target, index); once it has reached
/// the end, every record of that triple goes.
template <class Kind>
void Update(std::uint32_t tweenID, std::uint32_t targetID, std::int32_t charIndex, float step)
{
    Tween* tween;
    void* target;
    if (!FindPair<Kind>(tweenID, targetID, tween, target))
        return;
    TweenInstance* record = TweenInstance::FindMatching(tween, target, charIndex);
    if (!record)
        return;
    record->Update(step);
    if (record->IsFinished())
        TweenInstance::RemoveMatching(tween, target, charIndex);
}

template <class Kind>
void Stop(std::uint32_t tweenID, std::uint32_t targetID, std::int32_t charIndex)
{
    Tween* tween;
    void* target;
    if (FindPair<Kind>(tweenID, targetID, tween, target))
        TweenInstance::RemoveMatching(tween, target, charIndex);
}

/// 1 while a record of (tween, target, index) plays, one still in its delay
/// included.
template <class Kind>
int Playing(std::uint32_t tweenID, std::uint32_t targetID, std::int32_t charIndex)
{
    Tween* tween;
    void* target;
    if (!FindPair<Kind>(tweenID, targetID, tween, target))
        return 0;
    return TweenInstance::FindMatching(tween, target, charIndex) ? 1 : 0;
}

/// Appends the tween on the target of the ID to a chain.
template <class Kind>
void AddToChain(std::uint32_t chainID, std::uint32_t tweenID, std::uint32_t targetID, std::int32_t charIndex,
                float delay)
{
    const KindWords& w = Kind::kWords;
    TweenChain* chain = EngineCommands::tweenChainRegistry.GetItem(chainID);
    if (!chain) {
        Report("Failed to add %s tween %d to chain %d, chain ID does not exist", w.kind, AsSigned(tweenID),
               AsSigned(chainID));
        return;
    }
    Tween* tween = EngineCommands::tweenRegistry.GetItem(tweenID);
    if (!tween) {
        Report("Failed to add %s tween %d to chain, tween ID does not exist", w.kind, AsSigned(tweenID));
        return;
    }
    if (tween->GetType() != Kind::TweenType::kType) {
        Report("Failed to add %s tween %d to chain, tween ID is not %s tween", w.kind, AsSigned(tweenID),
               w.notKind);
        return;
    }
    void* target = nullptr;
    if constexpr (Kind::kHasTarget) {
        target = Kind::FindTarget(targetID);
        if (!target) {
            Report("Failed to add %s tween %d to chain with %s %d, %s ID does not exist", w.kind, AsSigned(tweenID),
                   w.target, AsSigned(targetID), w.target);
            return;
        }
    }
    chain->AddTween(tween, target, charIndex, delay);
}

} // namespace TweenCommandSupport
