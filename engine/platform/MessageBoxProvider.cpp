#include "engine/platform/MessageBoxProvider.h"

#include <cstdio>
#include <mutex>

namespace {

std::mutex& ProviderLock()
{
    static std::mutex lock;
    return lock;
}

MessageBoxProvider::Provider& InstalledProvider()
{
    static MessageBoxProvider::Provider provider;
    return provider;
}

} // namespace

void MessageBoxProvider::Show(const char* title, const char* text)
{
    title = title ? title : "";
    text = text ? text : "";
    // The provider runs without the lock held: a modal box may take long,
    // and its own code may report or show another box.
    Provider provider;
    {
        std::lock_guard<std::mutex> lock(ProviderLock());
        provider = InstalledProvider();
    }
    if (provider) {
        provider(title, text);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", title, text);
    std::fflush(stderr);
}

void MessageBoxProvider::Set(Provider provider)
{
    std::lock_guard<std::mutex> lock(ProviderLock());
    InstalledProvider() = std::move(provider);
}

bool MessageBoxProvider::IsSet()
{
    std::lock_guard<std::mutex> lock(ProviderLock());
    return static_cast<bool>(InstalledProvider());
}
