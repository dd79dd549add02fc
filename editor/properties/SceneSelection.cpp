/*
 * Presents the scene manager's selected entity to the inspector through the abstract selection
 * interfaces. GetFirstSelected asks the manager anew on each call and wraps the entity in a cached
 * cSceneEntityView, which it replaces when the entity or its kind changes. The view forwards edits
 * straight to the entity, with emitters' key lists going through a ParticleKeys adapter. Views and
 * adapters hold plain references and own no entity, so they must not be used after the entity is
 * gone.
 */
#include "editor/properties/SceneSelection.h"

#include "editor/scene/EntityParticles.h"
#include "editor/scene/EntityVirtualButton.h"
#include "editor/scene/SceneManager.h"

// An emitter's key lists as the particle keys dialog reads and writes them.
class cSceneEntityView::ParticleKeys : public cParticleKeyLists {
public:
    // Keeps a reference only; the adapter belongs to the view of the same emitter and shares its
    // lifetime.
    explicit ParticleKeys(cEntityParticles& emitter) : particles(emitter) {}

    int GetColourKeyCount() const override { return static_cast<int>(particles.GetColourKeyCount()); }
    float GetColourKeyTime(int i) const override { return particles.GetColourKeyTime(Index(i)); }
    int GetColourKeyRed(int i) const override { return particles.GetColourKeyRed(Index(i)); }
    int GetColourKeyGreen(int i) const override { return particles.GetColourKeyGreen(Index(i)); }
    int GetColourKeyBlue(int i) const override { return particles.GetColourKeyBlue(Index(i)); }
    int GetColourKeyAlpha(int i) const override { return particles.GetColourKeyAlpha(Index(i)); }
    void ClearColourKeys() override { particles.ClearColourKeys(); }
    void AddColourKey(float time, int red, int green, int blue, int alpha) override
    {
        particles.AddColourKey(time, red, green, blue, alpha);
    }

    int GetScaleKeyCount() const override { return static_cast<int>(particles.GetScaleKeyCount()); }
    float GetScaleKeyTime(int i) const override { return particles.GetScaleKeyTime(Index(i)); }
    float GetScaleKeyScale(int i) const override { return particles.GetScaleKeyScale(Index(i)); }
    void ClearScaleKeys() override { particles.ClearScaleKeys(); }
    void AddScaleKey(float time, float scale) override { particles.AddScaleKey(time, scale); }

    int GetForceCount() const override { return static_cast<int>(particles.GetForceCount()); }
    float GetForceStartTime(int i) const override { return particles.GetForceStartTime(Index(i)); }
    float GetForceEndTime(int i) const override { return particles.GetForceEndTime(Index(i)); }
    float GetForceX(int i) const override { return particles.GetForceX(Index(i)); }
    float GetForceY(int i) const override { return particles.GetForceY(Index(i)); }
    void ClearForces() override { particles.ClearForces(); }
    void AddForce(float startTime, float endTime, float x, float y) override
    {
        particles.AddForce(startTime, endTime, x, y);
    }

private:
    // No range check: -1 would become 4294967295 with a 32-bit unsigned. Callers must stay within
    // 0 to count - 1, and a Clear call makes earlier indices invalid.
    static unsigned Index(int i) { return static_cast<unsigned>(i); }

    cEntityParticles& particles;
};

// The kind is read once and stored, which lets cSceneSelection notice later that the entity at
// this address is of another kind.
cSceneEntityView::cSceneEntityView(cEntity& sceneEntity) : entity(sceneEntity), kind(KindOf(sceneEntity))
{
    // Goes by the C++ type, while kind goes by the kind's name. For any other entity the pointer
    // stays empty and GetParticleKeys returns null.
    if (auto* particles = dynamic_cast<cEntityParticles*>(&entity))
        particleKeys = std::make_unique<ParticleKeys>(*particles);
}

// Defined here because ParticleKeys is complete only in this file, and the unique_ptr needs the
// full type to delete it.
cSceneEntityView::~cSceneEntityView() = default;

// Compares exact, case-sensitive names. A name not listed here counts as a sprite, so a new kind
// needs its own branch to be told apart.
cSelectedEntity::Kind cSceneEntityView::KindOf(const cEntity& entity)
{
    const std::string& name = entity.GetKindName();
    if (name == "Text")
        return Kind::kText;
    if (name == "Edit Box")
        return Kind::kEditBox;
    if (name == "Virtual Button")
        return Kind::kVirtualButton;
    if (name == "Particles")
        return Kind::kParticles;
    return Kind::kSprite;
}

cParticleKeyLists* cSceneEntityView::GetParticleKeys()
{
    return particleKeys.get();
}

// Does nothing for an entity that is no emitter; the button setters below likewise ignore
// everything but virtual buttons. The text is handed on as UTF-8.
void cSceneEntityView::SetImage(const wxString& image)
{
    if (auto* particles = dynamic_cast<cEntityParticles*>(&entity))
        particles->SetImage(image.utf8_string());
}

void cSceneEntityView::SetImageUp(const wxString& image)
{
    if (auto* button = dynamic_cast<cEntityVirtualButton*>(&entity))
        button->SetImageUp(image.utf8_string());
}

void cSceneEntityView::SetImageDown(const wxString& image)
{
    if (auto* button = dynamic_cast<cEntityVirtualButton*>(&entity))
        button->SetImageDown(image.utf8_string());
}

cSceneSelection::cSceneSelection(cSceneManager& sceneManager) : manager(sceneManager) {}

cSceneSelection::~cSceneSelection() = default;

bool cSceneSelection::HasEntitiesToEdit() const
{
    // The count is tested first, so the current scene is not asked for when there are no scenes. A
    // null current scene also gives false.
    const SceneInfo* scene = manager.GetSceneCount() > 0 ? manager.GetCurrentScene() : nullptr;
    return scene && !scene->entities.empty();
}

cEntity* cSceneSelection::GetFirstEntity() const
{
    return manager.GetSelectedEntity();
}

// The pointer returned belongs to this object. It stays good only until a later call finds another
// entity, another kind or no selection, so callers should fetch it again rather than keep it.
cSelectedEntity* cSceneSelection::GetFirstSelected()
{
    cEntity* entity = GetFirstEntity();
    if (!entity) {
        // Drops the view with its reference, so none outlives the selection it was made for.
        view.reset();
        return nullptr;
    }
    // Another entity may have taken the place of one destroyed: the view is
    // kept only for the same entity of the same kind.
    if (!view || &view->GetEntity() != entity || view->GetKind() != cSceneEntityView::KindOf(*entity))
        view = std::make_unique<cSceneEntityView>(*entity);
    return view.get();
}

cMediaList* cSceneSelection::GetMediaTree()
{
    return manager.GetMediaList();
}
