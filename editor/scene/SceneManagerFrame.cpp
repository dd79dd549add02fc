// One editor frame: the autosave point, the duplicate, grid and undo
// shortcuts, the mouse and keyboard editing, each entity's layout and
// outlines, the grid, the scene border, then the engine's frame. There is
// no event queue: every decision is taken from the key and button states
// of this frame, and small state machines make a held shortcut fire once.

#include <algorithm>
#include <cmath>

#include "editor/EditorState.h"
#include "editor/ProjectSaver.h"
#include "editor/project/ProjectFile.h"
#include "editor/project/ProjectSettings.h"
#include "editor/scene/EngineKeys.h"
#include "editor/scene/EngineStop.h"
#include "editor/scene/EntityParticles.h"
#include "editor/scene/SceneManager.h"
#include "editor/scene/SceneProblems.h"
#include "editor/scene/ScreenPixels.h"
#include "engine/core/EngineCommands.h"

using E = EngineCommands;
using EngineKey::Held;

namespace {

constexpr float kAutosaveSeconds = 300;
// A shortcut's state machine: idle, seen, done until let go.
constexpr int kIdle = 0;
constexpr int kSeen = 1;
constexpr int kDone = 2;
// The undo machine's redo states.
constexpr int kRedoSeen = 5;
constexpr int kRedoDone = 6;

} // namespace

int cSceneManager::DrawFrame(bool step)
{
    if (!GetProjectFile().IsLoaded()) {
        ContainEngineStop([] {
            E::ClearScreen();
            const std::uint32_t grey = E::MakeColor(128, 128, 128);
            E::DrawBox(-2000, -2000, 2000, 2000, grey, grey, grey, grey, 1);
        });
        ContainEngineStop([] { E::StepFrame(); });
        return 0;
    }
    // An engine stop ends the editing where it stands; the engine frame
    // still runs, so the canvas shows what there is and the input moves on
    // to the next frame instead of repeating this one's presses.
    ContainEngineStop([this] {
        AutosaveTick();
        DuplicateKey();
        GridKey();
        UndoRedoKeys();
        HandleMouseAndKeys();
        DrawEntitiesPass();
        DrawGrid();
        DrawSceneBorder();
    });
    if (step)
        ContainEngineStop([] { E::StepFrame(); });
    return 0;
}

void cSceneManager::AutosaveTick()
{
    if (!EditorPreferences::autoSave)
        return;
    const float now = E::GetElapsedSeconds();
    if (!(now > autosaveClock + kAutosaveSeconds))
        return;
    autosaveClock = now;
    // Only what has changed since the last save is worth writing again.
    cProjectSaver& saver = GetProjectSaver();
    if (!saver.HasOpenProject() || !EditorState::projectChanged)
        return;
    wxString failure;
    if (!saver.SaveProject(failure))
        ReportSceneProblem("The project could not be saved automatically: " + std::string(failure.utf8_str()));
}

void cSceneManager::DuplicateKey()
{
    int& state = drag.duplicateKeyState;
    const bool held = Held(EngineKey::kCtrl) && Held(EngineKey::kJ);
    if (state == kDone && !held)
        state = kIdle;
    if (!selectionShown)
        return;
    if (state == kIdle && held)
        state = kSeen;
    if (state == kSeen) {
        // Unlike the clipboard keys, a duplicate keeps the undo history.
        if (!selection.empty())
            CopySelection();
        Paste();
        EditorState::projectChanged = true;
        state = kDone;
    }
}

void cSceneManager::GridKey()
{
    int& state = drag.gridKeyState;
    const bool held = Held(EngineKey::kCtrl) && Held(EngineKey::kG);
    if (state == kIdle && held)
        state = kSeen;
    if (state == kSeen) {
        ProjectSettings::gridVisible = !ProjectSettings::gridVisible;
        state = kDone;
    } else if (state == kDone && !held) {
        state = kIdle;
    }
}

void cSceneManager::UndoRedoKeys()
{
    int& state = drag.undoKeyState;
    const bool ctrl = Held(EngineKey::kCtrl);
    const bool undoHeld = ctrl && Held(EngineKey::kZ);
    const bool redoHeld = ctrl && Held(EngineKey::kR);
    if (state == kIdle) {
        if (undoHeld)
            state = kSeen;
        else if (redoHeld)
            state = kRedoSeen;
    }
    switch (state) {
    case kSeen:
        if (history.CanUndo())
            history.Undo();
        state = kDone;
        break;
    case kDone:
        if (!undoHeld)
            state = kIdle;
        break;
    case kRedoSeen:
        if (history.CanRedo())
            history.Redo();
        state = kRedoDone;
        break;
    case kRedoDone:
        if (!redoHeld)
            state = kIdle;
        break;
    default:
        break;
    }
}

void cSceneManager::DrawEntitiesPass()
{
    SceneInfo* scene = GetCurrentScene();
    if (scene)
        SetBackgroundColour(scene->red, scene->green, scene->blue);

    const float baseWidth = ProjectSettings::baseWidth;
    const float baseHeight = ProjectSettings::baseHeight;
    baseResolution = static_cast<float>(shownWidth) == baseWidth && static_cast<float>(shownHeight) == baseHeight;
    if (baseResolution)
        E::SetClearColor(151, 170, 204);
    else
        E::SetClearColor(128, 128, 128);
    if (!scene)
        return;

    const float workingWidth = ProjectSettings::width;
    const float workingHeight = ProjectSettings::height;
    const float mouseSceneX = static_cast<float>(mouseX);
    const float mouseSceneY = static_cast<float>(mouseY);
    const cEntity* selected = GetSelectedEntity();
    for (const auto& held : scene->entities) {
        cEntity& entity = *held;
        const float x = entity.GetX();
        const float y = entity.GetY();
        const float width = entity.GetWidth();
        const float height = entity.GetHeight();
        // In the base resolution every edit is an edit of the base layout.
        if (baseResolution)
            entity.SetBaseLayout(x, y, width, height, baseWidth, baseHeight);
        // The working resolution's layout follows the entity, keeping
        // whether it is automatic.
        entity.SetLayout(workingWidth, workingHeight, x, y, width, height,
                         entity.GetAutoLayout(workingWidth, workingHeight));
        if (auto* particles = dynamic_cast<cEntityParticles*>(&entity))
            particles->SetEnabled(EditorState::particlesEnabled);
        // Hidden entities stay findable.
        if (!entity.IsVisible())
            DrawEntityOutline(entity);
        if (&entity != selected && entity.HitTest(mouseSceneX, mouseSceneY))
            DrawEntityOutline(entity);
    }
}

void cSceneManager::DrawEntityOutline(cEntity& entity)
{
    entity.UpdateOutline();
    const auto& c = entity.GetOutlineCorners();
    const std::uint32_t teal = E::MakeColor(0, 155, 155);
    E::DrawLine(c[0].x, c[0].y, c[1].x, c[1].y, teal, teal);
    E::DrawLine(c[2].x, c[2].y, c[3].x, c[3].y, teal, teal);
    E::DrawLine(c[0].x, c[0].y, c[2].x, c[2].y, teal, teal);
    E::DrawLine(c[1].x, c[1].y, c[3].x, c[3].y, teal, teal);
}

void cSceneManager::DrawGrid()
{
    const SceneInfo* scene = GetCurrentScene();
    if (!ProjectSettings::gridVisible || !scene)
        return;
    const std::uint32_t colour =
        E::MakeColor(ProjectSettings::gridRed, ProjectSettings::gridGreen, ProjectSettings::gridBlue);
    const float width = scene->autoSize ? ProjectSettings::width : static_cast<float>(scene->width);
    const float height = scene->autoSize ? ProjectSettings::height : static_cast<float>(scene->height);
    const float zoom = E::GetViewZoom();
    const float x0 = E::WorldToScreenX(0);
    const float y0 = E::WorldToScreenY(0);
    const float x1 = x0 + WholePixels(width * zoom);
    const float y1 = y0 + WholePixels(height * zoom);
    const float stepX = ProjectSettings::gridWidth * zoom;
    const float stepY = ProjectSettings::gridHeight * zoom;
    if (!(stepX > 0) || !(stepY > 0))
        return;
    const float firstX = x0 + ProjectSettings::gridOriginX * zoom;
    const float firstY = y0 + ProjectSettings::gridOriginY * zoom;
    const double columns = std::ceil((x1 - x0) / stepX);
    const double rows = std::ceil((y1 - y0) / stepY);

    // Lines off the screen draw nothing: only the ones that can show are
    // sent, so a large scene or a fine grid costs what the screen holds.
    const double screenWidth = E::GetVirtualWidth();
    const double screenHeight = E::GetVirtualHeight();
    auto shown = [](double first, double step, double count, double extent, double& from, double& to) {
        from = std::max(0.0, std::ceil((-1 - first) / step));
        to = std::min(count, std::floor((extent + 1 - first) / step) + 1);
    };
    double from = 0, to = 0;
    shown(firstX, stepX, columns, screenWidth, from, to);
    for (double i = from; i < to; ++i) {
        const float x = firstX + static_cast<float>(i) * stepX;
        E::DrawLine(x, firstY, x, y1, colour, colour);
    }
    shown(firstY, stepY, rows, screenHeight, from, to);
    for (double j = from; j < to; ++j) {
        const float y = firstY + static_cast<float>(j) * stepY;
        E::DrawLine(firstX, y, x1, y, colour, colour);
    }
}

void cSceneManager::DrawSceneBorder()
{
    const float zoom = E::GetViewZoom();
    const float x0 = E::WorldToScreenX(0);
    const float y0 = E::WorldToScreenY(0);
    const float x1 = x0 + WholePixels(ProjectSettings::width * zoom);
    const float y1 = y0 + WholePixels(ProjectSettings::height * zoom);
    const std::uint32_t magenta = E::MakeColor(255, 0, 255);
    E::DrawLine(x0, y0, x1, y0, magenta, magenta);
    E::DrawLine(x0, y1, x1, y1, magenta, magenta);
    E::DrawLine(x0, y0, x0, y1, magenta, magenta);
    E::DrawLine(x1, y0, x1, y1, magenta, magenta);
    borderCorners[0].Set(x0, y0);
    borderCorners[1].Set(x1, y0);
    borderCorners[2].Set(x0, y1);
    borderCorners[3].Set(x1, y1);
}
