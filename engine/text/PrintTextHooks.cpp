#include "engine/text/PrintTextHooks.h"

namespace PrintTextHooks {

bool Exists()
{
    return false;
}

bool UsesTrueType()
{
    return false;
}

void UseDefaultTrueTypeFont()
{
}

void UseDefaultFontImage()
{
}

} // namespace PrintTextHooks
