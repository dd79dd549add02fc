// The engine's message box as a GTK dialog: the title, the text and an OK
// button, kept above other windows.

#include <gtk/gtk.h>

#include <cstdio>

#include "engine/platform/linux/GtkProviders.h"
#include "engine/platform/linux/GtkSession.h"

void ShowGtkMessageBox(const char* title, const char* text)
{
    title = title ? title : "";
    text = text ? text : "";
    if (!GtkSession::Start()) {
        // No display after all: the box is written where a console user
        // sees it, as the headless default does.
        std::fprintf(stderr, "[%s] %s\n", title, text);
        std::fflush(stderr);
        return;
    }
    GtkWidget* dialog =
        gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_OTHER, GTK_BUTTONS_OK, "%s", text);
    gtk_window_set_title(GTK_WINDOW(dialog), title);
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
    gtk_window_present(GTK_WINDOW(dialog));
    gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    GtkSession::Settle();
}
