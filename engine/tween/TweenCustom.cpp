/*
 * Turns the playing time into one shared fraction and recomputes every active custom value from
 * it.
 */
#include "engine/tween/TweenCustom.h"

void TweenCustom::Update(float time, void* /*target*/, int32_t /*charIndex*/)
{
    const float t = FractionAt(time);
    for (TweenCustomValue<float>& value : floats_)
        value.UpdateAt(t);
    for (TweenCustomValue<int32_t>& value : ints_)
        value.UpdateAt(t);
}
