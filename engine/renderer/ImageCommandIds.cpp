#include "engine/renderer/ImageCommandIds.h"

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageTexture.h"

namespace ImageCommandIds {

std::string Signed(std::uint32_t id)
{
    return std::to_string(static_cast<std::int32_t>(id));
}

std::string Unsigned(std::uint32_t id)
{
    return std::to_string(id);
}

const char* Text(const char* text)
{
    return text ? text : "";
}

void Register(std::unique_ptr<cImageTexture> image, std::uint32_t id)
{
    // The image's own ID is how its destructor leaves the registry.
    image->SetID(id);
    EngineCommands::imageRegistry.AddItem(image.release(), id);
}

} // namespace ImageCommandIds
