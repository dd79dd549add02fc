#pragma once
// A tween chain: tweens played one after another on their own targets, on
// one time line of the chain's own. Each entry occupies
// [begin, begin + delay + length] of the time line: it writes nothing during
// its delay, then plays its tween; the next entry begins where it ends. The
// chain plays, pauses, stops, jumps to a time and runs backward under
// negative steps. The chain registry owns the chains; a chain owns its
// entries.

#include <cstdint>

class Tween;
class TweenInstance;

class TweenChain {
public:
    static constexpr uint32_t kPlaying = 0x1;
    static constexpr uint32_t kPaused = 0x2;  // set only while playing

    /// No entries, not playing.
    TweenChain() = default;
    ~TweenChain();
    TweenChain(const TweenChain&) = delete;
    TweenChain& operator=(const TweenChain&) = delete;

    /// Appends an entry that begins at the current total; the total grows by
    /// the delay and the tween's length.
    void AddTween(Tween* tween, void* target, int32_t charIndex, float delay);
    /// Begin times and total again from the entries' delays and lengths.
    void RecomputeBeginTimes();
    /// Recomputes when an entry names the tween.
    void OnTweenDurationChanged(const Tween* tween);
    /// Deletes every entry of the tween, then recomputes.
    void RemoveTween(const Tween* tween);
    /// Deletes every entry whose target is the object (being deleted), then
    /// recomputes, so that no entry writes to a deleted object.
    void RemoveTarget(const void* target);
    /// Deletes every entry; keeps the time and the flags.
    void Clear();

    /// From 0 when stopped; resumes when paused. Writes nothing.
    void Play();
    void Pause();
    /// Back to time 0, not playing; the targets keep their values.
    void Stop();
    /// Jumps to the time (clamped to 0..total), then Update(0).
    void SetTime(float time);
    /// Moves the time line by the step and writes the entry it is in.
    void Update(float step);

    bool IsPlaying() const { return (flags_ & kPlaying) != 0; }
    bool IsPaused() const { return (flags_ & kPaused) != 0; }
    float GetTime() const { return time_; }
    float GetTotal() const { return total_; }
    const TweenInstance* GetFirstEntry() const { return first_; }
    const TweenInstance* GetCurrentEntry() const { return current_; }

    // ---- every chain in the registry ----

    /// Update(step) on every chain, in registry order.
    static void UpdateAll(float step);
    static void OnTweenDurationChangedAll(const Tween* tween);
    static void RemoveTweenFromAll(const Tween* tween);
    /// Clears and deletes every chain and empties the registry.
    static void DeleteAll();

private:
    template <class Match>
    void RemoveEntriesWhere(Match&& match);
    /// Where the entry's tween finishes on the time line.
    static float EntryEnd(const TweenInstance& entry);

    TweenInstance* first_ = nullptr;
    TweenInstance* last_ = nullptr;
    TweenInstance* current_ = nullptr;
    float time_ = 0.0f;
    float total_ = 0.0f;
    uint32_t flags_ = 0;
};
