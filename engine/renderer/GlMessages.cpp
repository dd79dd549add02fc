#include "engine/renderer/GlMessages.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"

namespace {

GlMessageListener g_listener = nullptr;

}  // namespace

void ReportGlMessage(GlMessageKind kind, const std::string& text)
{
    if (g_listener) g_listener(kind, text);
    switch (kind) {
    case GlMessageKind::Error: {
        // The report (flag, last message, callbacks) happens in full; the
        // stop that the strictest mode throws is held here.
        ErrorBoundary boundary;
        boundary.Run([&] { EngineCommands::ReportError(Utf8String(text.c_str())); });
        break;
    }
    case GlMessageKind::Warning:
        EngineCommands::ReportWarning(Utf8String(text.c_str()));
        break;
    case GlMessageKind::MessageBox:
        EngineCommands::ShowMessageBox(text.c_str());
        break;
    }
}

GlMessageListener SetGlMessageListener(GlMessageListener listener)
{
    GlMessageListener previous = g_listener;
    g_listener = listener;
    return previous;
}
