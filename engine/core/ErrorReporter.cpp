#include "engine/core/ErrorReporter.h"

#include <atomic>
#include <exception>
#include <mutex>

#include "engine/base/ReturnedText.h"
#include "engine/base/Utf8String.h"
#include "engine/platform/DebugOutput.h"
#include "engine/platform/MessageBoxProvider.h"

namespace {

struct ReportingState {
    // Guards the last message and the callbacks' calls made while
    // reporting. Re-entrant: a callback may report again on its own thread.
    std::recursive_mutex lock;
    Utf8String lastMessage{"", 100};
    std::atomic<int> mode{2};
    std::atomic<bool> errorFlag{false};
    std::atomic<ErrorReporter::MessageCallback> warningCallback{nullptr};
    std::atomic<ErrorReporter::MessageCallback> errorCallback{nullptr};
    std::atomic<ErrorReporter::HostCallback> hostCallback{nullptr};
    std::atomic<std::thread::id> hostThread{std::this_thread::get_id()};
};

// Built on first use, which the static set-up below guarantees happens on
// the main thread before any engine thread exists.
ReportingState& State()
{
    static ReportingState state;
    return state;
}

const bool kStateBuiltAtStaticSetUp = (State(), true);

void StoreLastMessage(ReportingState& state, const Utf8String& message)
{
    if (&message != &state.lastMessage)
        state.lastMessage.SetStr(message);
}

// The stop is thrown only where a catcher can exist: on the host thread,
// and not while another exception unwinds (that would end the process).
bool MayStop()
{
    return ErrorReporter::IsHostThread() && std::uncaught_exceptions() == 0;
}

} // namespace

void ErrorReporter::ReportError(const Utf8String& message)
{
    ReportingState& state = State();
    bool stop = false;
    {
        std::lock_guard<std::recursive_mutex> guard(state.lock);
        state.errorFlag = true;
        StoreLastMessage(state, message);
        const int mode = state.mode;
        if (mode == 0)
            return;
        if (MessageCallback callback = state.errorCallback)
            callback(message.GetStr());
        DebugOutput::Write(message.GetStr());
        stop = mode != 1;
    }
    // The lock is released before the stop, so the host may go on calling
    // the engine after catching it.
    if (stop && MayStop())
        throw kEngineStop;
}

void ErrorReporter::ReportErrorText(const char* text)
{
    if (!text)
        text = "";
    ReportingState& state = State();
    bool showBox = false;
    {
        std::lock_guard<std::recursive_mutex> guard(state.lock);
        state.errorFlag = true;
        state.lastMessage.SetStr(text);
        const int mode = state.mode;
        if (mode == 0)
            return;
        if (MessageCallback callback = state.errorCallback)
            callback(text);
        DebugOutput::Write(text);
        showBox = mode != 1;
    }
    if (showBox)
        ShowMessageBox(text);
}

void ErrorReporter::ReportWarning(const Utf8String& message)
{
    ReportingState& state = State();
    if (state.mode == 0)
        return;
    std::lock_guard<std::recursive_mutex> guard(state.lock);
    if (MessageCallback callback = state.warningCallback)
        callback(message.GetStr());
    StoreLastMessage(state, message);
    DebugOutput::Write(message.GetStr());
}

void ErrorReporter::SetMode(int mode)
{
    State().mode = mode;
}

int ErrorReporter::GetMode()
{
    return State().mode;
}

// The readers take the lock too: a message being replaced by another
// thread's report may have its buffer freed under an unlocked reader.
int ErrorReporter::CopyLastMessage(Utf8String& destination)
{
    ReportingState& state = State();
    std::lock_guard<std::recursive_mutex> guard(state.lock);
    if (&destination != &state.lastMessage)
        destination.SetStr(state.lastMessage);
    return destination.ByteLength();
}

char* ErrorReporter::NewLastMessageCopy()
{
    ReportingState& state = State();
    std::lock_guard<std::recursive_mutex> guard(state.lock);
    return ReturnedText::Copy(state.lastMessage.GetStr(), static_cast<std::size_t>(state.lastMessage.ByteLength()));
}

bool ErrorReporter::TakeErrorFlag()
{
    return State().errorFlag.exchange(false);
}

void ErrorReporter::SetWarningCallback(MessageCallback callback)
{
    State().warningCallback = callback;
}

void ErrorReporter::SetErrorCallback(MessageCallback callback)
{
    State().errorCallback = callback;
}

void ErrorReporter::SetHostCallback(HostCallback callback)
{
    State().hostCallback = callback;
}

void ErrorReporter::CallHostCallback(const char* name, const char* value)
{
    if (HostCallback callback = State().hostCallback)
        callback(name ? name : "", value ? value : "");
}

void ErrorReporter::ShowMessageBox(const char* text)
{
    if (IsHostThread())
        MessageBoxProvider::Show("Message", text);
    else
        DebugOutput::Write(text);
}

void ErrorReporter::DesignateHostThread(std::thread::id thread)
{
    State().hostThread = thread;
}

bool ErrorReporter::IsHostThread()
{
    return State().hostThread.load() == std::this_thread::get_id();
}
