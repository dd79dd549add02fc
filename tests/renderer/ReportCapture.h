#pragma once
// Records the engine's errors, warnings and message boxes for the life of
// the object (one at a time), in the reporting mode that reports without
// stopping.

#include <string>
#include <vector>

namespace zntest {

class ReportCapture {
public:
    ReportCapture();
    ~ReportCapture();
    ReportCapture(const ReportCapture&) = delete;
    ReportCapture& operator=(const ReportCapture&) = delete;

    const std::vector<std::string>& errors() const;
    const std::vector<std::string>& warnings() const;
    const std::vector<std::string>& boxes() const;
    void Clear();
};

}  // namespace zntest
