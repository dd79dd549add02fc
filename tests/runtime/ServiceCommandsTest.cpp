/*
 * Runs the numbered service commands, the identifier setters and the host log, and compares what
 * reaches the platform with an expected list of hook calls. A command goes to the installed
 * PlatformServices, here a recorder that logs the hook and lets the base class give the answer.
 * The guarded commands first consult ServiceIdentifiers, which is shared by the whole process, so
 * the fixture empties it before each test. Tests that care only about later calls clear the log
 * after their own set-up.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/platform/PlatformServices.h"
#include "engine/runtime/ServiceIdentifiers.h"

namespace {

using E = EngineCommands;

// One logged hook call. Hooks that carry fewer than three values leave the rest at 0.
struct Call {
    ServiceHook hook;
    std::int32_t a, b, c;
    // Compares member by member, which lets whole vectors of calls be checked at once, order
    // included.
    bool operator==(const Call&) const = default;
};

// Watches the hooks while keeping this platform's answers.
class RecordingServices : public PlatformServices {
public:
    void Notify(ServiceHook hook, std::int32_t a, std::int32_t b, std::int32_t c) override
    {
        calls.push_back({hook, a, b, c});
    }
    // A query carries no values, so zeros are logged. The answer comes from the base class, so the
    // tests see the platform's real default.
    std::int32_t Query(ServiceHook hook) override
    {
        calls.push_back({hook, 0, 0, 0});
        return PlatformServices::Query(hook);
    }
    // Hands the base class's pointer on untouched; whoever ran the command frees it with
    // FreeMemory.
    char* QueryText(ServiceHook hook) override
    {
        calls.push_back({hook, 0, 0, 0});
        return PlatformServices::QueryText(hook);
    }
    bool HasNativeAdverts() override { return adverts; }
    // Kept apart from the call log, as one text of the form id@time:message.
    void ScheduleNotification(int id, std::int64_t time, const char* message) override
    {
        scheduled = std::to_string(id) + "@" + std::to_string(time) + ":" + message;
    }

    std::vector<Call> calls;
    // Tests switch this on to act as a platform with adverts; it starts as false.
    bool adverts = false;
    std::string scheduled;
};

class ServiceCommandsTest : public testing::Test {
protected:
    // The order matters: the identifier reset can itself notify hooks when an earlier test left
    // services set, so the log is cleared after it.
    void SetUp() override
    {
        PlatformServices::Install(&services);
        ServiceIdentifiers::Current().ResetForEngine();
        services.calls.clear();
    }
    // The recorder is a member of the fixture and dies with it, so the installed pointer must be
    // gone before that.
    void TearDown() override { PlatformServices::Install(nullptr); }

    RecordingServices services;
};

enum class Answer { None, Int, Text };

// One line of the command table: how to run the command, and the result and hook it must give.
struct ServiceRow {
    int number;
    std::function<std::int32_t()> run; // the int answer, 0 for none; texts are checked and freed
    Answer answer;
    std::int32_t value;
    // When false, the hook below is a filler and the command must log no call at all.
    bool hasHook;
    ServiceHook hook;
};

// Gives a command without a result the same shape as the others; its 0 matches the value in its
// row.
std::function<std::int32_t()> Void(void (*command)())
{
    return [command] {
        command();
        return 0;
    };
}

std::function<std::int32_t()> Int(int (*command)())
{
    return [command] { return command(); };
}

// Turns a text answer into its length, so that it fits the integer check. The length is taken
// before the text is freed, and a null text gives -1, which fails against the 0 in the rows.
std::function<std::int32_t()> Text(char* (*command)())
{
    return [command] {
        char* text = command();
        EXPECT_NE(text, nullptr);
        const std::int32_t length = text ? static_cast<std::int32_t>(std::char_traits<char>::length(text)) : -1;
        E::FreeMemory(text);
        return length;
    };
}

// Every command without a guard: what it answers here and which hook it
// hands on to.
TEST_F(ServiceCommandsTest, UnguardedCommandsGiveTheFixedAnswers)
{
    using H = ServiceHook;
    // Most hooks share their command's number, but 19 and 20 go to ResetA and ResetB. The integer
    // answers are 0 except for 30, which gives 1, and 45, 50 and 52, which give -1. Commands 24,
    // 58, 59 and 60 have no hook. The numbers left out take values or have guards and are covered
    // by the tests below.
    const ServiceRow rows[] = {
        {6, Int(E::PlatformServiceCommand06), Answer::Int, 0, true, H::Command06},
        {7, Int(E::PlatformServiceCommand07), Answer::Int, 0, true, H::Command07},
        {8, Int(E::PlatformServiceCommand08), Answer::Int, 0, true, H::Command08},
        {10, Int(E::PlatformServiceCommand10), Answer::Int, 0, true, H::Command10},
        {11, Int(E::PlatformServiceCommand11), Answer::Int, 0, true, H::Command11},
        {12, Void(E::PlatformServiceCommand12), Answer::None, 0, true, H::Command12},
        {13, Void(E::PlatformServiceCommand13), Answer::None, 0, true, H::Command13},
        {14, Void(E::PlatformServiceCommand14), Answer::None, 0, true, H::Command14},
        {15, Int(E::PlatformServiceCommand15), Answer::Int, 0, true, H::Command15},
        {16, Int(E::PlatformServiceCommand16), Answer::Int, 0, true, H::Command16},
        {17, Void(E::PlatformServiceCommand17), Answer::None, 0, true, H::Command17},
        {19, Void(E::PlatformServiceCommand19), Answer::None, 0, true, H::ResetA},
        {20, Void(E::PlatformServiceCommand20), Answer::None, 0, true, H::ResetB},
        {24, Void(E::PlatformServiceCommand24), Answer::None, 0, false, H::Command01},
        {25, Void(E::PlatformServiceCommand25), Answer::None, 0, true, H::Command25},
        {26, Void(E::PlatformServiceCommand26), Answer::None, 0, true, H::Command26},
        {27, Void(E::PlatformServiceCommand27), Answer::None, 0, true, H::Command27},
        {28, Void(E::PlatformServiceCommand28), Answer::None, 0, true, H::Command28},
        {29, Void(E::PlatformServiceCommand29), Answer::None, 0, true, H::Command29},
        {30, Int(E::PlatformServiceCommand30), Answer::Int, 1, true, H::Command30},
        {31, Int(E::PlatformServiceCommand31), Answer::Int, 0, true, H::Command31},
        {32, Text(E::PlatformServiceCommand32), Answer::Text, 0, true, H::Command32},
        {33, Text(E::PlatformServiceCommand33), Answer::Text, 0, true, H::Command33},
        {34, Void(E::PlatformServiceCommand34), Answer::None, 0, true, H::Command34},
        {35, Text(E::PlatformServiceCommand35), Answer::Text, 0, true, H::Command35},
        {36, Void(E::PlatformServiceCommand36), Answer::None, 0, true, H::Command36},
        {37, Void(E::PlatformServiceCommand37), Answer::None, 0, true, H::Command37},
        {38, Void(E::PlatformServiceCommand38), Answer::None, 0, true, H::Command38},
        {39, Void(E::PlatformServiceCommand39), Answer::None, 0, true, H::Command39},
        {40, Void(E::PlatformServiceCommand40), Answer::None, 0, true, H::Command40},
        {41, Void(E::PlatformServiceCommand41), Answer::None, 0, true, H::Command41},
        {42, Void(E::PlatformServiceCommand42), Answer::None, 0, true, H::Command42},
        {43, Void(E::PlatformServiceCommand43), Answer::None, 0, true, H::Command43},
        {44, Void(E::PlatformServiceCommand44), Answer::None, 0, true, H::Command44},
        {45, Int(E::PlatformServiceCommand45), Answer::Int, -1, true, H::Command45},
        {46, Int(E::PlatformServiceCommand46), Answer::Int, 0, true, H::Command46},
        {47, Text(E::PlatformServiceCommand47), Answer::Text, 0, true, H::Command47},
        {48, Text(E::PlatformServiceCommand48), Answer::Text, 0, true, H::Command48},
        {49, Void(E::PlatformServiceCommand49), Answer::None, 0, true, H::Command49},
        {50, Int(E::PlatformServiceCommand50), Answer::Int, -1, true, H::Command50},
        {51, Text(E::PlatformServiceCommand51), Answer::Text, 0, true, H::Command51},
        {52, Int(E::PlatformServiceCommand52), Answer::Int, -1, true, H::Command52},
        {53, Text(E::PlatformServiceCommand53), Answer::Text, 0, true, H::Command53},
        {54, Text(E::PlatformServiceCommand54), Answer::Text, 0, true, H::Command54},
        {55, Text(E::PlatformServiceCommand55), Answer::Text, 0, true, H::Command55},
        {56, Void(E::PlatformServiceCommand56), Answer::None, 0, true, H::Command56},
        {57, Void(E::PlatformServiceCommand57), Answer::None, 0, true, H::Command57},
        {58, Void(E::PlatformServiceCommand58), Answer::None, 0, false, H::Command01},
        {59, Int(E::PlatformServiceCommand59), Answer::Int, 0, false, H::Command01},
        {60, Text(E::PlatformServiceCommand60), Answer::Text, 0, false, H::Command01},
    };
    for (const ServiceRow& row : rows) {
        // Each row must see only its own call.
        services.calls.clear();
        const std::int32_t result = row.run();
        // Texts answer a freeable empty array: length 0.
        EXPECT_EQ(result, row.value) << "command " << row.number;
        if (row.hasHook) {
            // Exactly one call is allowed, so a command that notified twice would fail too.
            EXPECT_EQ(services.calls, (std::vector<Call>{{row.hook, 0, 0, 0}})) << "command " << row.number;
        } else {
            EXPECT_TRUE(services.calls.empty()) << "command " << row.number << " has no hook";
        }
    }
}

TEST_F(ServiceCommandsTest, ValuesReachTheirHooks)
{
    E::PlatformServiceCommand01(7);
    E::PlatformServiceCommand02(-3);
    // Commands 21, 22 and 23 share one hook and differ only in how many values they fill: 22 with
    // 1 and 2 arrives as 1, 2, 0.
    E::PlatformServiceCommand21(1);
    E::PlatformServiceCommand22(1, 2);
    E::PlatformServiceCommand23(1, 2, 3);
    using H = ServiceHook;
    EXPECT_EQ(services.calls, (std::vector<Call>{{H::Command01, 7, 0, 0},
                                                 {H::Command02, -3, 0, 0},
                                                 {H::ThreeValues, 1, 0, 0},
                                                 {H::ThreeValues, 1, 2, 0},
                                                 {H::ThreeValues, 1, 2, 3}}));
    // Scheduling has its own virtual method instead of a hook, so it is checked through the stored
    // text.
    E::PlatformScheduleNotification(4, 1700000000, "wake up");
    EXPECT_EQ(services.scheduled, "4@1700000000:wake up");
}

TEST_F(ServiceCommandsTest, SettersStoreTextsAndSetUpOnlyWhatIsSet)
{
    using H = ServiceHook;
    // Null and the empty text count alike as not set.
    E::SetServiceId2(nullptr);
    E::SetServiceId3("");
    E::SetServiceId5(nullptr);
    EXPECT_TRUE(services.calls.empty()) << "empty identifiers set nothing up";
    EXPECT_FALSE(ServiceIdentifiers::Current().IsSet(ServiceIdentifiers::Id2));

    E::SetServiceId1("app-1");
    E::SetServiceId2("two");
    E::SetServiceId3("three");
    // The null first part does not stop the set-up, and it reads back below as an empty text while
    // the second part is kept.
    E::SetServiceId4(nullptr, "four-b");
    E::SetServiceId5("five");
    EXPECT_EQ(services.calls, (std::vector<Call>{{H::Setup2, 0, 0, 0},
                                                 {H::Setup3, 0, 0, 0},
                                                 {H::Setup4, 0, 0, 0},
                                                 {H::Setup5, 0, 0, 0}}))
        << "service 1 has no setup; service 4 is always set up";
    // Id1 is stored although its setter logged no hook, so storing and setting up are separate
    // steps.
    const ServiceIdentifiers& ids = ServiceIdentifiers::Current();
    EXPECT_STREQ(ids.Get(ServiceIdentifiers::Id1).GetStr(), "app-1");
    EXPECT_STREQ(ids.Get(ServiceIdentifiers::Id4a).GetStr(), "");
    EXPECT_STREQ(ids.Get(ServiceIdentifiers::Id4b).GetStr(), "four-b");
}

TEST_F(ServiceCommandsTest, GuardedCommandsNeedTheirIdentifierAndAdvertSupport)
{
    using H = ServiceHook;
    // The fixture has just emptied the identifiers, so every guard must hold here.
    E::PlatformServiceCommand03();
    E::PlatformServiceCommand04();
    E::PlatformServiceCommand05();
    E::PlatformServiceCommand09();
    E::PlatformServiceCommand18();
    EXPECT_TRUE(services.calls.empty()) << "nothing is set";

    E::SetServiceId2("two");
    E::SetServiceId3("three");
    // Drops the Setup2 and Setup3 calls made by the setters.
    services.calls.clear();
    E::PlatformServiceCommand03();
    E::PlatformServiceCommand09();
    // Without adverts service 2 does not count, and neither 5 nor 4a is set yet, so command 18 has
    // nothing to fall back on.
    E::PlatformServiceCommand18();
    EXPECT_TRUE(services.calls.empty()) << "this platform has no advert service";

    services.adverts = true;
    E::PlatformServiceCommand03();
    E::PlatformServiceCommand09();
    E::PlatformServiceCommand18();
    // The third call comes from command 18, which has no hook of its own here: with service 2
    // chosen it goes to Command03.
    EXPECT_EQ(services.calls, (std::vector<Call>{{H::Command03, 0, 0, 0}, {H::Command09, 0, 0, 0}, {H::Command03, 0, 0, 0}}));

    // Command 18 takes the first service set up: 2 with adverts, else 5, else 4a.
    services.adverts = false;
    // Only the first part is filled, since 4a is the one that command 18 looks at.
    E::SetServiceId4("four", "");
    E::SetServiceId5("five");
    services.calls.clear();
    E::PlatformServiceCommand18();
    E::PlatformServiceCommand04();
    E::PlatformServiceCommand05();
    // Emptying service 5 logs no call and moves command 18 on to 4a. The four calls are therefore
    // 05 from command 18, 04 and 05 from their own commands, and 04 from command 18 again.
    E::SetServiceId5("");
    E::PlatformServiceCommand18();
    EXPECT_EQ(services.calls, (std::vector<Call>{{H::Command05, 0, 0, 0},
                                                 {H::Command04, 0, 0, 0},
                                                 {H::Command05, 0, 0, 0},
                                                 {H::Command04, 0, 0, 0}}));
}

TEST_F(ServiceCommandsTest, ThisPlatformHasNoAdvertService)
{
    // Takes the recorder out, so the commands below run against the platform's own services.
    PlatformServices::Install(nullptr);
    EXPECT_FALSE(E::PlatformHasNativeAdverts());
    E::SetServiceId2("two");
    E::PlatformServiceCommand03(); // does nothing, and nothing to see
    // The advert, notification and reset commands return nothing to check; the test only shows
    // that they can be called without an advert service.
    E::PlatformCreateNativeAdvert("two", 1, 2, 0.5f, 0.5f, 0);
    E::PlatformSetNativeAdvertPosition(1, 1);
    E::PlatformSetNativeAdvertVisible(1);
    E::PlatformRefreshNativeAdvert();
    E::PlatformDeleteNativeAdvert();
    E::PlatformCancelNotification(3);
    E::PlatformResetHookA();
    E::PlatformResetHookB();
    // Even with no recorder the answer is an allocated empty text, not null, and the caller has to
    // free it.
    char* text = E::PlatformServiceCommand32();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text[0], '\0');
    E::FreeMemory(text);
}

TEST_F(ServiceCommandsTest, ResetEmptiesEveryIdentifierAndTellsTheSetUpServices)
{
    E::SetServiceId1("1");
    E::SetServiceId2("2");
    E::SetServiceId3("3");
    E::SetServiceId4("4a", "4b");
    E::SetServiceId5("5");
    services.calls.clear();
    ServiceIdentifiers::Current().ResetForEngine();
    using H = ServiceHook;
    // Five services are set, yet the reset makes just two calls, Command02 and then Command01,
    // both with 0. The comparison fixes that order.
    EXPECT_EQ(services.calls, (std::vector<Call>{{H::Command02, 0, 0, 0}, {H::Command01, 0, 0, 0}}));
    for (int slot = 0; slot < ServiceIdentifiers::kSlotCount; ++slot)
        EXPECT_FALSE(ServiceIdentifiers::Current().IsSet(static_cast<ServiceIdentifiers::Slot>(slot))) << slot;

    services.calls.clear();
    // The first reset left every slot empty, so a second one has nobody to tell.
    ServiceIdentifiers::Current().ResetForEngine();
    EXPECT_TRUE(services.calls.empty()) << "nothing was set up";
}

// Global because the host callback is a plain function and cannot carry a pointer to the test.
std::vector<std::string> hostLog;

// Stores name=value. The value must not be null, since it is appended to a std::string.
void RecordHost(const char* name, const char* value)
{
    hostLog.push_back(std::string(name) + "=" + value);
}

TEST_F(ServiceCommandsTest, LogToHostUsesTheHostCallbackWhenSet)
{
    hostLog.clear();
    // With no callback set the message is dropped, not kept for later: the log below starts with
    // frame 10.
    E::LogToHost("not heard");
    E::SetHostCallback(RecordHost);
    E::LogToHost("frame 10");
    // A null message reaches the callback as an empty text, hence the bare "Log=" entry.
    E::LogToHost(nullptr);
    // The callback is static state, so it is removed before other tests can log into hostLog.
    E::SetHostCallback(nullptr);
    EXPECT_EQ(hostLog, (std::vector<std::string>{"Log=frame 10", "Log="}));
}

} // namespace
