#pragma once
// A full-screen engine window would cover a modal dialog shown over it; it
// is minimised for the dialog's life and shown normally again after.

#include "engine/core/EngineCommands.h"

class FullScreenAside {
public:
    FullScreenAside() : active(EngineCommands::platformWindow && EngineCommands::fullScreen)
    {
        if (active)
            EngineCommands::MinimizeApp();
    }
    ~FullScreenAside()
    {
        if (active)
            EngineCommands::RestoreApp();
    }
    FullScreenAside(const FullScreenAside&) = delete;
    FullScreenAside& operator=(const FullScreenAside&) = delete;

private:
    bool active;
};
