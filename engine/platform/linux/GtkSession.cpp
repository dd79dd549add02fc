/*
 * Remembers the outcome of the first attempt to initialise GTK, so a failed start is not tried
 * again and asking whether the toolkit started does not itself start it.
 */
#include "engine/platform/linux/GtkSession.h"

#include <gtk/gtk.h>

#include "engine/platform/SystemDialogs.h"

namespace {

enum class State { NotTried, Started, Unavailable };
State g_state = State::NotTried;

} // namespace

bool GtkSession::Start()
{
    if (g_state == State::NotTried)
        g_state = gtk_init_check(nullptr, nullptr) ? State::Started : State::Unavailable;
    return g_state == State::Started;
}

void GtkSession::Settle()
{
    while (gtk_events_pending())
        gtk_main_iteration_do(FALSE);
}

bool SystemDialogs::ToolkitStarted()
{
    return g_state == State::Started;
}
