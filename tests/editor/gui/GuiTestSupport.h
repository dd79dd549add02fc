#pragma once
// Helpers of the editor's GUI tests: letting the toolkit run, the private
// display's name, and a main window built per test.

#include <gtest/gtest.h>

#include <string>

#include <wx/weakref.h>

#include "editor/Frame.h"

namespace zntest {

void SetDisplayName(const std::string& display);
const std::string& DisplayName();

// Lets the toolkit process what is pending, for about the given time.
void Pump(int milliseconds = 0);

// The real main window as start-up builds it (without the welcome loop).
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    MyFrame* frame() { return m_frame.get(); }

    wxWeakRef<MyFrame> m_frame;
};

}  // namespace zntest
