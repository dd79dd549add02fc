#pragma once
// One scene of the project: its number, its entities in creation order
// (which it owns), its background colour and whether its background
// follows the working resolution or has a size of its own.

#include <memory>
#include <string>
#include <vector>

#include "editor/scene/Entity.h"

struct SceneInfo {
    std::string name;  // kept for the scene record, not shown
    int index = 0;     // the scene at position i of the scene list has index i
    std::vector<std::unique_ptr<cEntity>> entities;
    bool autoSize = false;
    unsigned width = 0;
    unsigned height = 0;
    int red = 0;
    int green = 0;
    int blue = 0;
};
