/*
 * Picks what follows a finished track by searching upward through the IDs the caller's test
 * accepts, wrapping to the first only when looping. The choice is only returned, so the caller
 * must store it in current.
 */
#include "engine/platform/MusicPlaylist.h"

namespace {

// The first existing track in [from, to], or 0.
std::uint32_t FirstExisting(std::uint64_t from, std::uint64_t to, const std::function<bool(std::uint32_t)>& exists)
{
    if (to > MusicPlaylist::kHighestTrackId)
        to = MusicPlaylist::kHighestTrackId;
    for (std::uint64_t id = from < 1 ? 1 : from; id <= to; ++id) {
        if (exists(static_cast<std::uint32_t>(id)))
            return static_cast<std::uint32_t>(id);
    }
    return 0;
}

} // namespace

MusicPlaylist::Next MusicPlaylist::AfterCompletion(const std::function<bool(std::uint32_t)>& exists) const
{
    if (current == 0)
        return {Step::Stop, 0};

    std::uint32_t next = 0;
    if (current < last) {
        next = FirstExisting(std::uint64_t{current} + 1, last, exists);
        // The wrapped search includes current: with tracks 3 to 7 and current 5, it tries 6 and 7,
        // then 3 to 5.
        if (next == 0 && loop)
            next = FirstExisting(first, current, exists);
    } else if (loop) {
        if (first == last)
            return {Step::Rewind, current};
        next = FirstExisting(first, last, exists);
    }
    if (next == 0)
        return {Step::Stop, 0};
    return {Step::Play, next};
}
