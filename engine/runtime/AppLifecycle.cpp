/*
 * Holds the one shared AppLifecycle, created on the first Current call.
 */
#include "engine/runtime/AppLifecycle.h"

AppLifecycle& AppLifecycle::Current()
{
    static AppLifecycle lifecycle;
    return lifecycle;
}
