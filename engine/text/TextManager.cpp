// A text's place in the sprite manager's draw list.
#include "engine/core/EngineCommands.h"
#include "engine/sprites/SpriteDrawEntry.h"
#include "engine/sprites/SpriteMgrEx.h"
#include "engine/text/TextBlock.h"
#include "engine/text/TextCommandSupport.h"

namespace {

// Tells the manager how to reach a text entry, before the first one enters.
void TeachManagerAboutTexts()
{
    // The calls belong to the draw kind, not to one text, so registering them once serves every
    // text.
    static bool taught = false;
    if (taught)
        return;
    taught = true;
    // The manager holds a text as an untyped pointer, and each call casts it back. An entry of
    // this kind must therefore point to a cTextBlock.
    SpriteDrawKindCalls calls;
    calls.getDepth = [](const void* text) { return int32_t(static_cast<const cTextBlock*>(text)->GetDepth()); };
    calls.getTransparency = [](const void* text) {
        return int32_t(static_cast<const cTextBlock*>(text)->GetTransparency());
    };
    calls.draw = [](void* text) { static_cast<cTextBlock*>(text)->Draw(); };
    calls.drawInBatches = [](void* text, cSpriteMgrEx& manager) {
        static_cast<cTextBlock*>(text)->DrawInBatches(manager);
    };
    calls.batchQuads = [](const void* text) { return static_cast<const cTextBlock*>(text)->GetBatchQuadCount(); };
    SpriteDrawEntry::SetKindCalls(kDrawKindText, calls);
}

} // namespace

// Moves the text from its old manager's list to the new one's; null leaves it in neither.
void cTextBlock::SetManager(cSpriteMgrEx* newManager)
{
    TeachManagerAboutTexts();
    // The same manager again changes nothing, even if the text is not in its list at the moment;
    // AddToManager covers that case.
    if (newManager == manager)
        return;
    if (manager && registered)
        manager->RemoveText(this);
    registered = false;
    manager = newManager;
    if (manager) {
        manager->AddText(this);
        registered = true;
    }
}

// Enters the text into the list of the manager it already has. The registered flag keeps a
// repeated call from adding it twice.
void cTextBlock::AddToManager()
{
    if (manager && !registered) {
        manager->AddText(this);
        registered = true;
    }
}

cSpriteMgrEx* TextCommandSupport::EngineManager()
{
    return &EngineCommands::spriteManager;
}
