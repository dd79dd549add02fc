// Service identifiers, the host log hook, and the commands of services
// other platforms offer. Each command checks what it needs and hands its
// arguments to the platform's hook; on this platform the hooks do nothing
// or give a fixed answer.
#include "engine/base/IdRegistry.h"
#include "engine/base/ReturnedText.h"
#include "engine/core/EngineCommands.h"
#include "engine/core/ErrorReporter.h"
#include "engine/platform/MediaHooks.h"
#include "engine/platform/PlatformServices.h"
#include "engine/runtime/ServiceIdentifiers.h"

namespace {

// The platform object is looked up on each call, so no command here keeps a reference to it
// between calls.
PlatformServices& Services()
{
    return PlatformServices::Installed();
}

ServiceIdentifiers& Ids()
{
    return ServiceIdentifiers::Current();
}

// Stores the identifier and, when it is not empty, sets its service up.
void StoreAndSetUp(ServiceIdentifiers::Slot slot, const char* text, ServiceHook setup)
{
    // The store comes first because the test below reads the slot, not the argument. Null is
    // stored as the empty text, so it clears the slot and skips the setup.
    Ids().Store(slot, text);
    if (Ids().IsSet(slot))
        Services().Notify(setup, 0, 0, 0);
}

} // namespace

// This identifier is only stored: no setup hook is notified, and no command in this file tests it.
void EngineCommands::SetServiceId1(const char* text)
{
    Ids().Store(ServiceIdentifiers::Id1, text);
}

// A second call with a non-empty text notifies the setup hook again, even if the text is the same.
void EngineCommands::SetServiceId2(const char* text)
{
    StoreAndSetUp(ServiceIdentifiers::Id2, text, ServiceHook::Setup2);
}

void EngineCommands::SetServiceId3(const char* text)
{
    StoreAndSetUp(ServiceIdentifiers::Id3, text, ServiceHook::Setup3);
}

// Both halves are stored before the hook is notified, so the hook can find the complete pair.
// Unlike StoreAndSetUp, the notification does not depend on the texts and is sent even when both
// are empty.
void EngineCommands::SetServiceId4(const char* textA, const char* textB)
{
    Ids().Store(ServiceIdentifiers::Id4a, textA);
    Ids().Store(ServiceIdentifiers::Id4b, textB);
    Services().Notify(ServiceHook::Setup4, 0, 0, 0);
}

void EngineCommands::SetServiceId5(const char* text)
{
    StoreAndSetUp(ServiceIdentifiers::Id5, text, ServiceHook::Setup5);
}

// Goes out through the error reporter's host callback, under the name "Log"; the text is passed on
// as it came.
void EngineCommands::LogToHost(const char* text)
{
    ErrorReporter::CallHostCallback("Log", text);
}

void EngineCommands::ResumeVideoPlayback()
{
    // An image ID of 0 stands for no target, and the registry lookup below covers an image that is
    // no longer registered under its ID. In both cases the command does nothing.
    const std::uint32_t image = MediaHooks::LastVideoTargetImage();
    if (image != 0 && imageRegistry.GetItem(image))
        MediaHooks::PlayVideoToImage(image);
}

// The same answer gates service commands 03 and 09 and the first choice of command 18.
bool EngineCommands::PlatformHasNativeAdverts()
{
    return Services().HasNativeAdverts();
}

// All six values are handed on as they are; alignments and offsets are not range-checked on the
// way.
void EngineCommands::PlatformCreateNativeAdvert(const char* serviceId, int horizontalAlign, int verticalAlign,
                                                float offsetX, float offsetY, int option)
{
    Services().CreateNativeAdvert(serviceId, horizontalAlign, verticalAlign, offsetX, offsetY, option);
}

void EngineCommands::PlatformSetNativeAdvertPosition(int horizontalAlign, int verticalAlign)
{
    Services().SetNativeAdvertPosition(horizontalAlign, verticalAlign);
}

// Any non-zero value shows the advert, so 1, 2 and -1 all mean visible.
void EngineCommands::PlatformSetNativeAdvertVisible(int visible)
{
    Services().SetNativeAdvertVisible(visible != 0);
}

void EngineCommands::PlatformDeleteNativeAdvert()
{
    Services().DeleteNativeAdvert();
}

void EngineCommands::PlatformRefreshNativeAdvert()
{
    Services().RefreshNativeAdvert();
}

// A null message becomes the empty text, so the platform object gets a valid string in either
// case. The time stays 64 bits wide all the way through.
void EngineCommands::PlatformScheduleNotification(int id, std::int64_t unixTime, const char* message)
{
    Services().ScheduleNotification(id, unixTime, message ? message : "");
}

void EngineCommands::PlatformCancelNotification(int id)
{
    Services().CancelNotification(id);
}

// Sends the same notification as service command 19, so a change to one probably concerns the
// other.
void EngineCommands::PlatformResetHookA()
{
    Services().Notify(ServiceHook::ResetA, 0, 0, 0);
}

// Sends the same notification as service command 20.
void EngineCommands::PlatformResetHookB()
{
    Services().Notify(ServiceHook::ResetB, 0, 0, 0);
}

// The engine reset sends this hook too, with 0, when identifier 5 is set. Here the value is the
// caller's and no identifier is tested.
void EngineCommands::PlatformServiceCommand01(int value)
{
    Services().Notify(ServiceHook::Command01, value, 0, 0);
}

// The engine reset sends this hook with 0 when identifier 2 is set; this command sends it whether
// or not the identifier is there.
void EngineCommands::PlatformServiceCommand02(int value)
{
    Services().Notify(ServiceHook::Command02, value, 0, 0);
}

// Needs both native adverts on the platform and a stored identifier 2; if either is lacking, the
// call ends silently.
void EngineCommands::PlatformServiceCommand03()
{
    if (Services().HasNativeAdverts() && Ids().IsSet(ServiceIdentifiers::Id2))
        Services().Notify(ServiceHook::Command03, 0, 0, 0);
}

// Tests only the first half of the identifier pair and, unlike command 03, does not ask for native
// adverts.
void EngineCommands::PlatformServiceCommand04()
{
    if (Ids().IsSet(ServiceIdentifiers::Id4a))
        Services().Notify(ServiceHook::Command04, 0, 0, 0);
}

// Depends on identifier 5 alone, with no question about native adverts.
void EngineCommands::PlatformServiceCommand05()
{
    if (Ids().IsSet(ServiceIdentifiers::Id5))
        Services().Notify(ServiceHook::Command05, 0, 0, 0);
}

// The query commands return the platform object's number unchanged and test no identifier first.
int EngineCommands::PlatformServiceCommand06()
{
    return Services().Query(ServiceHook::Command06);
}

int EngineCommands::PlatformServiceCommand07()
{
    return Services().Query(ServiceHook::Command07);
}

int EngineCommands::PlatformServiceCommand08()
{
    return Services().Query(ServiceHook::Command08);
}

// Has the same two conditions as command 03, but with identifier 3. Command 18 does not fall back
// on this service.
void EngineCommands::PlatformServiceCommand09()
{
    if (Services().HasNativeAdverts() && Ids().IsSet(ServiceIdentifiers::Id3))
        Services().Notify(ServiceHook::Command09, 0, 0, 0);
}

int EngineCommands::PlatformServiceCommand10()
{
    return Services().Query(ServiceHook::Command10);
}

int EngineCommands::PlatformServiceCommand11()
{
    return Services().Query(ServiceHook::Command11);
}

// Notify takes three values, so a command without arguments fills them with zeros. The hook is
// notified whether or not an identifier has been stored.
void EngineCommands::PlatformServiceCommand12()
{
    Services().Notify(ServiceHook::Command12, 0, 0, 0);
}

void EngineCommands::PlatformServiceCommand13()
{
    Services().Notify(ServiceHook::Command13, 0, 0, 0);
}

void EngineCommands::PlatformServiceCommand14()
{
    Services().Notify(ServiceHook::Command14, 0, 0, 0);
}

int EngineCommands::PlatformServiceCommand15()
{
    return Services().Query(ServiceHook::Command15);
}

int EngineCommands::PlatformServiceCommand16()
{
    return Services().Query(ServiceHook::Command16);
}

void EngineCommands::PlatformServiceCommand17()
{
    Services().Notify(ServiceHook::Command17, 0, 0, 0);
}

// The order is identifier 2, then 5, then 4, and at most one hook is notified. With 5 and 4 both
// set, only Command05 goes out; with 2 set but no native adverts, the choice moves on to 5. If
// nothing qualifies, nothing is sent. The conditions repeat those of commands 03, 05 and 04, so
// keep them in step.
void EngineCommands::PlatformServiceCommand18()
{
    // The first service that is set up gets the call.
    if (Services().HasNativeAdverts() && Ids().IsSet(ServiceIdentifiers::Id2))
        Services().Notify(ServiceHook::Command03, 0, 0, 0);
    else if (Ids().IsSet(ServiceIdentifiers::Id5))
        Services().Notify(ServiceHook::Command05, 0, 0, 0);
    else if (Ids().IsSet(ServiceIdentifiers::Id4a))
        Services().Notify(ServiceHook::Command04, 0, 0, 0);
}

void EngineCommands::PlatformServiceCommand19()
{
    Services().Notify(ServiceHook::ResetA, 0, 0, 0);
}

void EngineCommands::PlatformServiceCommand20()
{
    Services().Notify(ServiceHook::ResetB, 0, 0, 0);
}

// Commands 21, 22 and 23 share one hook and fill the values they lack with 0. The hook therefore
// cannot tell command 21 with 5 from command 23 with 5, 0, 0.
void EngineCommands::PlatformServiceCommand21(int a)
{
    Services().Notify(ServiceHook::ThreeValues, a, 0, 0);
}

void EngineCommands::PlatformServiceCommand22(int a, int b)
{
    Services().Notify(ServiceHook::ThreeValues, a, b, 0);
}

void EngineCommands::PlatformServiceCommand23(int a, int b, int c)
{
    Services().Notify(ServiceHook::ThreeValues, a, b, c);
}

void EngineCommands::PlatformServiceCommand24()
{
    // No service behind it on any platform this engine runs on.
}

void EngineCommands::PlatformServiceCommand25()
{
    Services().Notify(ServiceHook::Command25, 0, 0, 0);
}

void EngineCommands::PlatformServiceCommand26()
{
    Services().Notify(ServiceHook::Command26, 0, 0, 0);
}

void EngineCommands::PlatformServiceCommand27()
{
    Services().Notify(ServiceHook::Command27, 0, 0, 0);
}

void EngineCommands::PlatformServiceCommand28()
{
    Services().Notify(ServiceHook::Command28, 0, 0, 0);
}

void EngineCommands::PlatformServiceCommand29()
{
    Services().Notify(ServiceHook::Command29, 0, 0, 0);
}

int EngineCommands::PlatformServiceCommand30()
{
    return Services().Query(ServiceHook::Command30);
}

int EngineCommands::PlatformServiceCommand31()
{
    return Services().Query(ServiceHook::Command31);
}

// The text commands return the pointer from QueryText directly; no copy is made here.
char* EngineCommands::PlatformServiceCommand32()
{
    return Services().QueryText(ServiceHook::Command32);
}

char* EngineCommands::PlatformServiceCommand33()
{
    return Services().QueryText(ServiceHook::Command33);
}

void EngineCommands::PlatformServiceCommand34()
{
    Services().Notify(ServiceHook::Command34, 0, 0, 0);
}

char* EngineCommands::PlatformServiceCommand35()
{
    return Services().QueryText(ServiceHook::Command35);
}

void EngineCommands::PlatformServiceCommand36()
{
    Services().Notify(ServiceHook::Command36, 0, 0, 0);
}

void EngineCommands::PlatformServiceCommand37()
{
    Services().Notify(ServiceHook::Command37, 0, 0, 0);
}

void EngineCommands::PlatformServiceCommand38()
{
    Services().Notify(ServiceHook::Command38, 0, 0, 0);
}

void EngineCommands::PlatformServiceCommand39()
{
    Services().Notify(ServiceHook::Command39, 0, 0, 0);
}

void EngineCommands::PlatformServiceCommand40()
{
    Services().Notify(ServiceHook::Command40, 0, 0, 0);
}

void EngineCommands::PlatformServiceCommand41()
{
    Services().Notify(ServiceHook::Command41, 0, 0, 0);
}

void EngineCommands::PlatformServiceCommand42()
{
    Services().Notify(ServiceHook::Command42, 0, 0, 0);
}

void EngineCommands::PlatformServiceCommand43()
{
    Services().Notify(ServiceHook::Command43, 0, 0, 0);
}

void EngineCommands::PlatformServiceCommand44()
{
    Services().Notify(ServiceHook::Command44, 0, 0, 0);
}

int EngineCommands::PlatformServiceCommand45()
{
    return Services().Query(ServiceHook::Command45);
}

int EngineCommands::PlatformServiceCommand46()
{
    return Services().Query(ServiceHook::Command46);
}

char* EngineCommands::PlatformServiceCommand47()
{
    return Services().QueryText(ServiceHook::Command47);
}

char* EngineCommands::PlatformServiceCommand48()
{
    return Services().QueryText(ServiceHook::Command48);
}

void EngineCommands::PlatformServiceCommand49()
{
    Services().Notify(ServiceHook::Command49, 0, 0, 0);
}

int EngineCommands::PlatformServiceCommand50()
{
    return Services().Query(ServiceHook::Command50);
}

char* EngineCommands::PlatformServiceCommand51()
{
    return Services().QueryText(ServiceHook::Command51);
}

int EngineCommands::PlatformServiceCommand52()
{
    return Services().Query(ServiceHook::Command52);
}

char* EngineCommands::PlatformServiceCommand53()
{
    return Services().QueryText(ServiceHook::Command53);
}

char* EngineCommands::PlatformServiceCommand54()
{
    return Services().QueryText(ServiceHook::Command54);
}

char* EngineCommands::PlatformServiceCommand55()
{
    return Services().QueryText(ServiceHook::Command55);
}

void EngineCommands::PlatformServiceCommand56()
{
    Services().Notify(ServiceHook::Command56, 0, 0, 0);
}

void EngineCommands::PlatformServiceCommand57()
{
    Services().Notify(ServiceHook::Command57, 0, 0, 0);
}

void EngineCommands::PlatformServiceCommand58()
{
    // No service behind it on any platform this engine runs on.
}

// Gives a fixed 0 without asking the platform object, unlike the query commands above.
int EngineCommands::PlatformServiceCommand59()
{
    return 0;
}

// Answers with ReturnedText::Empty() and does not go through QueryText.
char* EngineCommands::PlatformServiceCommand60()
{
    return ReturnedText::Empty();
}
