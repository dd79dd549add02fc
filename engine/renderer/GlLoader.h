#pragma once
// Fills the GL table from the current context and decides what the context
// can do. Lookup alone proves nothing: under GLVND every name resolves to a
// dispatch stub, so an entry counts as present only when the context's
// GL_VERSION or GL_EXTENSIONS promises it (and the lookup gave a pointer).

#include <string>
#include <string_view>
#include <vector>

#include "engine/renderer/GlApi.h"

struct GlMissingEntry {
    std::string name;  // as messages name it
    GlGroup group;
};

struct GlCapabilities {
    std::string version;     // GL_VERSION as given; empty without a current context
    int versionNumber = 0;   // major * 100 + minor; 0 when unknown or an OpenGL ES context
    std::vector<GlMissingEntry> missing;  // in the order the loader checks them
    bool framebufferObjects = false;
    bool mipmapGenerator = false;

    // True when nothing the engine cannot run without is missing.
    bool Usable() const;
    // The names of the missing entries the engine cannot run without.
    std::vector<std::string> MissingRequired() const;
};

struct GlLoadResult {
    GlApi table;            // missing entries keep their do-nothing stand-ins
    GlCapabilities capabilities;
    std::string extensions; // space-separated extension names
};

class GlLoader {
public:
    GlLoader() = delete;

    // Looks every entry up through getProc; the context must be current.
    static GlLoadResult Load(GlProcAddressFn getProc);

    // "4.5 (Compatibility Profile) Mesa 22.3.6" -> 405; OpenGL ES and
    // unreadable texts -> 0.
    static int ParseVersion(const char* text);

    // Whether name occurs in the space-separated list as a whole word.
    static bool HasWord(std::string_view list, std::string_view name);
};
