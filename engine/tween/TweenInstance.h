#pragma once
// A tween playing on one target, and the same record as an entry of a tween
// chain. Playing records form one engine-wide list, newest first, which owns
// them; chain entries belong to their chain.
//
// A record holds its tween and target directly (no lookup by ID while
// playing); deleting the tween or the target removes the record first. Each
// record with a target is also listed under it (TweenTargetIndex).

#include <cstdint>

class Tween;
class TweenChain;

class TweenInstance {
public:
    /// No tween, no target, character index -1, times 0.
    TweenInstance() = default;
    /// A record of the tween on the target (null for custom tweens); chain
    /// entries name their chain.
    TweenInstance(Tween* tween, void* target, int32_t charIndex, float delay, TweenChain* chain = nullptr);
    ~TweenInstance();
    TweenInstance(const TweenInstance&) = delete;
    TweenInstance& operator=(const TweenInstance&) = delete;

    Tween* tween = nullptr;            // not owned
    TweenInstance* next = nullptr;     // in the playing list or the chain
    float time = 0.0f;                 // elapsed playing time, 0..the tween's play length
    float chainBeginTime = 0.0f;       // where a chain entry starts on its chain's time line
    float delay = 0.0f;                // still to wait before the time runs (0 or less: none)
    int32_t charIndex = -1;            // the character of a char tween

    // The target's list (TweenTargetIndex).
    TweenInstance* targetNext = nullptr;
    TweenInstance* targetPrevious = nullptr;

    void* GetTarget() const { return target_; }
    /// The chain the entry belongs to; null for a playing record.
    TweenChain* GetChain() const { return chain_; }

    /// Spends the step on the delay first, then on the time (clamped to
    /// 0..the tween's play length), and writes the target unless the delay
    /// is still running.
    void Update(float step);
    /// True once the delay is over and the time has reached the tween's
    /// play length.
    bool IsFinished() const;
    /// A chain entry's write at a time from its begin: nothing while in its
    /// delay, else the tween at (local time - delay), at most its length.
    void ApplyAt(float localTime);

    // ---- the playing list ----

    /// Adds a record at the head of the playing list; nothing is written.
    static void Play(Tween* tween, void* target, int32_t charIndex, float delay);
    static TweenInstance* GetFirstPlaying() { return playing_; }
    /// The newest playing record of the tween on the target with that
    /// character index (any index when it is negative); null when none.
    static TweenInstance* FindMatching(const Tween* tween, const void* target, int32_t charIndex);
    /// Removes and deletes every record FindMatching would accept.
    static void RemoveMatching(const Tween* tween, const void* target, int32_t charIndex);
    static void RemoveAllForTween(const Tween* tween);
    /// Every playing record of the target, whatever its tween and index.
    static void RemoveAllForTarget(const void* target);
    static void DeleteAll();
    /// Steps every playing record, newest first, deleting those that
    /// finish. The earliest played record writes last, so its values stay
    /// where two records write one property.
    static void UpdateAll(float step);

private:
    bool Matches(const Tween* aTween, int32_t index) const
    {
        return tween == aTween && (index < 0 || charIndex == index);
    }
    /// Takes a playing record out of the playing list and deletes it.
    static void Discard(TweenInstance* record);

    void* target_ = nullptr;           // not owned
    TweenChain* chain_ = nullptr;      // not owned
    TweenInstance* previousPlaying_ = nullptr;

    static TweenInstance* playing_;
};
