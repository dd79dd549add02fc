#pragma once
// A private X server for GUI tests: Xvfb on a display number it picks
// itself (-displayfd), stopped again when the object goes. No display of the
// machine is touched. The server ends with the test process even when the
// process dies (it is told by the kernel).

#include <string>
#include <sys/types.h>

namespace zntest {

class XvfbServer {
public:
    // Starts the server with one screen of the given size, 24-bit colour.
    XvfbServer(int width = 1600, int height = 1000);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool ok() const { return !display_.empty(); }
    // ":N", empty when the server did not start.
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace zntest
