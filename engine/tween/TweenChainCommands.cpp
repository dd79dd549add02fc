// The tween chain commands: creation and deletion by ID, adding each kind of
// tween with its target, and playing, pausing, stopping, jumping and
// stepping a chain. Only creation, the adds and PlayTweenChain report; the
// others do nothing for an unknown chain.
#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/tween/TweenChain.h"
#include "engine/tween/TweenCommandSupport.h"
#include "engine/tween/TweenKinds.h"

using TweenCommandSupport::AddToChain;
using TweenCommandSupport::AsSigned;
using TweenCommandSupport::Report;

namespace {

bool MakeChain(std::uint32_t chainID)
{
    // 0 is kept out of use as an ID because the creating command below returns it to mean failure.
    if (chainID == 0) {
        Report("Failed to create tween chain %d, ID must be greater than 0", AsSigned(chainID));
        return false;
    }
    // A taken ID is refused, not replaced, so the existing chain and its entries stay as they are.
    if (EngineCommands::tweenChainRegistry.GetItem(chainID)) {
        Report("Failed to create tween chain %u - ID already exists", chainID);
        return false;
    }
    // From here the chain is reached through the registry and lives until it is deleted by ID or
    // with all the others.
    EngineCommands::tweenChainRegistry.AddItem(new TweenChain(), chainID);
    return true;
}

/// Runs change on the chain of the ID when there is one.
template <class Change>
void WithChain(std::uint32_t chainID, Change&& change)
{
    if (TweenChain* chain = EngineCommands::tweenChainRegistry.GetItem(chainID))
        change(*chain);
}

} // namespace

void EngineCommands::CreateTweenChain(std::uint32_t chainID)
{
    MakeChain(chainID);
}

std::uint32_t EngineCommands::CreateTweenChain()
{
    const std::uint32_t chainID = TweenCommandSupport::FreeChainId();
    if (chainID == 0) {
        // Reported here because a 0 passed on to MakeChain would give the message about a bad ID
        // instead.
        ReportErrorText("Failed to create tween chain - No free IDs found");
        return 0;
    }
    return MakeChain(chainID) ? chainID : 0;
}

void EngineCommands::DeleteTweenChain(std::uint32_t chainID)
{
    // The chain's destructor clears it.
    delete tweenChainRegistry.RemoveItem(chainID);
}

void EngineCommands::ClearTweenChain(std::uint32_t chainID)
{
    // The chain stays registered with its time and flags. If it is cleared at time 2 while
    // playing, a tween of length 5 added without delay is picked up 2 into its run, not at its
    // start.
    WithChain(chainID, [](TweenChain& chain) { chain.Clear(); });
}

void EngineCommands::AddTweenChainCustom(std::uint32_t chainID, std::uint32_t tweenID, float delay)
{
    // A custom tween passes 0 as its target ID. The -1 fills the character index, which only the
    // character command takes from its caller.
    AddToChain<TweenKinds::Custom>(chainID, tweenID, 0, -1, delay);
}

void EngineCommands::AddTweenChainSprite(std::uint32_t chainID, std::uint32_t tweenID, std::uint32_t spriteID,
                                         float delay)
{
    AddToChain<TweenKinds::Sprite>(chainID, tweenID, spriteID, -1, delay);
}

void EngineCommands::AddTweenChainText(std::uint32_t chainID, std::uint32_t tweenID, std::uint32_t textID, float delay)
{
    AddToChain<TweenKinds::Text>(chainID, tweenID, textID, -1, delay);
}

void EngineCommands::AddTweenChainChar(std::uint32_t chainID, std::uint32_t tweenID, std::uint32_t textID,
                                       int charIndex, float delay)
{
    // The index is stored without a check; whether it names a character is settled when the tween
    // writes.
    AddToChain<TweenKinds::Char>(chainID, tweenID, textID, charIndex, delay);
}

void EngineCommands::AddTweenChainObject(std::uint32_t chainID, std::uint32_t tweenID, std::uint32_t objectID,
                                         float delay)
{
    AddToChain<TweenKinds::Object>(chainID, tweenID, objectID, -1, delay);
}

void EngineCommands::AddTweenChainCamera(std::uint32_t chainID, std::uint32_t tweenID, std::uint32_t cameraID,
                                         float delay)
{
    AddToChain<TweenKinds::Camera>(chainID, tweenID, cameraID, -1, delay);
}

void EngineCommands::PlayTweenChain(std::uint32_t chainID)
{
    // Looked up directly, not through WithChain, because an unknown ID must be reported here.
    TweenChain* chain = tweenChainRegistry.GetItem(chainID);
    if (!chain) {
        Report("Failed to play tween chain %d, chain ID does not exist", AsSigned(chainID));
        return;
    }
    chain->Play();
}

void EngineCommands::PauseTweenChain(std::uint32_t chainID)
{
    WithChain(chainID, [](TweenChain& chain) { chain.Pause(); });
}

void EngineCommands::StopTweenChain(std::uint32_t chainID)
{
    WithChain(chainID, [](TweenChain& chain) { chain.Stop(); });
}

int EngineCommands::GetTweenChainPlaying(std::uint32_t chainID)
{
    const TweenChain* chain = tweenChainRegistry.GetItem(chainID);
    // A paused chain still counts as playing, since pausing leaves the playing flag set.
    return chain && chain->IsPlaying() ? 1 : 0;
}

void EngineCommands::SetTweenChainTime(std::uint32_t chainID, float time)
{
    // With a total of 4, a time of 9 becomes 4. On a stopped chain the jump does not last, because
    // playing starts it from 0 again; play first, then jump.
    WithChain(chainID, [time](TweenChain& chain) { chain.SetTime(time); });
}

float EngineCommands::GetTweenChainEndTime(std::uint32_t chainID)
{
    const TweenChain* chain = tweenChainRegistry.GetItem(chainID);
    // The total includes the delays; 0 can mean an empty chain as well as an unknown one.
    return chain ? chain->GetTotal() : 0.0f;
}

void EngineCommands::UpdateTweenChain(std::uint32_t chainID, float step)
{
    // This is the same step the engine-wide update gives each chain, so a chain driven by both
    // moves twice. A stopped or paused chain ignores it.
    WithChain(chainID, [step](TweenChain& chain) { chain.Update(step); });
}
