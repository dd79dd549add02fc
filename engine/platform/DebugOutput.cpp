#include "engine/platform/DebugOutput.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

namespace {

std::mutex& SinkLock()
{
    static std::mutex lock;
    return lock;
}

std::shared_ptr<const DebugOutput::Sink>& InstalledSink()
{
    static std::shared_ptr<const DebugOutput::Sink> sink;
    return sink;
}

} // namespace

void DebugOutput::Write(const char* text)
{
    std::string line = "    > ";
    line += text ? text : "";
    line += '\n';

    // The sink runs without the lock held, so a sink that itself reports
    // cannot deadlock; one line is always handed over whole.
    std::shared_ptr<const Sink> sink;
    {
        std::lock_guard<std::mutex> lock(SinkLock());
        sink = InstalledSink();
    }
    if (sink) {
        (*sink)(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

void DebugOutput::SetSink(Sink sink)
{
    auto installed = sink ? std::make_shared<const Sink>(std::move(sink)) : nullptr;
    std::lock_guard<std::mutex> lock(SinkLock());
    InstalledSink() = std::move(installed);
}
