/*
 * Fills a GlApi table from a context's lookup function and records what the context offers. Load
 * first resolves the 1.1 entries, uses them to read the version and extension texts, then judges
 * every other entry by those. Gaps keep a do-nothing stub and are listed in GlCapabilities, whose
 * methods sort fatal gaps from tolerable ones.
 */
#include "engine/renderer/GlLoader.h"

#include <cstring>

namespace {

bool IsFatal(GlGroup group)
{
    return group == GlGroup::Base || group == GlGroup::Required || group == GlGroup::Blend;
}

// The extension list, as one text where the context still gives one, else
// assembled from the indexed form that core contexts use.
std::string ReadExtensions(const GlApi& gl, int version)
{
    if (const GLubyte* all = gl.GetString(GL_EXTENSIONS))
        return reinterpret_cast<const char*>(all);
    std::string joined;
    if (version < 300) return joined;
    // The stub for GetIntegerv writes nothing, so this 0 is what ends the loop when the entry is
    // absent.
    GLint count = 0;
    gl.GetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const GLubyte* name = gl.GetStringi(GL_EXTENSIONS, static_cast<GLuint>(i));
        if (!name) continue;
        if (!joined.empty()) joined += ' ';
        joined += reinterpret_cast<const char*>(name);
    }
    return joined;
}

}  // namespace

// Shares IsFatal with MissingRequired, so it is true exactly when that list is empty.
bool GlCapabilities::Usable() const
{
    for (const GlMissingEntry& entry : missing)
        if (IsFatal(entry.group)) return false;
    return true;
}

std::vector<std::string> GlCapabilities::MissingRequired() const
{
    std::vector<std::string> names;
    for (const GlMissingEntry& entry : missing)
        if (IsFatal(entry.group)) names.push_back(entry.name);
    return names;
}

// Reads only the leading "major.minor": "4.6.0" gives 406. Null, OpenGL ES or unreadable text
// gives 0, which leaves non-Base entries to the extension list.
int GlLoader::ParseVersion(const char* text)
{
    if (!text || std::strncmp(text, "OpenGL ES", 9) == 0) return 0;
    int major = 0;
    const char* p = text;
    if (*p < '0' || *p > '9') return 0;
    while (*p >= '0' && *p <= '9') major = major * 10 + (*p++ - '0');
    if (*p++ != '.' || *p < '0' || *p > '9') return 0;
    int minor = 0;
    while (*p >= '0' && *p <= '9') minor = minor * 10 + (*p++ - '0');
    // A minor above 99 would spill into the major part: 3.100 would read as 400.
    if (major > 99 || minor > 99) return 0;
    return major * 100 + minor;
}

bool GlLoader::HasWord(std::string_view list, std::string_view name)
{
    if (name.empty()) return false;
    // A hit inside a longer name is passed over: GL_EXT_texture isn't found in "GL_EXT_texture3D",
    // as '3' follows it.
    for (size_t at = list.find(name); at != std::string_view::npos; at = list.find(name, at + 1)) {
        bool startsWord = at == 0 || list[at - 1] == ' ';
        size_t end = at + name.size();
        bool endsWord = end == list.size() || list[end] == ' ';
        if (startsWord && endsWord) return true;
    }
    return false;
}

GlLoadResult GlLoader::Load(GlProcAddressFn getProc)
{
    // Starting from stubs makes the GetString call below valid even when getProc is null.
    GlLoadResult result{MakeNullGlApi(), {}, {}};
    GlApi& table = result.table;
    GlCapabilities& caps = result.capabilities;

    // The version and extension texts decide everything else, so the 1.1
    // entries come first.
    ForEachGlEntry([&]<auto Member>(GlSlot<Member>, const GlEntry& entry) {
        if (entry.group != GlGroup::Base || !getProc) return;
        if (void* proc = getProc(entry.name))
            table.*Member = reinterpret_cast<std::remove_reference_t<decltype(table.*Member)>>(proc);
    });
    const GLubyte* versionText = table.GetString(GL_VERSION);
    if (versionText) caps.version = reinterpret_cast<const char*>(versionText);
    caps.versionNumber = ParseVersion(caps.version.c_str());
    const int version = caps.versionNumber;
    if (version >= 300 && getProc) {
        if (void* proc = getProc("glGetStringi"))
            table.GetStringi = reinterpret_cast<decltype(table.GetStringi)>(proc);
    }
    result.extensions = ReadExtensions(table, version);

    const std::string& extensions = result.extensions;
    ForEachGlEntry([&]<auto Member>(GlSlot<Member>, const GlEntry& entry) {
        // Already resolved above; going on could replace it with the stub and report it.
        if (entry.group == GlGroup::Optional) return;
        void* proc = nullptr;
        if (getProc) {
            // Support is checked before the lookup because glXGetProcAddress may return a non-null
            // pointer for a function the context lacks.
            bool core = entry.group == GlGroup::Base || version >= entry.version ||
                        (entry.coreExtension && HasWord(extensions, entry.coreExtension));
            if (core) proc = getProc(entry.name);
            if (!proc && entry.extension && HasWord(extensions, entry.extension))
                proc = getProc(entry.altName);
        }
        if (entry.group == GlGroup::Mipmap) caps.mipmapGenerator = proc != nullptr;
        if (proc) {
            table.*Member = reinterpret_cast<std::remove_reference_t<decltype(table.*Member)>>(proc);
            return;
        }
        table.*Member = &GlNullEntry<Member>::Call;
        if (entry.group != GlGroup::Mipmap)
            caps.missing.push_back({entry.reportName ? entry.reportName : entry.name, entry.group});
    });

    // One missing Framebuffer entry clears this, though Usable() can still be true.
    caps.framebufferObjects = true;
    for (const GlMissingEntry& entry : caps.missing)
        if (entry.group == GlGroup::Framebuffer) caps.framebufferObjects = false;
    return result;
}
