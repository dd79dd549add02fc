#pragma once
// The engine's key indices are the Windows virtual-key codes. The toolkit's
// codes already equal them for letters, digits and the keys with an ASCII
// code; Shift, Ctrl and the arrows are translated, every other code passes
// unchanged (the engine refuses indices above 255 with a warning).

#include <cstdint>

std::uint16_t MapKeyCodeToEngine(std::uint16_t toolkitKey);
