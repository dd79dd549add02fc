// Resolution fitting and layouts: the engine prepared for editing, the base
// resolution fitted into the one shown, and each entity's layout per
// resolution, automatic (following the base layout) or manual.

#include <utility>

#include "editor/EditorState.h"
#include "editor/project/CompositeValues.h"
#include "editor/project/ProjectSettings.h"
#include "editor/scene/EditorPictures.h"
#include "editor/scene/EngineStop.h"
#include "editor/scene/SceneManager.h"
#include "engine/core/EngineCommands.h"

using E = EngineCommands;

namespace {

// Where an automatic layout puts an entity in the fitted base.
struct FittedLayout {
    float x, y, width, height;
};

// Turns a base layout into a place in the view. The position is taken as a share of the resolution
// the base was recorded in, then scaled to the fitted area and moved by the margin: x 100 in a
// base 1000 wide, with a fitted width of 500 and a margin of 20, gives 100 / 1000 * 500 + 20 = 70.
// Sizes take the scale only, no margin.
FittedLayout Fitted(const EntityBaseLayout& base, const ViewFit& fit)
{
    const float scale = fit.Scale();
    return {base.x / base.resolutionWidth * fit.fittedWidth + fit.marginX,
            base.y / base.resolutionHeight * fit.fittedHeight + fit.marginY, base.width * scale,
            base.height * scale};
}

} // namespace

// The source is kept and asked again on each call of Resolutions, so whatever it captures must
// live as long as it is set here.
void cSceneManager::SetResolutionSource(std::function<std::vector<LayoutResolution>()> source)
{
    resolutionSource = std::move(source);
}

// Without a source the list is empty, and RecomputeLayouts and ApplyProjectResolutions then have
// no resolutions to go through.
std::vector<LayoutResolution> cSceneManager::Resolutions() const
{
    return resolutionSource ? resolutionSource() : std::vector<LayoutResolution>();
}

// May be called again: the engine settings are set and the background is sized each time, but the
// handles are made only while edgeHandles is empty.
void cSceneManager::SetupEngineScene()
{
    EditorState::clipboardKeysArmed = true;
    E::SetVirtualResolution(static_cast<int>(shownWidth), static_cast<int>(shownHeight));
    E::SetClearColor(128, 128, 128);
    E::SetSyncRate(0, 0);
    E::SetScissor(0, 0, 0, 0);
    E::SetErrorReportMode(1);
    E::SetPrintColor(0, 0, 0);
    E::SetTrueTypeDefaultFonts(1);
    // From here on a failing engine command stops; the editor contains the
    // stop where it calls the engine.
    E::SetErrorReportMode(2);

    // The existence checks let a repeated call reuse the background image and sprite.
    // engineSceneMade is set as soon as both exist, before the sprite is sized and coloured.
    ContainEngineStop([&] {
        if (!E::GetImageExists(kBackground))
            E::CreateColorImage(kBackground, 255, 255, 255, 255);
        if (!E::GetSpriteExists(kBackground))
            E::CreateSprite(kBackground, kBackground);
        engineSceneMade = true;
        E::SetSpriteSize(kBackground, static_cast<float>(shownWidth), static_cast<float>(shownHeight));
        // The background lies far behind at 10000, while the handles get depth 0 to be drawn over
        // it.
        E::SetSpriteDepth(kBackground, 10000);
        E::SetSpriteColor(kBackground, 255, 255, 255, 255);
    });

    if (!edgeHandles.empty())
        return;
    const std::uint32_t edgeImage = LoadEngineImage(EditorPicturePath("scale-hv.png"));
    const std::uint32_t cornerImage = LoadEngineImage(EditorPicturePath("scale.png"));
    const std::uint32_t rotateImage = LoadEngineImage(EditorPicturePath("rotate.png"));
    handleImages = {edgeImage, cornerImage, rotateImage};
    // If the engine stops before the sprite is made, the result is 0. It is still pushed below, so
    // the other handles keep their indexes; code that uses a handle later tests for 0.
    auto handle = [](std::uint32_t image) {
        std::uint32_t sprite = 0;
        ContainEngineStop([&] {
            sprite = E::CreateSprite(image);
            E::SetSpriteDepth(sprite, 0);
            E::SetSpriteColorAlpha(sprite, 150);
        });
        return sprite;
    };
    // The order matters: DistanceBeyond uses the edge's handle number directly as the index into
    // edgeHandles.
    for (int i = 0; i < 4; ++i) {
        edgeHandles.push_back(handle(edgeImage));
        ContainEngineStop([&] { E::SetSpriteScale(edgeHandles.back(), 4, 4); });
        cornerHandles.push_back(handle(cornerImage));
    }
    // The rotate handle goes in after the four corners, at index 4. ShowHandles stops its corner
    // loop before 4 and shows this one by a rule of its own.
    cornerHandles.push_back(handle(rotateImage));
    for (std::uint32_t sprite : edgeHandles)
        E::SetSpriteVisible(sprite, 0);
    for (std::uint32_t sprite : cornerHandles)
        E::SetSpriteVisible(sprite, 0);
}

// Recomputes fit from the engine's virtual size. Call it before ApplyAutomaticLayouts, which
// places entities by whatever fit holds.
void cSceneManager::FitBaseToView()
{
    if (E::GetSpriteExists(kBackground)) {
        E::SetSpritePosition(kBackground, 0, 0);
        E::SetSpriteSize(kBackground, static_cast<float>(shownWidth), static_cast<float>(shownHeight));
    }
    fit = ViewFit::Compute(static_cast<float>(E::GetVirtualWidth()), static_cast<float>(E::GetVirtualHeight()),
                           ProjectSettings::baseWidth, ProjectSettings::baseHeight);
    const SceneInfo* scene = GetCurrentScene();
    if (scene && !scene->autoSize && E::GetSpriteExists(kBackground)) {
        // A scene with its own size gets a background of that size in view units, both sides by
        // the width's scale: with a base 1000 wide fitted into 500, a scene 2000 wide is drawn
        // 1000 wide.
        const float scale = fit.fittedWidth / ProjectSettings::baseWidth;
        E::SetSpriteSize(kBackground, static_cast<float>(scene->width) * scale,
                         static_cast<float>(scene->height) * scale);
    }
}

// Places the current scene's entities for the working resolution. An entity without a base layout
// stays where it is.
void cSceneManager::ApplyAutomaticLayouts()
{
    const SceneInfo* scene = GetCurrentScene();
    if (!scene)
        return;
    for (const auto& entity : scene->entities) {
        const EntityBaseLayout& base = entity->GetBaseLayout();
        if (!base.present)
            continue;
        const FittedLayout layout = Fitted(base, fit);
        entity->SetSize(layout.width, layout.height);
        entity->SetPosition(layout.x, layout.y);
        // A manual layout is applied last, over the fitted place just set.
        if (!entity->GetAutoLayout(ProjectSettings::width, ProjectSettings::height))
            entity->ApplyResolutionLayout(ProjectSettings::width, ProjectSettings::height);
    }
}

// Rebuilds the stored layouts of all resolutions in two passes. ProjectSettings::width and height
// and fit serve as working variables meanwhile, so a return added in the middle would leave the
// editor on the wrong resolution.
void cSceneManager::RecomputeLayouts()
{
    const float workingWidth = ProjectSettings::width;
    const float workingHeight = ProjectSettings::height;
    const float baseWidth = ProjectSettings::baseWidth;
    const float baseHeight = ProjectSettings::baseHeight;
    // The resolution source is asked while the base is set as the working resolution.
    ProjectSettings::width = baseWidth;
    ProjectSettings::height = baseHeight;
    const std::vector<LayoutResolution> resolutions = Resolutions();

    // Resolutions sharing a side with the base: entities without a base
    // layout take theirs from where they stand.
    for (const LayoutResolution& resolution : resolutions) {
        ProjectSettings::width = resolution.width;
        ProjectSettings::height = resolution.height;
        // One equal side is enough: with a base of 1280 x 720, both 1280 x 720 and 1280 x 800 are
        // handled here, 1920 x 1080 is not.
        if (resolution.width != baseWidth && resolution.height != baseHeight)
            continue;
        fit = ViewFit::Compute(resolution.width, resolution.height, baseWidth, baseHeight);
        ForEachEntity([&](cEntity& entity) {
            if (entity.GetBaseLayout().present)
                return;
            const float x = entity.GetX(), y = entity.GetY(), w = entity.GetWidth(), h = entity.GetHeight();
            entity.SetBaseLayout(x, y, w, h, baseWidth, baseHeight);
            // The entity keeps its automatic or manual mark for this resolution; only the numbers
            // are written.
            entity.SetLayout(resolution.width, resolution.height, x, y, w, h,
                             entity.GetAutoLayout(resolution.width, resolution.height));
        });
    }
    // Every other resolution: automatic layouts follow the base layout.
    for (const LayoutResolution& resolution : resolutions) {
        ProjectSettings::width = resolution.width;
        ProjectSettings::height = resolution.height;
        // Only the base itself is left out, so a resolution that shares one side with it is
        // handled in this pass too.
        if (resolution.width == baseWidth && resolution.height == baseHeight)
            continue;
        fit = ViewFit::Compute(resolution.width, resolution.height, baseWidth, baseHeight);
        ForEachEntity([&](cEntity& entity) {
            // Manual layouts are left as they are. The first pass has to come before this one, as
            // an entity without a base layout is skipped here.
            if (!entity.GetBaseLayout().present || !entity.GetAutoLayout(resolution.width, resolution.height))
                return;
            const FittedLayout layout = Fitted(entity.GetBaseLayout(), fit);
            entity.SetLayout(resolution.width, resolution.height, layout.x, layout.y, layout.width, layout.height,
                             true);
        });
    }
    // Both passes overwrote fit, so it is computed again for the resolution being edited.
    fit = ViewFit::Compute(workingWidth, workingHeight, baseWidth, baseHeight);
    // The working resolution is what it was: recomputing layouts does not
    // switch the resolution being edited.
    ProjectSettings::width = workingWidth;
    ProjectSettings::height = workingHeight;
}

// Resets each entity's layouts to the project's resolutions, then puts its saved manual layouts on
// top. In the other order the zeros would wipe out the manual ones.
void cSceneManager::ApplyProjectResolutions()
{
    const std::vector<LayoutResolution> resolutions = Resolutions();
    ForEachEntity([&](cEntity& entity) {
        for (const LayoutResolution& resolution : resolutions) {
            const bool isBase =
                resolution.width == ProjectSettings::baseWidth && resolution.height == ProjectSettings::baseHeight;
            // The zeros are a start only: RecomputeLayouts fills the automatic layouts of entities
            // that have a base layout. The base resolution is marked manual.
            entity.SetLayout(resolution.width, resolution.height, 0, 0, 0, 0, !isBase);
        }
        // A text of one character or none counts as having no manual layouts.
        if (entity.GetDynamicResText().size() > 1)
            for (const Scenewright::DynamicResLayout& manual : Scenewright::ParseDynamicRes(entity.GetDynamicResText()))
                entity.SetLayout(manual.resolutionWidth, manual.resolutionHeight, manual.x, manual.y, manual.width,
                                 manual.height, false);
    });
}

// Makes the working resolution automatic for the current scene's entities. Those with a base
// layout then move to their fitted place; the others stay where they stand.
void cSceneManager::ResetDynamicResolution()
{
    if (const SceneInfo* scene = GetCurrentScene())
        for (const auto& entity : scene->entities)
            entity->SetLayout(ProjectSettings::width, ProjectSettings::height, entity->GetX(), entity->GetY(),
                              entity->GetWidth(), entity->GetHeight(), true);
    FitBaseToView();
    ApplyAutomaticLayouts();
}

// The reverse of ResetDynamicResolution: where the entities stand becomes the manual layout of the
// working resolution, and their other resolutions turn automatic.
void cSceneManager::RebaseLayouts()
{
    FitBaseToView();
    if (const SceneInfo* scene = GetCurrentScene())
        for (const auto& entity : scene->entities) {
            entity->SetLayout(ProjectSettings::width, ProjectSettings::height, entity->GetX(), entity->GetY(),
                              entity->GetWidth(), entity->GetHeight(), false);
            entity->MakeOtherLayoutsAutomatic(ProjectSettings::width, ProjectSettings::height);
        }
    // The entities were marked manual above, so this call ends by applying the layout just stored
    // for each one that has a base layout.
    ApplyAutomaticLayouts();
}

void cSceneManager::InitBaseResolution()
{
    // Both sides must be 0 for the base to count as unset; a base with one side set is kept.
    if (ProjectSettings::baseWidth == 0 && ProjectSettings::baseHeight == 0) {
        ProjectSettings::baseWidth = ProjectSettings::width;
        ProjectSettings::baseHeight = ProjectSettings::height;
    }
}
