// One frame's input step and control overlay on the headless GL host, with
// eight game controllers (SDL virtual joysticks: four plain, four pads), 101
// labelled virtual buttons and four virtual joysticks, a few of them held by
// a mouse and touches so that every per-frame path runs.

#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/EngineCommands.h"
#include "tests/support/EglHost.h"

namespace {

using E = EngineCommands;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

void AttachControllers()
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "no SDL joysticks: %s\n", SDL_GetError());
        std::exit(1);
    }
    for (int i = 0; i < 8; ++i) {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        const bool pad = i >= 4;
        desc.type = pad ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = pad ? SDL_CONTROLLER_AXIS_MAX : 6;
        desc.nbuttons = pad ? SDL_CONTROLLER_BUTTON_MAX : 32;
        desc.name = pad ? "bench pad" : "bench stick";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (SDL_Joystick* joystick = SDL_JoystickOpen(index)) {
            SDL_JoystickSetVirtualAxis(joystick, 0, static_cast<Sint16>(4000 * i));
            SDL_JoystickSetVirtualButton(joystick, 0, 1);
        }
    }
}

void AddControls()
{
    // Buttons on an 11 x 10 grid (the last row part full), each labelled.
    for (std::uint32_t id = 1; id <= 101; ++id) {
        const float x = 60.0f + static_cast<float>((id - 1) % 11) * 100.0f;
        const float y = 40.0f + static_cast<float>((id - 1) / 11) * 70.0f;
        E::AddVirtualButton(id, x, y, 60.0f);
        E::SetVirtualButtonText(id, ("B" + std::to_string(id)).c_str());
    }
    for (std::uint32_t id = 1; id <= 4; ++id)
        E::AddVirtualJoystick(id, 150.0f + static_cast<float>(id - 1) * 300.0f, 600.0f, 160.0f);
    // A mouse on button 1 and touches on a stick and a button.
    E::MouseMove(0, 60, 40);
    E::MouseLeftButton(0, 1);
    E::TouchPressed(1, 150, 600);
    E::TouchMoved(1, 200, 620);
    E::TouchPressed(2, 560, 180);
}

void StartEngineOnce()
{
    static zntest::EglHost* host = [] {
        AttachControllers();
        auto* made = new zntest::EglHost(kWidth, kHeight);
        if (!made->ok() ||
            !E::InitForExternalHost(nullptr, kWidth, kHeight, &zntest::EglHost::swapCallback, made)) {
            std::fprintf(stderr, "no GL host: %s\n", made->error().c_str());
            std::exit(1);
        }
        E::SetVirtualResolution(kWidth, kHeight);
        E::SetSyncRate(0.0f, 0);
        E::WaitForJoystickDetection();
        AddControls();
        if (!E::GetJoystickExists(8)) {
            std::fprintf(stderr, "the eight controllers were not found\n");
            std::exit(1);
        }
        return made;
    }();
    benchmark::DoNotOptimize(host);
}

// The end-of-frame input step: eight controllers polled, four sticks and
// 101 buttons stepped.
void BM_InputStep(benchmark::State& state)
{
    StartEngineOnce();
    for (auto _ : state)
        E::ResetFrameInput();
}
BENCHMARK(BM_InputStep);

// The controls' overlay: four sticks and 101 labelled buttons drawn, the
// GL work finished.
void BM_ControlOverlay(benchmark::State& state)
{
    StartEngineOnce();
    for (auto _ : state) {
        E::ClearScreen();
        E::DrawOverlays();
        glFinish();
    }
}
BENCHMARK(BM_ControlOverlay)->Unit(benchmark::kMicrosecond);

// Both, as one frame has them.
void BM_InputStepAndOverlay(benchmark::State& state)
{
    StartEngineOnce();
    for (auto _ : state) {
        E::ResetFrameInput();
        E::ClearScreen();
        E::DrawOverlays();
        glFinish();
    }
}
BENCHMARK(BM_InputStepAndOverlay)->Unit(benchmark::kMicrosecond);

} // namespace
