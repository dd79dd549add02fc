#pragma once
// The inspector's selection over the real scene model: the scene manager's
// selection seen through the interfaces the inspector's framework, its
// property classes and its dialogs use (SelectedEntity.h). The entity
// pages themselves work on the scene manager's entities; they find them
// here, so that a test model installed in place of this one reaches no
// entity of the scene.

#include <memory>

#include "editor/properties/SelectedEntity.h"

class cEntity;
class cEntityParticles;
class cSceneManager;

// One entity of the scene as the inspector's dialogs see it.
class cSceneEntityView : public cSelectedEntity {
public:
    explicit cSceneEntityView(cEntity& sceneEntity);
    ~cSceneEntityView() override;

    cEntity& GetEntity() const { return entity; }

    Kind GetKind() const override { return kind; }
    cParticleKeyLists* GetParticleKeys() override;
    void SetImage(const wxString& image) override;
    void SetImageUp(const wxString& image) override;
    void SetImageDown(const wxString& image) override;

    // The kind of an entity, from the name of its kind.
    static Kind KindOf(const cEntity& entity);

private:
    class ParticleKeys;

    cEntity& entity;
    Kind kind;
    std::unique_ptr<ParticleKeys> particleKeys;
};

class cSceneSelection : public cEntitySelection {
public:
    explicit cSceneSelection(cSceneManager& sceneManager);
    ~cSceneSelection() override;

    bool HasEntitiesToEdit() const override;
    cSelectedEntity* GetFirstSelected() override;
    cMediaList* GetMediaTree() override;

    cSceneManager& GetManager() const { return manager; }
    // The first selected entity of the scene, or null.
    cEntity* GetFirstEntity() const;

private:
    cSceneManager& manager;
    // The view of the entity asked for last; made again for another entity.
    std::unique_ptr<cSceneEntityView> view;
};
