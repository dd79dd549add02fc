#pragma once
// The 3D scene's lighting, shadow and fog switches as the shaders read them:
// the directional light and the ambient colour sent at activation, the
// shadow values sent with every draw, and the switches that go into the
// lighting key. The 3D scene family owns these settings and its commands
// write them here; until then they hold the scene's start values.

#include <cstdint>

struct SceneShadingSettings {
    float sunDirection[3] = {-0.3714f, -0.7428f, 0.5571f};
    float sunColor[3] = {1.0f, 1.0f, 1.0f};
    bool sunOn = true;
    float ambientColor[3] = {0.3f, 0.3f, 0.3f};

    int32_t shadowMode = 0;       // 0 off, 1 uniform, 2 perspective, 3 cascaded
    int32_t shadowSmoothing = 1;  // 0-2
    int32_t shadowMapWidth = 1024;
    int32_t shadowMapHeight = 1024;
    float shadowRange = -1.0f;    // not above 0: the current camera's far distance
    float shadowBias = 0.001f;

    bool fogOn = false;
    // True until a separate sun fog colour is set, and while it equals the
    // fog colour: the fog then needs no sun term.
    bool fogColorsEqual = true;

    static SceneShadingSettings& Current();
};
