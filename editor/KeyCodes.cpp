/*
 * Translates six toolkit key codes: WXK_LEFT becomes 37, while 'A' stays 65.
 */
#include "editor/KeyCodes.h"

#include <wx/defs.h>

std::uint16_t MapKeyCodeToEngine(std::uint16_t toolkitKey)
{
    switch (toolkitKey) {
    case WXK_SHIFT: return 16;
    case WXK_CONTROL: return 17;
    case WXK_LEFT: return 37;
    case WXK_UP: return 38;
    case WXK_RIGHT: return 39;
    case WXK_DOWN: return 40;
    default: return toolkitKey;
    }
}
