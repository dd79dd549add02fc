#include "editor/scene/EngineStop.h"

#include "engine/core/EngineCommands.h"

std::uint32_t LoadEngineImage(const std::string& path)
{
    std::uint32_t image = 0;
    ContainEngineStop([&] { image = EngineCommands::LoadImage(path.c_str()); });
    return image;
}

std::uint32_t LoadEngineSubImage(std::uint32_t atlasImage, const std::string& name)
{
    if (atlasImage == 0)
        return 0;
    std::uint32_t image = 0;
    ContainEngineStop([&] { image = EngineCommands::LoadSubImage(atlasImage, name.c_str()); });
    // The engine hands out the ID it picked even when the sub-image could
    // not be made; that ID then names no image.
    if (image != 0 && !EngineCommands::GetImageExists(image))
        return 0;
    return image;
}

void DeleteEngineImage(std::uint32_t& imageId)
{
    if (imageId != 0)
        EngineCommands::DeleteImage(imageId);
    imageId = 0;
}
