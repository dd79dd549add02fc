/*
 * Empty bodies: opening, updating and drawing through these hooks change nothing.
 */
#include "engine/platform/TextInputBoxHooks.h"

namespace TextInputBoxHooks {

void Open(const char*)
{
}

void Update()
{
}

void Draw()
{
}

} // namespace TextInputBoxHooks
