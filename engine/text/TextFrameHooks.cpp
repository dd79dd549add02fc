#include "engine/text/TextFrameHooks.h"

namespace TextFrameHooks {

void UpdateParticleEmitters2D(float)
{
}

void UpdateTexts(float)
{
}

void UpdateSkeletons2D(float)
{
}

void DrawPrintText(const char*)
{
}

} // namespace TextFrameHooks
