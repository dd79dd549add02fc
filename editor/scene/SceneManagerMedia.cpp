// The media library's cascades: sprites using a deleted media file or
// folder go; sprites using a renamed one follow it. Paths match whole:
// the file itself, or anything under a folder.

#include <vector>

#include "editor/scene/EntitySprite.h"
#include "editor/scene/MediaPaths.h"
#include "editor/scene/SceneManager.h"

void cSceneManager::RemoveEntitiesUsingMedia(const std::string& path)
{
    const std::string target = MediaPaths::Normalise(path);
    if (target.empty())
        return;
    std::vector<cEntity*> users;
    for (const auto& scene : scenes)
        for (const auto& entity : scene->entities) {
            const auto* sprite = dynamic_cast<const cEntitySprite*>(entity.get());
            if (!sprite)
                continue;
            for (const std::string& used : sprite->GetMediaPaths())
                if (MediaPaths::IsSameOrUnder(used, target)) {
                    users.push_back(entity.get());
                    break;
                }
        }
    // Each sprite's own images go with it.
    for (cEntity* entity : users)
        RemoveEntity(entity, true);
}

void cSceneManager::RenameMediaImage(const std::string& oldPath, const std::string& newPath)
{
    const std::string from = MediaPaths::Normalise(oldPath);
    const std::string to = MediaPaths::Normalise(newPath);
    if (from.empty() || to.empty() || from == to)
        return;
    for (const auto& scene : scenes)
        for (const auto& entity : scene->entities)
            if (auto* sprite = dynamic_cast<cEntitySprite*>(entity.get()))
                sprite->RenameMedia(from, to);
}
