// Camera tweens: creation, properties, and playing on cameras by ID.
#include "engine/core/EngineCommands.h"
#include "engine/tween/TweenKinds.h"

using Kind = TweenKinds::Camera;
using TweenCommandSupport::SetFloat;
using TweenCommandSupport::SetInt;

// Returns nothing, so the caller learns of a refused ID or duration only through the reported
// error.
void EngineCommands::CreateTweenCamera(std::uint32_t tweenID, float duration)
{
    TweenCommandSupport::Create<Kind>(tweenID, duration);
}

std::uint32_t EngineCommands::CreateTweenCamera(float duration)
{
    // A result of 0 means no tween was made, so it must be checked before use as an ID.
    return TweenCommandSupport::CreateFree<Kind>(duration);
}

int EngineCommands::GetTweenCameraExists(std::uint32_t tweenID)
{
    // Also 0 when the ID belongs to a tween of another kind.
    return TweenCommandSupport::Exists<Kind>(tweenID);
}

void EngineCommands::SetTweenCameraX(std::uint32_t tweenID, float begin, float end, int mode)
{
    // The enum value picks the property; the quoted word appears only in error messages. The
    // setters below work alike.
    SetFloat<Kind>(tweenID, TweenCamera::kX, "X", begin, end, mode);
}

void EngineCommands::SetTweenCameraY(std::uint32_t tweenID, float begin, float end, int mode)
{
    SetFloat<Kind>(tweenID, TweenCamera::kY, "Y", begin, end, mode);
}

void EngineCommands::SetTweenCameraZ(std::uint32_t tweenID, float begin, float end, int mode)
{
    SetFloat<Kind>(tweenID, TweenCamera::kZ, "Z", begin, end, mode);
}

void EngineCommands::SetTweenCameraAngleX(std::uint32_t tweenID, float begin, float end, int mode)
{
    // Angles are in degrees.
    SetFloat<Kind>(tweenID, TweenCamera::kAngleX, "AngleX", begin, end, mode);
}

void EngineCommands::SetTweenCameraAngleY(std::uint32_t tweenID, float begin, float end, int mode)
{
    SetFloat<Kind>(tweenID, TweenCamera::kAngleY, "AngleY", begin, end, mode);
}

void EngineCommands::SetTweenCameraAngleZ(std::uint32_t tweenID, float begin, float end, int mode)
{
    SetFloat<Kind>(tweenID, TweenCamera::kAngleZ, "AngleZ", begin, end, mode);
}

void EngineCommands::SetTweenCameraFOV(std::uint32_t tweenID, float begin, float end, int mode)
{
    SetFloat<Kind>(tweenID, TweenCamera::kFOV, "FOV", begin, end, mode);
}

void EngineCommands::PlayTweenCamera(std::uint32_t tweenID, std::uint32_t cameraID, float delay)
{
    // Cameras have no character index, so -1 is stored, and the commands below search with the
    // same -1.
    TweenCommandSupport::Play<Kind>(tweenID, cameraID, -1, delay);
}

void EngineCommands::UpdateTweenCamera(std::uint32_t tweenID, std::uint32_t cameraID, float step)
{
    // Steps one tween by hand; the engine-wide step does not need this call.
    TweenCommandSupport::Update<Kind>(tweenID, cameraID, -1, step);
}

void EngineCommands::StopTweenCamera(std::uint32_t tweenID, std::uint32_t cameraID)
{
    // An unknown tween or camera is passed over silently here, while the play command reports it.
    TweenCommandSupport::Stop<Kind>(tweenID, cameraID, -1);
}

int EngineCommands::GetTweenCameraPlaying(std::uint32_t tweenID, std::uint32_t cameraID)
{
    // 0 does not tell an idle tween from a missing tween or camera.
    return TweenCommandSupport::Playing<Kind>(tweenID, cameraID, -1);
}
