#include "engine/renderer/GlMessages.h"

#include <cstdio>

namespace {

GlMessageListener g_listener = nullptr;

}  // namespace

void ReportGlMessage(GlMessageKind kind, const std::string& text)
{
    if (g_listener) g_listener(kind, text);
    // Until the engine's error function is linked in, messages reach the
    // debug output only.
    const char* prefix = kind == GlMessageKind::Warning ? "Warning: " : "Error: ";
    std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
}

GlMessageListener SetGlMessageListener(GlMessageListener listener)
{
    GlMessageListener previous = g_listener;
    g_listener = listener;
    return previous;
}
