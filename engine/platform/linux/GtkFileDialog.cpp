// The engine's open-file dialog as a GTK file chooser: one named filter,
// local files that exist, starting in the requested folder.

#include <gtk/gtk.h>

#include "engine/platform/FileDialogPatterns.h"
#include "engine/platform/linux/GtkProviders.h"
#include "engine/platform/linux/GtkSession.h"

FileDialogAnswer ChooseFileWithGtk(const FileDialogRequest& request)
{
    FileDialogAnswer answer;
    if (!GtkSession::Start()) {
        answer.errorCode = kGtkDialogUnavailable;
        return answer;
    }
    // No owner: the engine window is not a GTK window; the dialog is modal
    // to the whole app and kept in front instead.
    GtkWidget* dialog = gtk_file_chooser_dialog_new("Open", nullptr, GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel",
                                                    GTK_RESPONSE_CANCEL, "_Open", GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    // Only files of this machine: the engine opens the path it gets back.
    gtk_file_chooser_set_local_only(chooser, TRUE);
    gtk_file_chooser_set_select_multiple(chooser, FALSE);

    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, request.filterName.c_str());
    for (const std::string& glob : FileDialogPatterns::ToGlobs(request.patterns))
        gtk_file_filter_add_pattern(filter, glob.c_str());
    gtk_file_chooser_add_filter(chooser, filter);  // the chooser owns it now
    if (!request.startFolder.empty())
        gtk_file_chooser_set_current_folder(chooser, request.startFolder.c_str());

    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        if (gchar* path = gtk_file_chooser_get_filename(chooser)) {
            // The open action lets only existing files through; a path typed
            // by hand is checked again when the caller wants it to exist.
            if (!request.mustExist || g_file_test(path, G_FILE_TEST_IS_REGULAR)) {
                answer.chosen = true;
                answer.path = path;
            }
            g_free(path);
        }
    }
    gtk_widget_destroy(dialog);
    GtkSession::Settle();
    return answer;
}
