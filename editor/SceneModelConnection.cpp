/*
 * Hands over the project saver and gives the scene manager a function that rebuilds the
 * resolutions from ProjectResolutions at each call, so later changes to that list are seen without
 * connecting again.
 */
#include "editor/SceneModelConnection.h"

#include <memory>

#include "editor/ProjectFileSaver.h"
#include "editor/ResolutionEntry.h"
#include "editor/scene/SceneManager.h"

void ConnectSceneModel()
{
    SetProjectSaver(std::make_unique<cProjectFileSaver>());
    GetSceneManager().SetResolutionSource([] {
        std::vector<LayoutResolution> resolutions;
        for (const ResolutionEntry& entry : ProjectResolutions)
            resolutions.push_back({static_cast<float>(entry.width), static_cast<float>(entry.height)});
        return resolutions;
    });
}
