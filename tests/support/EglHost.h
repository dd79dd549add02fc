#pragma once
#include <string>

namespace zntest {

// A headless OpenGL host for render tests: a pbuffer on Mesa's surfaceless
// EGL platform with a compatibility-profile context and no multisampling,
// current on the creating thread. Tests draw into it and read pixels back
// before the swap.
class EglHost {
public:
    EglHost(int width, int height);
    ~EglHost();
    EglHost(const EglHost&) = delete;
    EglHost& operator=(const EglHost&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }

    void makeCurrent();
    void swap();
    // GL entry point lookup through the current EGL context.
    static void* getProcAddress(const char* name);
    // A swap function in the shape hosts hand to the engine: user is the host.
    static void swapCallback(void* user);

private:
    void fail(const std::string& what);

    int width_;
    int height_;
    void* display_ = nullptr;
    void* surface_ = nullptr;
    void* context_ = nullptr;
    std::string error_;
};

}  // namespace zntest
