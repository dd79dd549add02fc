#pragma once
// A scene manager of its own on the EGL host, set up as the canvas sets it
// up when the engine starts: a 320 x 240 shown resolution (the base too,
// unless a test says otherwise), the background and handles made, the
// engine in its strictest error mode, and a scene tree that records its
// items.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "editor/project/ProjectEntityRecord.h"
#include "editor/project/ProjectFile.h"
#include "editor/project/ProjectSettings.h"
#include "editor/scene/SceneManager.h"
#include "editor/scene/SceneTreeView.h"
#include "tests/editor/scene/SceneFixture.h"

namespace zntest {

// The scene list's items as a set; adding an item twice or removing one
// that is not there is a fault of the caller.
class RecordingSceneTree : public cSceneTreeView {
public:
    void AddEntityItem(cEntity* entity, cMediaList*) override
    {
        EXPECT_TRUE(items.insert(entity).second) << "item added twice";
    }
    void RemoveEntityItem(cEntity* entity) override { items.erase(entity); }

    std::set<cEntity*> items;
};

class SceneManagerOnHost : public SceneOnHost {
protected:
    void SetUp() override
    {
        SceneOnHost::SetUp();
        ProjectSettings::width = kWidth;
        ProjectSettings::height = kHeight;
        ProjectSettings::baseWidth = kWidth;
        ProjectSettings::baseHeight = kHeight;
        manager.SetShownResolution(kWidth, kHeight);
        manager.SetSceneList(&tree);
        manager.SetupEngineScene();
        manager.SetBaseResolutionFlag(true);
        errors.clear();
    }

    static ProjectEntityRecord Record(const std::string& type, const std::string& name, int scene, float x = 0,
                                      float y = 0)
    {
        ProjectEntityRecord record;
        record.type = type;
        record.name = name;
        record.scene = scene;
        record.x = x;
        record.y = y;
        record.sizeX = 32;
        record.sizeY = 32;
        record.scaleX = 1;
        record.scaleY = 1;
        record.depth = 5000;
        record.red = record.green = record.blue = record.alpha = 255;
        record.visible = 1;
        record.textSize = 24;
        record.buttonUp = record.buttonDown = record.particleImage = "Default";
        return record;
    }

    /// The records become the project's, then the scenes; scene 0 is shown.
    void Open(std::vector<ProjectEntityRecord> records)
    {
        GetProjectFile().SetEntityRecords(std::move(records));
        manager.CreateEntitiesFromProject();
        manager.SetCurrentScene(0);
    }

    size_t EntitiesIn(unsigned scene) const
    {
        const SceneInfo* info = manager.GetScene(scene);
        return info ? info->entities.size() : 0;
    }

    cEntity* Entity(unsigned scene, size_t i) const { return manager.GetScene(scene)->entities.at(i).get(); }

    cUndoHistory history;
    RecordingSceneTree tree;
    cSceneManager manager{history};
};

} // namespace zntest
