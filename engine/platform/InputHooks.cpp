#include "engine/platform/InputHooks.h"

namespace InputHooks {

void ZeroKeyArrays()
{
}

void ResetForEngine()
{
}

} // namespace InputHooks
