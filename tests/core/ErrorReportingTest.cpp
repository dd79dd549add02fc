/*
 * Checks where errors and warnings go in the different report modes: the stored last message, the
 * error flag, the callbacks, the debug output, a message box or a thrown int that stops the
 * command. The fixture hooks the outlets into vectors, so a test makes a report and then compares
 * what arrived. Later tests cover the host thread, which alone gets the throw, as well as nested
 * and concurrent reports.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/core/ErrorReporter.h"
#include "engine/platform/DebugOutput.h"
#include "engine/platform/MessageBoxProvider.h"

namespace {

using E = EngineCommands;

// The callbacks are plain C function pointers: they record into globals.
std::vector<std::string> errorCalls;
std::vector<std::string> warningCalls;
std::vector<std::pair<std::string, std::string>> hostCalls;

void RecordError(const char* text)
{
    errorCalls.emplace_back(text);
}

void RecordWarning(const char* text)
{
    warningCalls.emplace_back(text);
}

void RecordHost(const char* name, const char* value)
{
    hostCalls.emplace_back(name, value);
}

// The hooks are process-wide, so each test installs them anew and takes them down again. The last
// message is not reset and carries over between tests in one process.
class ErrorReportingTest : public testing::Test {
protected:
    void SetUp() override
    {
        errorCalls.clear();
        warningCalls.clear();
        hostCalls.clear();
        // Captures this, so TearDown has to remove the sink before lines is destroyed.
        DebugOutput::SetSink([this](std::string_view line) { lines.emplace_back(line); });
        MessageBoxProvider::Set([this](const char* title, const char* text) { boxes.emplace_back(std::string(title) + "|" + text); });
        E::SetErrorCallback(RecordError);
        E::SetWarningCallback(RecordWarning);
        E::SetHostCallback(RecordHost);
        E::SetErrorReportMode(1);
        // Called for its side effect: reading the flag clears one left by an earlier test.
        E::GetErrorOccurred();
    }

    void TearDown() override
    {
        DebugOutput::SetSink(nullptr);
        MessageBoxProvider::Set(nullptr);
        E::SetErrorCallback(nullptr);
        E::SetWarningCallback(nullptr);
        E::SetHostCallback(nullptr);
        // Gives the host role back to this thread in case a test moved it.
        ErrorReporter::DesignateHostThread();
    }

    // Goes through the Utf8String form of the getter and checks on the way that the returned
    // length is the byte length of the copy.
    static std::string LastMessage()
    {
        Utf8String copy;
        const int length = E::GetLastErrorMessage(copy);
        EXPECT_EQ(length, copy.ByteLength());
        return copy.GetStr();
    }

    std::vector<std::string> lines;
    std::vector<std::string> boxes;
};

TEST_F(ErrorReportingTest, ModeOneReportsToCallbackAndDebugOutput)
{
    E::ReportError("Sprite 5 does not exist");
    EXPECT_EQ(errorCalls, (std::vector<std::string>{"Sprite 5 does not exist"}));
    EXPECT_EQ(lines, (std::vector<std::string>{"    > Sprite 5 does not exist\n"}));
    EXPECT_EQ(LastMessage(), "Sprite 5 does not exist");
    EXPECT_EQ(E::GetErrorOccurred(), 1);
}

TEST_F(ErrorReportingTest, ModeZeroRecordsAnErrorButCallsAndWritesNothing)
{
    E::SetErrorReportMode(0);
    E::ReportError("quiet failure");
    EXPECT_TRUE(errorCalls.empty());
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(LastMessage(), "quiet failure");
    EXPECT_EQ(E::GetErrorOccurred(), 1);
}

TEST_F(ErrorReportingTest, ModeZeroWarningChangesNothingAtAll)
{
    E::ReportError("before");
    // Clears the flag set by the error, so the 0 below shows that the warning did not raise it.
    // The single debug line is also from that error.
    E::GetErrorOccurred();
    E::SetErrorReportMode(0);
    E::ReportWarning("ignored");
    EXPECT_TRUE(warningCalls.empty());
    EXPECT_EQ(LastMessage(), "before");
    EXPECT_EQ(E::GetErrorOccurred(), 0);
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(ErrorReportingTest, WarningReplacesTheMessageButLeavesTheFlag)
{
    E::ReportWarning("careful");
    EXPECT_EQ(warningCalls, (std::vector<std::string>{"careful"}));
    EXPECT_TRUE(errorCalls.empty());
    EXPECT_EQ(LastMessage(), "careful");
    EXPECT_EQ(lines.back(), "    > careful\n");
    EXPECT_EQ(E::GetErrorOccurred(), 0);

    E::ReportError("failed");
    E::ReportWarning("careful again");
    EXPECT_EQ(LastMessage(), "careful again");
    EXPECT_EQ(E::GetErrorOccurred(), 1) << "a warning does not clear the flag either";
}

TEST_F(ErrorReportingTest, WarningNeverStops)
{
    E::SetErrorReportMode(2);
    EXPECT_NO_THROW(E::ReportWarning("just a warning"));
    EXPECT_EQ(warningCalls.size(), 1u);
}

TEST_F(ErrorReportingTest, FlagIsReadOnceAfterAnyNumberOfErrors)
{
    for (int i = 0; i < 3; ++i)
        E::ReportError("again");
    EXPECT_EQ(E::GetErrorOccurred(), 1);
    EXPECT_EQ(E::GetErrorOccurred(), 0);
    E::SetErrorReportMode(0); // switching modes leaves flag and message alone
    EXPECT_EQ(E::GetErrorOccurred(), 0);
    EXPECT_EQ(LastMessage(), "again");
}

TEST_F(ErrorReportingTest, EmptyMessageReachesCallbackAsEmptyText)
{
    E::ReportError(Utf8String());
    ASSERT_EQ(errorCalls.size(), 1u);
    EXPECT_EQ(errorCalls[0], "");
    EXPECT_EQ(lines, (std::vector<std::string>{"    > \n"}));
}

// Adds only the parameter interface; TestWithParam would bring in a second testing::Test base
// beside the one in ErrorReportingTest.
class StoppingModeTest : public ErrorReportingTest, public testing::WithParamInterface<int> {};

// The checks sit in the handler to show that callback, debug line, message and flag were all done
// before the throw. The modes tried include a negative one and a large one, and both stop like
// mode 2.
TEST_P(StoppingModeTest, StopsWithIntOneAfterRecordingEverything)
{
    E::SetErrorReportMode(GetParam());
    bool caught = false;
    try {
        E::ReportError("Image 3 does not exist");
        ADD_FAILURE() << "the command went on";
    } catch (int stop) {
        caught = true;
        EXPECT_EQ(stop, 1);
        EXPECT_EQ(errorCalls, (std::vector<std::string>{"Image 3 does not exist"}));
        EXPECT_EQ(lines, (std::vector<std::string>{"    > Image 3 does not exist\n"}));
        EXPECT_EQ(LastMessage(), "Image 3 does not exist");
        EXPECT_EQ(E::GetErrorOccurred(), 1);
    }
    EXPECT_TRUE(caught);

    // The host may go on calling the engine: the lock was released.
    auto other = std::async(std::launch::async, [] { E::ReportError("from another thread"); });
    EXPECT_EQ(other.wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

INSTANTIATE_TEST_SUITE_P(EveryModeButZeroAndOne, StoppingModeTest, testing::Values(2, 3, -1, 1000));

// ReportErrorText records like ReportError, but where that one would throw it shows a box and
// returns. Null text is stored as an empty message.
TEST_F(ErrorReportingTest, TextTwinShowsAMessageBoxInsteadOfStopping)
{
    E::SetErrorReportMode(2);
    EXPECT_NO_THROW(E::ReportErrorText("plain text failure"));
    EXPECT_EQ(boxes, (std::vector<std::string>{"Message|plain text failure"}));
    EXPECT_EQ(errorCalls, (std::vector<std::string>{"plain text failure"}));
    EXPECT_EQ(lines, (std::vector<std::string>{"    > plain text failure\n"}));
    EXPECT_EQ(E::GetErrorOccurred(), 1);

    E::SetErrorReportMode(1);
    E::ReportErrorText(nullptr);
    EXPECT_EQ(boxes.size(), 1u) << "mode 1 shows no box";
    EXPECT_EQ(LastMessage(), "");

    E::SetErrorReportMode(0);
    E::ReportErrorText("recorded only");
    // Still two calls, from modes 2 and 1: mode 0 stores the text without calling back.
    EXPECT_EQ(errorCalls.size(), 2u);
    EXPECT_EQ(LastMessage(), "recorded only");
}

// Each copy belongs to the caller and goes back through FreeMemory, the empty one included.
TEST_F(ErrorReportingTest, MessageCopyIsANewArrayWithTheLastMessage)
{
    Utf8String before;
    if (E::GetLastErrorMessage(before) == 0) {
        // A fresh process (CTest runs each case in its own): nothing yet.
        char* empty = E::GetLastErrorMessageCopy();
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty[0], '\0');
        E::FreeMemory(empty);
    }
    E::ReportError("caf\xC3\xA9 failed");
    char* copy = E::GetLastErrorMessageCopy();
    EXPECT_STREQ(copy, "caf\xC3\xA9 failed");
    // Bytes, not characters: 3 for caf, 2 for the accented letter and 7 for the rest.
    EXPECT_EQ(std::strlen(copy), 12u);
    E::FreeMemory(copy);
}

TEST_F(ErrorReportingTest, WorkerThreadsNeverGetTheStop)
{
    E::SetErrorReportMode(2);
    std::thread worker([] {
        // Uncaught here, a stop would end the process.
        E::ReportError("worker failure");
    });
    // The join comes before the vectors are read, so the two threads do not touch them at once.
    worker.join();
    EXPECT_EQ(errorCalls, (std::vector<std::string>{"worker failure"}));
    EXPECT_EQ(lines, (std::vector<std::string>{"    > worker failure\n"}));
    EXPECT_EQ(E::GetErrorOccurred(), 1);
    EXPECT_THROW(E::ReportError("host failure"), int);
}

// DesignateHostThread makes its caller the host in place of the previous one: once the new thread
// has taken the role, a report on the old one returns. Each throw is caught on the thread that
// raised it.
TEST_F(ErrorReportingTest, TheHostMayDesignateItsThread)
{
    E::SetErrorReportMode(2);
    std::thread host([] {
        ErrorReporter::DesignateHostThread();
        EXPECT_THROW(E::ReportError("on the new host thread"), int);
    });
    host.join();
    EXPECT_NO_THROW(E::ReportError("the old host thread is a worker now"));
    ErrorReporter::DesignateHostThread();
    EXPECT_THROW(E::ReportError("back"), int);
}

// The reporter is destroyed while the string exception is in flight. A second exception leaving
// the destructor would call std::terminate, so the report is recorded and returns.
TEST_F(ErrorReportingTest, NoStopWhileAnotherExceptionUnwinds)
{
    struct ReportsWhenDestroyed {
        ~ReportsWhenDestroyed() { E::ReportError("during unwinding"); }
    };
    E::SetErrorReportMode(2);
    try {
        ReportsWhenDestroyed reporter;
        throw std::string("first");
    } catch (const std::string& first) {
        EXPECT_EQ(first, "first");
    }
    EXPECT_EQ(errorCalls, (std::vector<std::string>{"during unwinding"}));
}

// Limits the recursion: just the call that finds 0 reports again. It has to be reset before each
// use.
int nestedDepth = 0;

void ReportAgainFromCallback(const char* text)
{
    errorCalls.emplace_back(text);
    if (nestedDepth++ == 0)
        E::ReportError("nested report");
}

// The outer text is stored before its callback runs, so the nested one replaces it as the last
// message. In mode 2 the nested report throws first, and its int passes through the callback and
// the outer report.
TEST_F(ErrorReportingTest, CallbackMayReportAgainOnItsThread)
{
    nestedDepth = 0;
    E::SetErrorCallback(ReportAgainFromCallback);
    E::ReportError("outer report");
    EXPECT_EQ(errorCalls, (std::vector<std::string>{"outer report", "nested report"}));
    EXPECT_EQ(LastMessage(), "nested report");

    // A nested stop leaves through the outer report; the lock must not stay
    // held.
    nestedDepth = 0;
    E::SetErrorReportMode(2);
    EXPECT_THROW(E::ReportError("outer stopping report"), int);
    auto other = std::async(std::launch::async, [] { E::ReportWarning("lock is free"); });
    EXPECT_EQ(other.wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

// Four threads store messages while this one copies them. The recording callbacks and sink are
// replaced because they would append to plain vectors from several threads at once.
TEST_F(ErrorReportingTest, ConcurrentReportsKeepWholeMessages)
{
    E::SetErrorCallback(nullptr);
    E::SetWarningCallback(nullptr);
    DebugOutput::SetSink([](std::string_view) {});
    std::atomic<bool> stop{false};
    std::atomic<int> reports{0};
    std::vector<std::thread> reporters;
    for (int t = 0; t < 4; ++t) {
        reporters.emplace_back([t, &stop, &reports] {
            // The digit fixes the length: reporter 0 has 10 characters and reporter 3 has 130, so
            // a digit from one message with the length of another is noticed.
            const std::string text = "reporter " + std::to_string(t) + std::string(static_cast<std::size_t>(40 * t), 'x');
            while (!stop) {
                E::ReportError(text.c_str());
                ++reports;
            }
        });
    }
    // Until a reporter has stored something, the last message may be one from an earlier test and
    // would count as torn.
    while (reports < 100)
        std::this_thread::yield();

    int torn = 0;
    for (int i = 0; i < 2000; ++i) {
        char* copy = E::GetLastErrorMessageCopy();
        const std::string message = copy;
        E::FreeMemory(copy);
        const bool whole = message.rfind("reporter ", 0) == 0 &&
                           message.size() == 10u + 40u * static_cast<unsigned>(message[9] - '0');
        if (!whole && torn++ == 0)
            ADD_FAILURE() << "torn message: " << message;
    }
    stop = true;
    for (std::thread& reporter : reporters)
        reporter.join();
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(E::GetErrorOccurred(), 1);
}

TEST_F(ErrorReportingTest, HostCallbackGetsBothTexts)
{
    E::CallHostCallback("Key", "Value");
    E::CallHostCallback(nullptr, nullptr);
    EXPECT_EQ(hostCalls, (std::vector<std::pair<std::string, std::string>>{{"Key", "Value"}, {"", ""}}));
    E::SetHostCallback(nullptr);
    E::CallHostCallback("Key", "Value");
    EXPECT_EQ(hostCalls.size(), 2u);
}

// A box is shown for the host thread; from a worker the text becomes a debug line instead.
TEST_F(ErrorReportingTest, MessageBoxFromAWorkerGoesToTheDebugOutput)
{
    std::thread worker([] { E::ShowMessageBox("Failed to open the audio device"); });
    worker.join();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(lines, (std::vector<std::string>{"    > Failed to open the audio device\n"}));
    E::ShowMessageBox("on the host");
    EXPECT_EQ(boxes, (std::vector<std::string>{"Message|on the host"}));
}

// Uses no fixture, so no sink is installed here and the default output is tested. Null counts as
// empty text but still writes its line.
TEST(DebugOutputDefault, WritesTheLineToStandardError)
{
    testing::internal::CaptureStderr();
    DebugOutput::Write("abc");
    DebugOutput::Write(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "    > abc\n    > \n");
}

TEST(MessageBoxDefault, WritesTitleAndTextToStandardError)
{
    testing::internal::CaptureStderr();
    E::ShowMessageBox("Your graphics card is too old");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Message] Your graphics card is too old\n");
}

} // namespace
