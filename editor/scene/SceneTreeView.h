#pragma once
// What the scene manager needs of the scene list control (the tree of the
// current scene's entities): it adds an entity's item when the entity
// comes into the shown scene and removes it when the entity leaves. The
// control implements this; the scene model stays free of the toolkit.

class cEntity;
class cMediaList;

class cSceneTreeView {
public:
    virtual ~cSceneTreeView() = default;
    virtual void AddEntityItem(cEntity* entity, cMediaList* mediaList) = 0;
    /// Nothing when the entity has no item.
    virtual void RemoveEntityItem(cEntity* entity) = 0;
    /// The entity's item takes the entity's present name (after a rename in
    /// the inspector); nothing when it has no item.
    virtual void UpdateEntityName(cEntity* /*entity*/) {}
};
