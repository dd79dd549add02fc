#pragma once
// The values that hold lists of numbers separated by spaces: extra
// resolutions, scene colours and sizes, an entity's manual layouts per
// resolution and a particle emitter's keys. A run of spaces separates like
// one; the whole value is read, however long. Each list is either taken
// whole or ignored whole when its count does not fit its groups.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Scenewright {

/// Appends each run of characters between spaces to items; leading,
/// trailing and repeated spaces give no empty items.
void SplitBySpaces(std::string_view text, std::vector<std::string>& items);

/// "custom res": width and height pairs, read as reals and cut to integers.
struct ResolutionSize {
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const ResolutionSize&) const = default;
};
/// Empty when the count is odd.
std::vector<ResolutionSize> ParseCustomResolutions(std::string_view text);
std::string FormatCustomResolutions(const std::vector<ResolutionSize>& sizes);

/// "scene colours": red, green and blue of each scene in order.
struct SceneColour {
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    bool operator==(const SceneColour&) const = default;
};
/// False, leaving colours empty, unless there are exactly three numbers
/// per scene.
bool ParseSceneColours(std::string_view text, size_t sceneCount, std::vector<SceneColour>& colours);
std::string FormatSceneColours(const std::vector<SceneColour>& colours);

/// "scene sizes": scene index, auto-size flag, width and height.
struct SceneSize {
    int32_t scene = 0;
    bool autoSize = false;
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const SceneSize&) const = default;
};
/// Every complete group of four; a last incomplete group is ignored. The
/// caller ignores groups naming scenes that do not exist.
std::vector<SceneSize> ParseSceneSizes(std::string_view text);
std::string FormatSceneSizes(const std::vector<SceneSize>& sizes);

/// "dynamic res": a manual layout of an entity for one resolution.
struct DynamicResLayout {
    float resolutionWidth = 0.0f;
    float resolutionHeight = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    bool operator==(const DynamicResLayout&) const = default;
};
/// Empty unless the count is a multiple of six.
std::vector<DynamicResLayout> ParseDynamicRes(std::string_view text);
std::string FormatDynamicRes(const std::vector<DynamicResLayout>& layouts);

/// "particle colours": a colour key.
struct ParticleColourKey {
    float time = 0.0f;
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    int32_t alpha = 0;
    bool operator==(const ParticleColourKey&) const = default;
};
/// Empty unless the count is a multiple of five.
std::vector<ParticleColourKey> ParseParticleColours(std::string_view text);
std::string FormatParticleColours(const std::vector<ParticleColourKey>& keys);

/// "particle scales": a scale key.
struct ParticleScaleKey {
    float time = 0.0f;
    float scale = 0.0f;
    bool operator==(const ParticleScaleKey&) const = default;
};
/// Empty unless the count is even.
std::vector<ParticleScaleKey> ParseParticleScales(std::string_view text);
std::string FormatParticleScales(const std::vector<ParticleScaleKey>& keys);

/// "particle forces": a force over a span of a particle's life.
struct ParticleForce {
    float startTime = 0.0f;
    float endTime = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    bool operator==(const ParticleForce&) const = default;
};
/// Empty unless the count is a multiple of four.
std::vector<ParticleForce> ParseParticleForces(std::string_view text);
std::string FormatParticleForces(const std::vector<ParticleForce>& forces);

} // namespace Scenewright
