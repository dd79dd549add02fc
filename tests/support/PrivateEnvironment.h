#pragma once
#include <string>

namespace zntest {

// Points HOME and the XDG folders at a fresh temporary folder for the life of
// the test process, so no test reads or writes the user's real files, and
// quietens the libraries that would otherwise reach for devices.
class PrivateEnvironment {
public:
    PrivateEnvironment();
    ~PrivateEnvironment();
    PrivateEnvironment(const PrivateEnvironment&) = delete;
    PrivateEnvironment& operator=(const PrivateEnvironment&) = delete;

    const std::string& root() const { return root_; }

private:
    std::string root_;
};

// The temporary root of the running test process (empty before main starts).
const std::string& TestRoot();

}  // namespace zntest
