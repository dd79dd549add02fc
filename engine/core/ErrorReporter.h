#pragma once
// The one facility every engine command reports its failures and warnings
// through: it keeps the last message and an error flag for the host to
// poll, passes the text to the host's callbacks and to the debug output,
// and in the strictest mode stops the failing command by throwing the
// engine's stop, a plain int of value 1.
//
// Modes: 0 records only, 1 reports, every other value reports and stops.
//
// Where the stop is thrown: only on the host thread, and never while an
// exception is already unwinding. On any other thread mode 2 acts as mode 1,
// because nothing on an engine worker thread catches the stop. The host
// thread is the thread that ran the engine's static set-up (the process's
// main thread) until DesignateHostThread names another; the engine's
// start-up calls it on the thread that starts the engine. Engine code whose
// callbacks run inside a C library's frames wraps their bodies in an
// ErrorBoundary (engine/base/ErrorBoundary.h), so that the stop never
// crosses those frames.

#include <thread>

class Utf8String;

class ErrorReporter {
public:
    using MessageCallback = void (*)(const char* text);
    using HostCallback = void (*)(const char* name, const char* value);

    /// The value the engine's stop carries.
    static constexpr int kEngineStop = 1;

    static void ReportError(const Utf8String& message);
    /// The text twin: shows a message box instead of stopping.
    static void ReportErrorText(const char* text);
    static void ReportWarning(const Utf8String& message);

    static void SetMode(int mode);
    static int GetMode();
    /// Copies the last message; returns its byte length.
    static int CopyLastMessage(Utf8String& destination);
    /// The last message as a new NUL-terminated array (just the NUL when
    /// there is none).
    static char* NewLastMessageCopy();
    /// True when an error was reported since the last call; clears the flag.
    static bool TakeErrorFlag();

    static void SetWarningCallback(MessageCallback callback);
    static void SetErrorCallback(MessageCallback callback);
    static void SetHostCallback(HostCallback callback);
    static void CallHostCallback(const char* name, const char* value);

    /// A modal box on the host thread; on any other thread the text goes to
    /// the debug output, since a worker must not drive the host's interface.
    static void ShowMessageBox(const char* text);

    static void DesignateHostThread(std::thread::id thread = std::this_thread::get_id());
    static bool IsHostThread();
};
