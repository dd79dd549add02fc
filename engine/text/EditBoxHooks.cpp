/*
 * Each hook here is inert: the two queries answer 0 whatever the input, the others change nothing.
 */
#include "engine/text/EditBoxHooks.h"

namespace EditBoxHooks {

unsigned int BoxAt(float, float)
{
    return 0;
}

unsigned int FocusedBox()
{
    return 0;
}

void SetFocus(unsigned int, bool)
{
}

void SetCursorFromPoint(unsigned int, float, float)
{
}

void RemoveFocusExcept(unsigned int)
{
}

void ClearChangeMarks()
{
}

void UpdateKeyboard()
{
}

} // namespace EditBoxHooks
