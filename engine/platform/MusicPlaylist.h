#pragma once
// Which file-music track follows when one finishes: the playlist walks the
// existing tracks from its first to its last ID, optionally looping.

#include <cstdint>
#include <functional>

struct MusicPlaylist {
    /// The file-music bank holds tracks 1 to 49; a playlist bound beyond
    /// that names no track, so the search never walks past it.
    static constexpr std::uint32_t kHighestTrackId = 49;

    std::uint32_t current = 0; // 0: no track is current
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    bool loop = false;

    enum class Step { Play, Rewind, Stop };
    struct Next {
        Step step;
        std::uint32_t track; // for Play
    };

    /// The step to take when the current track completes.
    Next AfterCompletion(const std::function<bool(std::uint32_t)>& exists) const;
};
