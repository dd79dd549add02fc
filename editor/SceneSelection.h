#pragma once
// The inspector's selection (editor/properties/SelectedEntity.h) answered by
// the editor's scene manager: the first entity it has selected, seen through
// the inspector's interfaces, with an emitter's key lists and the images of
// emitters and virtual buttons.

#include "editor/properties/SelectedEntity.h"

class cEntity;
class cEntityParticles;
class cSceneManager;

// A particles entity's key lists as the particle keys dialog edits them.
class cEntityParticleKeys : public cParticleKeyLists {
public:
    void Attach(cEntityParticles* particles) { m_particles = particles; }

    int GetColourKeyCount() const override;
    float GetColourKeyTime(int index) const override;
    int GetColourKeyRed(int index) const override;
    int GetColourKeyGreen(int index) const override;
    int GetColourKeyBlue(int index) const override;
    int GetColourKeyAlpha(int index) const override;
    void ClearColourKeys() override;
    void AddColourKey(float time, int red, int green, int blue, int alpha) override;

    int GetScaleKeyCount() const override;
    float GetScaleKeyTime(int index) const override;
    float GetScaleKeyScale(int index) const override;
    void ClearScaleKeys() override;
    void AddScaleKey(float time, float scale) override;

    int GetForceCount() const override;
    float GetForceStartTime(int index) const override;
    float GetForceEndTime(int index) const override;
    float GetForceX(int index) const override;
    float GetForceY(int index) const override;
    void ClearForces() override;
    void AddForce(float startTime, float endTime, float x, float y) override;

private:
    cEntityParticles* m_particles = nullptr;
};

// One entity of the scene as the inspector's dialogs see it.
class cSceneSelectedEntity : public cSelectedEntity {
public:
    void Attach(cEntity* entity);
    cEntity* GetEntity() const { return m_entity; }

    Kind GetKind() const override;
    cParticleKeyLists* GetParticleKeys() override;
    void SetImage(const wxString& image) override;
    void SetImageUp(const wxString& image) override;
    void SetImageDown(const wxString& image) override;

private:
    cEntity* m_entity = nullptr;
    cEntityParticleKeys m_keys;
};

class cSceneSelection : public cEntitySelection {
public:
    cSceneSelection();
    // For tests: a manager of their own instead of the editor's.
    explicit cSceneSelection(cSceneManager& manager);

    bool HasEntitiesToEdit() const override;
    // Valid until the selection changes.
    cSelectedEntity* GetFirstSelected() override;
    cMediaList* GetMediaTree() override;

private:
    cSceneManager& m_manager;
    cSceneSelectedEntity m_first;
};
