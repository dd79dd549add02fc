/*
 * Builds ready-to-use sprite, text, edit box, button and particles entities for the editor tests.
 * Each function creates an engine object through EngineCommands, gives its id to a new entity and
 * returns that entity to the caller, who owns it. Where a picture is needed it is loaded first,
 * because CreateSprite takes the image id, and the entity adopts it afterwards.
 */
#pragma once
// Entities made the way their creators make them: the engine object first,
// then the entity that takes it over.

#include <cstdint>
#include <memory>
#include <string>

#include "editor/scene/EditorPictures.h"
#include "editor/scene/EntityEditBox.h"
#include "editor/scene/EntityParticles.h"
#include "editor/scene/EntitySprite.h"
#include "editor/scene/EntityText.h"
#include "editor/scene/EntityVirtualButton.h"
#include "engine/core/EngineCommands.h"

namespace zntest {

inline std::unique_ptr<cEntitySprite> MakeSpriteEntity(const std::string& path, const std::string& imageName)
{
    const std::uint32_t image = EngineCommands::LoadImage(path.c_str());
    auto entity = std::make_unique<cEntitySprite>();
    entity->SetEngineId(EngineCommands::CreateSprite(image));
    // Passing true makes the entity the image's owner, so a later ReplaceImage deletes it.
    entity->AdoptImage(image, true);
    // Clone loads by this name and not by the path above, so it must resolve in the media folder
    // or hold "raw:".
    entity->SetImageName(imageName);
    return entity;
}

inline std::unique_ptr<cEntityText> MakeTextEntity(const std::string& text)
{
    auto entity = std::make_unique<cEntityText>();
    entity->SetEngineId(EngineCommands::CreateText(text.c_str()));
    return entity;
}

inline std::unique_ptr<cEntityEditBox> MakeEditBoxEntity()
{
    auto entity = std::make_unique<cEntityEditBox>();
    entity->SetEngineId(EngineCommands::CreateEditBox());
    return entity;
}

inline std::unique_ptr<cEntityVirtualButton> MakeButtonEntity()
{
    const std::uint32_t image = EngineCommands::LoadImage(EditorPicturePath(kButtonPicture).c_str());
    auto entity = std::make_unique<cEntityVirtualButton>();
    entity->SetEngineId(EngineCommands::CreateSprite(image));
    entity->AdoptImage(image);
    EngineCommands::SetSpriteOffset(entity->GetEngineId(), 0, 0);
    return entity;
}

inline std::unique_ptr<cEntityParticles> MakeParticlesEntity(float x, float y)
{
    auto entity = std::make_unique<cEntityParticles>();
    entity->SetEngineId(EngineCommands::CreateParticles(x, y));
    entity->SetPosition(x, y);
    return entity;
}

} // namespace zntest
