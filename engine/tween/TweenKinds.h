#pragma once
// The six kinds of tween as the commands see them: the tween class, the
// words of the messages, and how the target of an ID is found.

#include <cstdint>

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/tween/TweenCamera.h"
#include "engine/tween/TweenChar.h"
#include "engine/tween/TweenCommandSupport.h"
#include "engine/tween/TweenCustom.h"
#include "engine/tween/TweenObject.h"
#include "engine/tween/TweenSprite.h"
#include "engine/tween/TweenText.h"

namespace TweenKinds {

using TweenCommandSupport::KindWords;

struct Custom {
    using TweenType = TweenCustom;
    static constexpr bool kHasTarget = false;
    static constexpr KindWords kWords{"custom", "custom", "a custom", "a custom", "custom", nullptr};
};

struct Sprite {
    using TweenType = TweenSprite;
    static constexpr bool kHasTarget = true;
    static constexpr KindWords kWords{"sprite", "sprite", "a sprite", "a sprite", "sprite", "sprite"};
    static void* FindTarget(std::uint32_t id) { return EngineCommands::spriteRegistry.GetItem(id); }
};

struct Text {
    using TweenType = TweenText;
    static constexpr bool kHasTarget = true;
    static constexpr KindWords kWords{"text", "text", "a text", "a text", "text", "text"};
    static void* FindTarget(std::uint32_t id) { return EngineCommands::textRegistry.GetItem(id); }
};

// One character of a text: the target is the text, the index travels with
// the record.
struct Char {
    using TweenType = TweenChar;
    static constexpr bool kHasTarget = true;
    static constexpr KindWords kWords{"text char", "char", "a char", "a char", "text char", "text"};
    static void* FindTarget(std::uint32_t id) { return EngineCommands::textRegistry.GetItem(id); }
};

struct Object {
    using TweenType = TweenObject;
    static constexpr bool kHasTarget = true;
    static constexpr KindWords kWords{"object", "object", "an object", "an object", "object", "object"};
    static void* FindTarget(std::uint32_t id) { return EngineCommands::objectRegistry.GetItem(id); }
};

// The play command's wrong-kind message has always read "an camera"; hosts
// may match on it, so it stays.
struct Camera {
    using TweenType = TweenCamera;
    static constexpr bool kHasTarget = true;
    static constexpr KindWords kWords{"camera", "camera", "a camera", "an camera", "camera", "camera"};
    static void* FindTarget(std::uint32_t id) { return EngineCommands::cameraRegistry.GetItem(id); }
};

} // namespace TweenKinds
