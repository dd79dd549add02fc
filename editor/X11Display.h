#pragma once
// The editor's canvas needs GLX, so the editor runs on an X11 display only.

// True when DISPLAY names an X server that accepts a connection.
bool CanOpenX11Display();
// The one line printed when there is none.
const char* NoDisplayMessage();
