#pragma once
// The real OpenGL of the current context behind the engine's entry point
// lookup, with every call counted by its GL name on the way through. Load
// it with
//   RendererGL::LoadExtensions(zntest::CountingGl::GetProcAddress);
// and the engine draws for real while tests and benchmarks ask how often it
// sent what (uniform uploads, attribute switches). Header-only so that
// benchmarks can use it too.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "engine/renderer/GlApi.h"
#include "tests/support/EglHost.h"

namespace zntest {

class CountingGl {
public:
    // Looks the name up in the current context and hands back a counting
    // stand-in that calls it; null when the context has no such entry.
    static void* GetProcAddress(const char* name);

    static size_t Count(std::string_view name)
    {
        auto found = counts().find(std::string(name));
        return found == counts().end() ? 0 : found->second;
    }
    // Calls whose name starts with prefix ("glUniform" counts every upload).
    static size_t CountPrefix(std::string_view prefix)
    {
        size_t n = 0;
        for (const auto& [name, count] : counts())
            if (std::string_view(name).substr(0, prefix.size()) == prefix) n += count;
        return n;
    }
    static void Clear() { counts().clear(); }
    static std::map<std::string, size_t>& counts()
    {
        static std::map<std::string, size_t> c;
        return c;
    }
};

template <auto Member>
struct CountingEntry;

template <class R, class... Args, R (*GlApi::*Member)(Args...)>
struct CountingEntry<Member> {
    static inline const char* name = "";
    static inline R (*real)(Args...) = nullptr;

    static R Call(Args... args)
    {
        ++CountingGl::counts()[name];
        return real(args...);
    }
    static void SetReal(void* proc) { real = reinterpret_cast<R (*)(Args...)>(proc); }
};

inline void* CountingGl::GetProcAddress(const char* name)
{
    struct Slot {
        void (*setReal)(void*);
        void* call;
    };
    static const std::map<std::string, Slot> slots = [] {
        std::map<std::string, Slot> built;
        ForEachGlEntry([&built]<auto Member>(GlSlot<Member>, const GlEntry& entry) {
            CountingEntry<Member>::name = entry.name;
            const Slot slot{&CountingEntry<Member>::SetReal,
                            reinterpret_cast<void*>(&CountingEntry<Member>::Call)};
            built[entry.name] = slot;
            if (entry.altName) built[entry.altName] = slot;
        });
        return built;
    }();
    if (!name) return nullptr;
    void* real = EglHost::getProcAddress(name);
    auto found = slots.find(name);
    if (!real || found == slots.end()) return real;
    found->second.setReal(real);
    return found->second.call;
}

}  // namespace zntest
