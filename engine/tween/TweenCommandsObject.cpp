// 3D object tweens: creation, properties, and playing on 3D objects by ID.
#include "engine/core/EngineCommands.h"
#include "engine/tween/TweenKinds.h"

using Kind = TweenKinds::Object;
using TweenCommandSupport::SetFloat;
using TweenCommandSupport::SetInt;

void EngineCommands::CreateTweenObject(std::uint32_t tweenID, float duration)
{
    TweenCommandSupport::Create<Kind>(tweenID, duration);
}

// Unlike the overload above, the caller gives no ID and must keep the returned one to reach the
// tween later.
std::uint32_t EngineCommands::CreateTweenObject(float duration)
{
    return TweenCommandSupport::CreateFree<Kind>(duration);
}

int EngineCommands::GetTweenObjectExists(std::uint32_t tweenID)
{
    return TweenCommandSupport::Exists<Kind>(tweenID);
}

// The index picks the slot that TweenObject::Update copies to the same position in the object's
// placement, so the order of FloatIndex must follow the placement's order.
void EngineCommands::SetTweenObjectX(std::uint32_t tweenID, float begin, float end, int mode)
{
    SetFloat<Kind>(tweenID, TweenObject::kX, "X", begin, end, mode);
}

void EngineCommands::SetTweenObjectY(std::uint32_t tweenID, float begin, float end, int mode)
{
    SetFloat<Kind>(tweenID, TweenObject::kY, "Y", begin, end, mode);
}

void EngineCommands::SetTweenObjectZ(std::uint32_t tweenID, float begin, float end, int mode)
{
    SetFloat<Kind>(tweenID, TweenObject::kZ, "Z", begin, end, mode);
}

// Angles are in degrees and ease as plain numbers, with no shorter way round: a linear ease from
// 350 to 10 passes 180 at its middle.
void EngineCommands::SetTweenObjectAngleX(std::uint32_t tweenID, float begin, float end, int mode)
{
    SetFloat<Kind>(tweenID, TweenObject::kAngleX, "AngleX", begin, end, mode);
}

void EngineCommands::SetTweenObjectAngleY(std::uint32_t tweenID, float begin, float end, int mode)
{
    SetFloat<Kind>(tweenID, TweenObject::kAngleY, "AngleY", begin, end, mode);
}

void EngineCommands::SetTweenObjectAngleZ(std::uint32_t tweenID, float begin, float end, int mode)
{
    SetFloat<Kind>(tweenID, TweenObject::kAngleZ, "AngleZ", begin, end, mode);
}

// Each scale axis is a property of its own. An axis left without an active mode is written back as
// it was read from the object.
void EngineCommands::SetTweenObjectScaleX(std::uint32_t tweenID, float begin, float end, int mode)
{
    SetFloat<Kind>(tweenID, TweenObject::kScaleX, "ScaleX", begin, end, mode);
}

void EngineCommands::SetTweenObjectScaleY(std::uint32_t tweenID, float begin, float end, int mode)
{
    SetFloat<Kind>(tweenID, TweenObject::kScaleY, "ScaleY", begin, end, mode);
}

void EngineCommands::SetTweenObjectScaleZ(std::uint32_t tweenID, float begin, float end, int mode)
{
    SetFloat<Kind>(tweenID, TweenObject::kScaleZ, "ScaleZ", begin, end, mode);
}

// Colours have their own index range starting at 0, apart from the floats. Active channels are set
// one at a time, so tweening red alone leaves green, blue and alpha as they are.
void EngineCommands::SetTweenObjectRed(std::uint32_t tweenID, int begin, int end, int mode)
{
    SetInt<Kind>(tweenID, TweenObject::kRed, "Red", begin, end, mode);
}

void EngineCommands::SetTweenObjectGreen(std::uint32_t tweenID, int begin, int end, int mode)
{
    SetInt<Kind>(tweenID, TweenObject::kGreen, "Green", begin, end, mode);
}

void EngineCommands::SetTweenObjectBlue(std::uint32_t tweenID, int begin, int end, int mode)
{
    SetInt<Kind>(tweenID, TweenObject::kBlue, "Blue", begin, end, mode);
}

void EngineCommands::SetTweenObjectAlpha(std::uint32_t tweenID, int begin, int end, int mode)
{
    SetInt<Kind>(tweenID, TweenObject::kAlpha, "Alpha", begin, end, mode);
}

// The kind finds the object by looking objectID up in the object registry. -1 is passed because
// character indexes matter only to char tweens.
void EngineCommands::PlayTweenObject(std::uint32_t tweenID, std::uint32_t objectID, float delay)
{
    TweenCommandSupport::Play<Kind>(tweenID, objectID, -1, delay);
}

void EngineCommands::UpdateTweenObject(std::uint32_t tweenID, std::uint32_t objectID, float step)
{
    TweenCommandSupport::Update<Kind>(tweenID, objectID, -1, step);
}

// Deleting a playing record writes nothing to its target, so the object stays where the last
// update put it and does not return to its begin values.
void EngineCommands::StopTweenObject(std::uint32_t tweenID, std::uint32_t objectID)
{
    TweenCommandSupport::Stop<Kind>(tweenID, objectID, -1);
}

// TweenInstance::FindMatching also accepts a record that is still waiting out its delay, not just
// one whose time is running.
int EngineCommands::GetTweenObjectPlaying(std::uint32_t tweenID, std::uint32_t objectID)
{
    return TweenCommandSupport::Playing<Kind>(tweenID, objectID, -1);
}
