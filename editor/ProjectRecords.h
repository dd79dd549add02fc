#pragma once
// The project as the editor holds it, in the terms of the project data
// file: one record per entity of every scene (in scene order, each scene's
// entities in creation order) and the settings that describe the scenes and
// the project's own resolutions. What the writer saves from them reads back
// into the same scenes and entities, and saving that again gives the same
// file.
//
// Each entity is saved as it stands in the base resolution: the base layout
// kept for it, or its engine object's values while the base is shown (or
// when it has never been laid out elsewhere). Positions, sizes and angles
// are kept to a thousandth, so the engine's own rounding (angles turned to
// radians and back) does not change a file that is saved again.

#include <string>
#include <vector>

#include "editor/project/ProjectEntityRecord.h"

class cEntity;
class cSceneManager;

namespace ProjectRecords {

/// The record of one entity of the scene at `scenePosition`. `live`: the
/// engine object shows the base layout now. Media names are saved relative
/// to the media folder (given with its final '/') when they lie in it.
ProjectEntityRecord FromEntity(const cEntity& entity, int scenePosition, bool live, const std::string& mediaFolder);

/// Every entity of every scene of the manager.
std::vector<ProjectEntityRecord> FromScenes(const cSceneManager& manager, const std::string& mediaFolder);

/// Fills the settings "scene colours", "scene sizes" and "custom res" from
/// the manager's scenes and the project's resolution list.
void StoreSceneSettings(const cSceneManager& manager);

/// A media reference as the data file names it: "raw:" and the media
/// folder taken off when the reference lies in it; others as they are.
std::string MediaName(const std::string& reference, const std::string& mediaFolder);

/// The value kept to a thousandth.
float Tidy(float value);

}  // namespace ProjectRecords
