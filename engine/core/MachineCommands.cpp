// Direction angles, the processor count and the host's allocate and free
// for the texts the engine returns.
#include "engine/core/EngineCommands.h"

#include <atomic>
#include <cmath>
#include <numbers>

#include "engine/platform/ProcessorCount.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDegreesPerRadian = 180.0f / kPi;

// Clockwise from straight up (negative y). The quarter turn is 90 or pi/2
// and the atan scale 180/pi or 1, so the axis angles come out exact.
float Direction(float x, float y, float quarter, float atanScale)
{
    if (x == 0.0f)
        return y <= 0.0f ? 0.0f : 2.0f * quarter;
    if (y == 0.0f)
        return x >= 0.0f ? quarter : 3.0f * quarter;
    if (x > 0.0f) {
        if (y < 0.0f)
            return std::atan(-x / y) * atanScale;
        return std::atan(y / x) * atanScale + quarter;
    }
    if (y > 0.0f)
        return std::atan(-x / y) * atanScale + 2.0f * quarter;
    return std::atan(y / x) * atanScale + 3.0f * quarter;
}

std::atomic<int> cachedProcessorCount{0};

} // namespace

float EngineCommands::GetDirectionAngle(float x, float y)
{
    return Direction(x, y, 90.0f, kDegreesPerRadian);
}

float EngineCommands::GetDirectionAngleRad(float x, float y)
{
    return Direction(x, y, kPi / 2.0f, 1.0f);
}

int EngineCommands::GetNumProcessorsCached()
{
    int count = cachedProcessorCount.load(std::memory_order_relaxed);
    if (count == 0) {
        count = PlatformProcessorCount();
        cachedProcessorCount.store(count, std::memory_order_relaxed);
    }
    return count;
}

char* EngineCommands::AllocMemory(int size)
{
    if (size <= 0)
        return nullptr;
    return new char[static_cast<unsigned>(size)]();
}

void EngineCommands::FreeMemory(void* memory)
{
    delete[] static_cast<char*>(memory);
}
