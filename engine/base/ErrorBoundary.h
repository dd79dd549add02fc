#pragma once
// Keeps exceptions, the engine's stop above all, from crossing the frames
// of a C library (image, font, compression, network libraries) that calls
// back into engine code. Unwinding through C frames is undefined and skips
// the library's own clean-up.
//
//   ErrorBoundary boundary;
//   // inside the C callback:
//   if (!boundary.Run([&] { ...engine code that may report... }))
//       return failure-code-for-the-library;
//   // after the library call has returned, back in C++ frames:
//   boundary.Rethrow();
//
// The report itself (flag, last message, callbacks, debug output) has
// already happened when the stop is thrown, so nothing is lost by holding
// it back until the library returns.

#include <exception>
#include <utility>

class ErrorBoundary {
public:
    /// Runs the body. An exception it throws is kept (the first one only)
    /// and false is returned; true when the body finished.
    template <class Body>
    bool Run(Body&& body) noexcept
    {
        try {
            std::forward<Body>(body)();
            return true;
        } catch (...) {
            if (!caught_)
                caught_ = std::current_exception();
            return false;
        }
    }

    /// True when a body was cut short.
    bool Stopped() const { return caught_ != nullptr; }

    /// Lets the kept exception go on, now that no C frame lies between
    /// here and its catcher; does nothing when none was kept.
    void Rethrow()
    {
        if (!caught_)
            return;
        std::exception_ptr caught = std::move(caught_);
        caught_ = nullptr;
        std::rethrow_exception(caught);
    }

private:
    std::exception_ptr caught_;
};
