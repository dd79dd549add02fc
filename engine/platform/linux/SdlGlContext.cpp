// The engine's own OpenGL context on an engine window, over SDL2.

#include <SDL.h>

#include "engine/platform/GlContextSystem.h"

namespace {

SDL_GLContext g_context = nullptr;

}  // namespace

cGlContextSystem::CreateResult cGlContextSystem::CreateContext(void* window, std::string* error)
{
    SDL_Window* sdlWindow = static_cast<SDL_Window*>(window);
    if (!sdlWindow) {
        if (error)
            *error = "no window";
        return CreateResult::Failed;
    }
    // Ask for 4x multisampling as the engine's context always does; when
    // that cannot be had, fall back to a single-sampled context.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 4);
    SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
    if (!context) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        context = SDL_GL_CreateContext(sdlWindow);
    }
    if (!context) {
        if (error)
            *error = SDL_GetError();
        return CreateResult::Failed;
    }
    if (SDL_GL_MakeCurrent(sdlWindow, context) != 0) {
        if (error)
            *error = SDL_GetError();
        SDL_GL_DeleteContext(context);
        return CreateResult::Failed;
    }
    if (g_context)
        SDL_GL_DeleteContext(g_context);
    g_context = context;
    // What the context really has (the window's format may have decided).
    int sampleBuffers = 0;
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &sampleBuffers);
    return sampleBuffers > 0 ? CreateResult::Created : CreateResult::CreatedSingleSampled;
}

void cGlContextSystem::DestroyContext()
{
    if (!g_context)
        return;
    SDL_GL_MakeCurrent(nullptr, nullptr);
    SDL_GL_DeleteContext(g_context);
    g_context = nullptr;
}

bool cGlContextSystem::HasContext()
{
    return g_context != nullptr;
}

void cGlContextSystem::SwapWindow(void* window)
{
    if (window)
        SDL_GL_SwapWindow(static_cast<SDL_Window*>(window));
}

bool cGlContextSystem::SetWindowSwapInterval(int interval)
{
    return SDL_GL_SetSwapInterval(interval) == 0;
}

void* cGlContextSystem::WindowProcAddress(const char* name)
{
    return SDL_GL_GetProcAddress(name);
}
