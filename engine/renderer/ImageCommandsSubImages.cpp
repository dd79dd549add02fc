// Sub images by ID: a named rectangle of a registered parent image.

#include <memory>
#include <string>

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageCommandIds.h"
#include "engine/renderer/ImageFreeId.h"
#include "engine/renderer/ImageReport.h"
#include "engine/renderer/ImageTexture.h"

using ImageCommandIds::Signed;
using ImageCommandIds::Text;
using ImageCommandIds::Unsigned;

// The checks run in order and the first failure ends the call, so with both IDs 0 only the parent
// message is reported.
void EngineCommands::LoadSubImage(std::uint32_t imageID, std::uint32_t parentID, const char* name)
{
    const std::string entry = Text(name);
    if (parentID == 0) {
        // Names the new image's ID, which is what callers have matched on.
        ImageError("Error loading sub image " + Signed(imageID) + " - Parent image ID must be greater than 0");
        return;
    }
    if (imageID == 0) {
        ImageError("Failed to add image " + entry + " - image ID must be greater than 0");
        return;
    }
    if (const cImageTexture* existing = imageRegistry.GetItem(imageID)) {
        ImageError("Failed to load sub image " + entry + " into image id " + Unsigned(imageID) +
                   " - image already added with " + existing->GetPath().GetStr());
        return;
    }
    cImageTexture* parent = imageRegistry.GetItem(parentID);
    if (!parent) {
        ImageError("Failed to load sub image " + entry + " from parent image " + Unsigned(parentID) +
                   " - parent image does not exist ");
        return;
    }
    // Held by the unique_ptr until Register takes it, so a failed load frees the image and leaves
    // the ID unregistered.
    auto image = std::make_unique<cImageTexture>();
    if (!image->LoadSubImage(parent, entry.c_str(), false))
        return;
    ImageCommandIds::Register(std::move(image), imageID);
}

// Picks a free ID, leaves the checks and the loading to the overload above, then looks the ID up,
// because that overload returns nothing. If the picked ID is 7 and the parent is unknown, 7 is
// never registered and the result is 0.
std::uint32_t EngineCommands::LoadSubImage(std::uint32_t parentID, const char* name)
{
    const std::uint32_t imageID = ImageFreeId::Next();
    // 0 is refused as an image ID above, so it can stand for "no free ID" here and for failure in
    // the return value.
    if (imageID == 0) {
        ImageError(std::string("Failed to load sub image ") + Text(name) + " from parent image " +
                   Unsigned(parentID) + " - no free ID found");
        return 0;
    }
    LoadSubImage(imageID, parentID, name);
    // A sub image that was not made has no ID to hand out.
    return imageRegistry.GetItem(imageID) ? imageID : 0;
}
