/*
 * Stands in for a GL driver by giving each entry of the engine's table its own static function,
 * which logs the call and then returns a scripted answer or a zero value. Reset fills the map from
 * names to functions, so it must run before GetProcAddress can find anything. The log, the
 * scripted answers and the settings share one static State, so a test sees what earlier tests left
 * behind unless it calls Reset. Nothing here locks, so the calls must come from one thread at a
 * time.
 */
#pragma once
// A fake OpenGL behind the engine's entry point lookup: every entry records
// its name and arguments, a few answer like a driver (strings, integers,
// errors, new names). Load it with
//   RendererGL::LoadExtensions(zntest::RecordingGl::GetProcAddress);
// Header-only so that benchmarks can count calls too.

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/renderer/GlApi.h"

namespace zntest {

struct GlCall {
    std::string name;
    std::vector<double> args;  // numbers as given; pointers as their address
};

class RecordingGl {
public:
    // Back to a complete compatibility context: version 4.5, frame buffer
    // objects, nothing hidden, nothing recorded.
    static void Reset();

    static void* GetProcAddress(const char* name);

    // What the fake context claims to be.
    // Null: no current context, GL_VERSION answers null.
    static void SetVersion(const char* version)
    {
        // A std::string cannot hold null, so noVersion tells a missing version from an empty one.
        state().version = version ? version : "";
        state().noVersion = !version;
    }
    static void SetExtensions(std::string extensions) { state().extensions = std::move(extensions); }
    // As a core profile: GL_EXTENSIONS only through glGetStringi.
    static void SetExtensionsIndexedOnly(bool indexedOnly) { state().indexedOnly = indexedOnly; }
    // GL_NUM_EXTENSIONS is the exception: GetIntegerv counts the words of the extension string and
    // ignores a value set here.
    static void SetInteger(GLenum name, GLint value) { state().integers[name] = value; }
    // The lookup answers null for this name (a loader that can fail).
    static void Hide(const std::string& name) { state().hidden.insert(name); }
    // The next GetError calls answer these, in order.
    static void QueueError(GLenum error) { state().errors.push_back(error); }

    // Refers to the live log: later GL calls append to it, and ClearCalls or Reset empties it.
    static const std::vector<GlCall>& Calls() { return state().calls; }
    static void ClearCalls() { state().calls.clear(); }
    // Every name the loader asked for, in order.
    static const std::vector<std::string>& Lookups() { return state().lookups; }
    static size_t Count() { return state().calls.size(); }
    static size_t Count(std::string_view name)
    {
        size_t n = 0;
        for (const GlCall& call : state().calls) n += call.name == name;
        return n;
    }
    static std::vector<GlCall> CallsNamed(std::string_view name)
    {
        std::vector<GlCall> found;
        for (const GlCall& call : state().calls)
            if (call.name == name) found.push_back(call);
        return found;
    }
    // The calls as "glName(a,b,...)" lines, for readable failure output.
    static std::string Describe()
    {
        std::ostringstream out;
        for (const GlCall& call : state().calls) {
            out << call.name << '(';
            for (size_t i = 0; i < call.args.size(); ++i) out << (i ? "," : "") << call.args[i];
            out << ")\n";
        }
        return out.str();
    }

    static void Record(const char* name, std::vector<double> args)
    {
        state().calls.push_back({name, std::move(args)});
    }

private:
    struct State {
        std::string version;
        bool noVersion = false;
        std::string extensions;
        // Owns the characters that GetStringi returns pointers to.
        std::vector<std::string> extensionWords;
        std::map<GLenum, GLint> integers;
        std::set<std::string> hidden;
        std::deque<GLenum> errors;
        bool indexedOnly = false;
        std::vector<GlCall> calls;
        std::vector<std::string> lookups;
        // Keyed by main and alternative names alike; filled by Reset.
        std::map<std::string, void*> entries;
        // Starts at 1 because GL keeps 0 for "no object". Textures, buffers, shaders and programs
        // draw from this one counter, so a name of one kind never equals a name of another.
        GLuint nextName = 1;
    };
    static State& state()
    {
        static State s;
        return s;
    }
    template <auto Member>
    friend struct RecordingEntry;
    friend struct RecordingBehaviours;
};

// Turns an argument into a double so that calls of every signature fit one list. Integers up to
// 2^53 in size stay exact; a larger address may be rounded.
template <class T>
double RecordedValue(T value)
{
    if constexpr (std::is_pointer_v<T>)
        return static_cast<double>(reinterpret_cast<uintptr_t>(value));
    else
        return static_cast<double>(value);
}

template <auto Member>
struct RecordingEntry;

// Takes the member pointer's type apart to recover the entry's return and argument types, so Call
// has the very signature the engine calls through. The statics exist once per Member, which is how
// a plain function pointer still knows its own name.
template <class R, class... Args, R (*GlApi::*Member)(Args...)>
struct RecordingEntry<Member> {
    static inline const char* name = "";
    static inline R (*behaviour)(Args...) = nullptr;

    static R Call(Args... args)
    {
        // Logged before the behaviour runs, and output pointers are logged as addresses, so the
        // names that GenNames writes do not appear in the log.
        RecordingGl::Record(name, {RecordedValue(args)...});
        if (behaviour) return behaviour(args...);
        // Without a behaviour the entry answers zero, false or null, according to its return type.
        if constexpr (std::is_void_v<R>)
            return;
        else
            return R{};
    }
};

struct RecordingBehaviours {
    static RecordingGl::State& s() { return RecordingGl::state(); }

    static const GLubyte* GetString(GLenum name)
    {
        switch (name) {
        case GL_VERSION:
            // The pointer leads into the State string, so it holds only until SetVersion or Reset
            // changes that string.
            return s().noVersion ? nullptr : reinterpret_cast<const GLubyte*>(s().version.c_str());
        case GL_EXTENSIONS:
            return s().indexedOnly ? nullptr : reinterpret_cast<const GLubyte*>(s().extensions.c_str());
        case GL_RENDERER:
            return reinterpret_cast<const GLubyte*>("recording");
        default:
            return nullptr;
        }
    }
    static const GLubyte* GetStringi(GLenum name, GLuint index)
    {
        if (name != GL_EXTENSIONS) return nullptr;
        // Split afresh on each call, so a change through SetExtensions shows at once. The refill
        // also ends the life of pointers returned earlier. With the string "A B", index 1 answers
        // "B" and index 2 answers null.
        std::istringstream words(s().extensions);
        s().extensionWords.clear();
        for (std::string word; words >> word;) s().extensionWords.push_back(word);
        if (index >= s().extensionWords.size()) return nullptr;
        return reinterpret_cast<const GLubyte*>(s().extensionWords[index].c_str());
    }
    static void GetIntegerv(GLenum name, GLint* value)
    {
        // Counts words by the same splitting as GetStringi, so a loop from 0 to count - 1 finds a
        // word at each index.
        if (name == GL_NUM_EXTENSIONS) {
            std::istringstream words(s().extensions);
            GLint count = 0;
            for (std::string word; words >> word;) ++count;
            *value = count;
            return;
        }
        auto found = s().integers.find(name);
        *value = found == s().integers.end() ? 0 : found->second;
    }
    static GLenum GetError()
    {
        // Once the queue is drained the answer stays GL_NO_ERROR, so a caller that loops until
        // there is no error comes to an end.
        if (s().errors.empty()) return GL_NO_ERROR;
        GLenum error = s().errors.front();
        s().errors.pop_front();
        return error;
    }
    static void GenNames(GLsizei count, GLuint* names)
    {
        // From a fresh State, a count of 3 writes 1, 2 and 3, and the next object gets 4.
        for (GLsizei i = 0; i < count; ++i) names[i] = s().nextName++;
    }
    static GLuint CreateShader(GLenum) { return s().nextName++; }
    static GLuint CreateProgram() { return s().nextName++; }
    static GLenum CheckFramebufferStatus(GLenum) { return GL_FRAMEBUFFER_COMPLETE; }
};

inline void RecordingGl::Reset()
{
    State& st = state();
    // Drops hidden names, queued errors and the entry map too, which is why the map is rebuilt
    // below. Function pointers handed out earlier stay valid, since they point to static
    // functions.
    st = State{};
    st.version = "4.5 (Compatibility Profile) Recording";
    st.extensions = "GL_ARB_framebuffer_object GL_EXT_framebuffer_object GL_ARB_multitexture";
    st.integers[GL_MAX_TEXTURE_SIZE] = 16384;
    st.integers[GL_MAX_VERTEX_UNIFORM_COMPONENTS] = 4096;
    st.integers[GL_MAX_FRAGMENT_UNIFORM_COMPONENTS] = 2048;
    st.integers[GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS] = 16;
    ForEachGlEntry([&st]<auto Member>(GlSlot<Member>, const GlEntry& entry) {
        RecordingEntry<Member>::name = entry.name;
        // Also undoes a behaviour assigned since the last Reset; the entries that need an answer
        // get theirs after the loop.
        RecordingEntry<Member>::behaviour = nullptr;
        void* call = reinterpret_cast<void*>(&RecordingEntry<Member>::Call);
        st.entries[entry.name] = call;
        // Both names lead to one function, so a call through the alternative name is still
        // recorded under the main name.
        if (entry.altName) st.entries[entry.altName] = call;
    });
    using B = RecordingBehaviours;
    RecordingEntry<&GlApi::GetString>::behaviour = &B::GetString;
    RecordingEntry<&GlApi::GetStringi>::behaviour = &B::GetStringi;
    RecordingEntry<&GlApi::GetIntegerv>::behaviour = &B::GetIntegerv;
    RecordingEntry<&GlApi::GetError>::behaviour = &B::GetError;
    RecordingEntry<&GlApi::GenTextures>::behaviour = &B::GenNames;
    RecordingEntry<&GlApi::GenBuffers>::behaviour = &B::GenNames;
    RecordingEntry<&GlApi::GenFramebuffers>::behaviour = &B::GenNames;
    RecordingEntry<&GlApi::GenRenderbuffers>::behaviour = &B::GenNames;
    RecordingEntry<&GlApi::CreateShader>::behaviour = &B::CreateShader;
    RecordingEntry<&GlApi::CreateProgram>::behaviour = &B::CreateProgram;
    RecordingEntry<&GlApi::CheckFramebufferStatus>::behaviour = &B::CheckFramebufferStatus;
}

inline void* RecordingGl::GetProcAddress(const char* name)
{
    State& st = state();
    if (!name) return nullptr;
    // A hidden name is still logged as a lookup, so a test can see that the loader asked for it. A
    // null name is not logged.
    if (st.hidden.count(name)) {
        st.lookups.push_back(name);
        return nullptr;
    }
    auto found = st.entries.find(name);
    st.lookups.push_back(name);
    return found == st.entries.end() ? nullptr : found->second;
}

}  // namespace zntest
