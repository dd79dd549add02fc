/*
 * Provides the single shared AppLifecycle object, built on first use.
 */
#include "engine/core/AppLifecycle.h"

AppLifecycle& AppLifecycle::Current()
{
    static AppLifecycle lifecycle;
    return lifecycle;
}
