/*
 * Starts SDL subsystems and remembers how each request went, so that a repeated request gets the
 * first answer and error text without a second attempt.
 */
#include "engine/platform/linux/SdlStartup.h"

#include <SDL.h>

#include <map>

namespace {

struct Outcome {
    bool ok;
    std::string error;
};

}  // namespace

bool SdlStartup::StartSubsystem(uint32_t flags, std::string* error)
{
    // Only the engine's start-up thread asks, so no lock.
    static std::map<uint32_t, Outcome> outcomes;
    // The key is the exact flag combination: a request for one bit does not find an earlier one
    // for two.
    auto found = outcomes.find(flags);
    if (found == outcomes.end()) {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        Outcome outcome;
        outcome.ok = SDL_InitSubSystem(flags) == 0;
        if (!outcome.ok)
            outcome.error = SDL_GetError();
        found = outcomes.emplace(flags, outcome).first;
    }
    if (!found->second.ok && error)
        *error = found->second.error;
    return found->second.ok;
}
