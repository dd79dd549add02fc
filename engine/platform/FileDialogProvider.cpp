#include "engine/platform/FileDialogProvider.h"

#include <cstdio>
#include <mutex>

namespace {

std::mutex& ProviderLock()
{
    static std::mutex lock;
    return lock;
}

FileDialogProvider::Provider& InstalledProvider()
{
    static FileDialogProvider::Provider provider;
    return provider;
}

} // namespace

FileDialogAnswer FileDialogProvider::ChooseOpenFile(const FileDialogRequest& request)
{
    // The provider runs without the lock held: a modal dialog may take long
    // and may itself report an error through the engine.
    Provider provider;
    {
        std::lock_guard<std::mutex> lock(ProviderLock());
        provider = InstalledProvider();
    }
    if (provider)
        return provider(request);
    std::fprintf(stderr, "[Open file] no dialog available for %s (%s): cancelled\n", request.filterName.c_str(),
                 request.patterns.c_str());
    std::fflush(stderr);
    return FileDialogAnswer{};
}

void FileDialogProvider::Set(Provider provider)
{
    std::lock_guard<std::mutex> lock(ProviderLock());
    InstalledProvider() = std::move(provider);
}

bool FileDialogProvider::IsSet()
{
    std::lock_guard<std::mutex> lock(ProviderLock());
    return static_cast<bool>(InstalledProvider());
}
