/*
 * Moves one entity between automatic and manual layout by comparing its old flag with the new one.
 * Layouts are recomputed first, then the working resolution's record is written, and only a real
 * change of the flag touches anything further.
 */
#include "editor/properties/DynamicResChange.h"

#include <vector>

#include "editor/project/ProjectSettings.h"
#include "editor/scene/Entity.h"
#include "editor/scene/SceneManager.h"

void ApplyDynamicResChange(cSceneManager& manager, cEntity& entity, bool automatic)
{
    const float workingWidth = ProjectSettings::width;
    const float workingHeight = ProjectSettings::height;
    // Read before SetLayout overwrites the flag, since both transitions below depend on the old
    // state.
    const bool wasAutomatic = entity.GetAutoLayout(workingWidth, workingHeight);
    manager.RecomputeLayouts();
    if (wasAutomatic && !automatic) {
        // A copy: SetLayout updates the records in place.
        const std::vector<EntityLayoutRecord> records = entity.GetLayoutRecords();
        // With a base of 1024x768, a 1280x720 record is made manual, while 1280x768 is skipped
        // because its height matches.
        for (const EntityLayoutRecord& record : records)
            if (record.resolutionWidth != ProjectSettings::baseWidth &&
                record.resolutionHeight != ProjectSettings::baseHeight)
                entity.SetLayout(record.resolutionWidth, record.resolutionHeight, record.x, record.y, record.width,
                                 record.height, false);
    }
    entity.SetLayout(workingWidth, workingHeight, entity.GetX(), entity.GetY(), entity.GetWidth(),
                     entity.GetHeight(), automatic);
    if (!wasAutomatic && automatic) {
        manager.FitBaseToView();
        manager.ApplyAutomaticLayouts();
    }
}
