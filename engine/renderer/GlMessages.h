#pragma once
// The renderer's one road for the messages it raises: errors and warnings go
// to the engine's error function, message boxes to the engine's message box.
// A listener sees every message as well (tests, a host's log).
//
// Errors are reported but never stop the caller: the renderer's failures
// come back as statuses (the swap's out-of-memory), because its callers may
// be inside a host's paint or timer callback, which the engine's stop must
// not cross.

#include <string>

enum class GlMessageKind { Error, Warning, MessageBox };

using GlMessageListener = void (*)(GlMessageKind kind, const std::string& text);

void ReportGlMessage(GlMessageKind kind, const std::string& text);

// Replaces the listener; null removes it. Returns the previous one.
GlMessageListener SetGlMessageListener(GlMessageListener listener);
