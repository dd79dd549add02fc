#pragma once
// Where the engine's printing goes. A host with a user interface installs
// its own provider (the system's print dialog); without one nothing can be
// printed: a line goes to standard error and the job counts as cancelled,
// so a headless run never waits for a printer.

#include <cstdint>
#include <functional>
#include <span>
#include <string>

struct PrintJob {
    std::string name;                   // the document's name, "Image"
    std::span<const unsigned char> rgba;  // width x height pixels, red first, rows from the top
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    float sizePercent = 100.0f;         // 0-100; 100 fills 95 per cent of the page
};

enum class PrintOutcome {
    Printed,
    Cancelled,  // the user closed the dialog, or there is no printer
    Failed,     // the printing system refused the job
};

class PrintProvider {
public:
    using Provider = std::function<PrintOutcome(const PrintJob& job)>;

    /// Prints one page through the installed provider. Called on the host's
    /// thread only.
    static PrintOutcome Print(const PrintJob& job);
    /// Replaces the provider; an empty one restores the headless default.
    static void Set(Provider provider);
    static bool IsSet();
};
