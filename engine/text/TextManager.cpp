// A text's place in the sprite manager's draw list.
#include "engine/core/EngineCommands.h"
#include "engine/sprites/SpriteMgrEx.h"
#include "engine/text/TextBlock.h"
#include "engine/text/TextCommandSupport.h"

void cTextBlock::SetManager(cSpriteMgrEx* newManager)
{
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
