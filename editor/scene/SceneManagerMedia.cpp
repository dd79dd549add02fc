// The media library's cascades: sprites using a deleted media file or
// folder go; sprites using a renamed one follow it. Paths match whole:
// the file itself, or anything under a folder.

#include <vector>

#include "editor/scene/EntityImageCache.h"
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
    // Each sprite lets go of its images as it goes; an image no entity
    // holds any more goes with the last. Entities outside the scenes (the
    // clipboard's) keep theirs, but the files are gone: a file made later
    // at such a path loads anew.
    for (cEntity* entity : users)
        RemoveEntity(entity, true);
    GetEntityImageCache().ForgetPath(target);
}

void cSceneManager::RenameMediaImage(const std::string& oldPath, const std::string& newPath)
{
    const std::string from = MediaPaths::Normalise(oldPath);
    const std::string to = MediaPaths::Normalise(newPath);
    if (from.empty() || to.empty() || from == to)
        return;
    // What the images of either path were loaded from is not on disk under
    // that path any more: each sprite loads its renamed file (once for all
    // of them) and lets go of the image of the old name.
    cEntityImageCache& cache = GetEntityImageCache();
    cache.ForgetPath(to);
    for (const auto& scene : scenes)
        for (const auto& entity : scene->entities)
            if (auto* sprite = dynamic_cast<cEntitySprite*>(entity.get()))
                sprite->RenameMedia(from, to);
    cache.ForgetPath(from);
}
