#include "engine/tween/Tween.h"

float Tween::FractionAt(float time) const
{
    if (!(duration_ > 0.0f))
        return 1.0f;
    // Written so that a NaN time counts as 0 rather than reaching a target.
    if (!(time > 0.0f))
        time = 0.0f;
    if (time > duration_)
        time = duration_;
    return time / duration_;
}
