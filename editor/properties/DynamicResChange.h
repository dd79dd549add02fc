#pragma once
// The "Dynamic Res." switch every entity page shows outside the base
// resolution: whether the entity's layout in the resolution being edited
// follows its base layout (automatic) or is placed by hand.

class cEntity;
class cSceneManager;

// Gives the entity's layout in the working resolution the new flag, with
// the entity's present position and size. Turning it off also turns off
// the automatic layout of every other resolution whose width and height
// both differ from the base resolution's; turning it on lays the entity
// out automatically again. No undo step is recorded.
void ApplyDynamicResChange(cSceneManager& manager, cEntity& entity, bool automatic);
