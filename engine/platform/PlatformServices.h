#pragma once
// The platform's own services (advert service, notification scheduling and
// the numbered service commands) behind the engine commands that need them.
// This platform offers none of them: the base class is what it does,
// nothing or a fixed answer. A platform that offers a service, or a test
// that watches the calls, installs a subclass.

#include <cstdint>

/// The numbered service hooks. CommandNN is the hook of
/// PlatformServiceCommandNN; SetupN runs when service identifier N is set.
enum class ServiceHook {
    Command01, Command02, Command03, Command04, Command05, Command06, Command07, Command08, Command09,
    Command10, Command11, Command12, Command13, Command14, Command15, Command16, Command17,
    ThreeValues, // commands 21, 22 and 23 share it
    Command25, Command26, Command27, Command28, Command29, Command30, Command31, Command32, Command33,
    Command34, Command35, Command36, Command37, Command38, Command39, Command40, Command41, Command42,
    Command43, Command44, Command45, Command46, Command47, Command48, Command49, Command50, Command51,
    Command52, Command53, Command54, Command55, Command56, Command57,
    ResetA, // also command 19
    ResetB, // also command 20
    Setup2, Setup3, Setup4, Setup5,
};

class PlatformServices {
public:
    virtual ~PlatformServices() = default;

    /// The services in use: this platform's unless another was installed.
    static PlatformServices& Installed();
    /// Installs services (not owned); null goes back to this platform's.
    static void Install(PlatformServices* services);

    /// A hook without an answer, given up to three values.
    virtual void Notify(ServiceHook hook, std::int32_t a, std::int32_t b, std::int32_t c);
    /// A hook with an integer answer.
    virtual std::int32_t Query(ServiceHook hook);
    /// A hook with a text answer: a new char array the caller frees with
    /// delete[].
    virtual char* QueryText(ServiceHook hook);

    // The platform's advert service.
    virtual bool HasNativeAdverts();
    virtual void CreateNativeAdvert(const char* serviceId, int horizontalAlign, int verticalAlign, float offsetX,
                                    float offsetY, int option);
    virtual void SetNativeAdvertPosition(int horizontalAlign, int verticalAlign);
    virtual void SetNativeAdvertVisible(bool visible);
    virtual void DeleteNativeAdvert();
    virtual void RefreshNativeAdvert();

    // The platform's notification scheduler.
    virtual void ScheduleNotification(int id, std::int64_t unixTime, const char* message);
    virtual void CancelNotification(int id);
};
