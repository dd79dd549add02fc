// Printing one picture through GTK's print dialog; the page is drawn by
// PrintPage with cairo in the printer's own units.

#include <gtk/gtk.h>

#include <string>

#include "engine/platform/linux/GtkProviders.h"
#include "engine/platform/linux/GtkSession.h"
#include "engine/platform/linux/PrintPage.h"

namespace {

// The draw-page handler only draws: nothing may report an engine error, or
// throw, from inside GTK.
void DrawPictureOnPage(GtkPrintOperation*, GtkPrintContext* context, gint, gpointer data)
{
    const PrintJob& job = *static_cast<const PrintJob*>(data);
    PrintPage::Draw(gtk_print_context_get_cairo_context(context), gtk_print_context_get_width(context),
                    gtk_print_context_get_height(context), job);
}

PrintOutcome RunPrintOperation(const PrintJob& job, GtkPrintOperationAction action, const std::string& pdfPath)
{
    if (!GtkSession::Start())
        return PrintOutcome::Failed;
    GtkPrintOperation* operation = gtk_print_operation_new();
    gtk_print_operation_set_job_name(operation, job.name.c_str());
    gtk_print_operation_set_n_pages(operation, 1);
    // Page numbers and selections mean nothing for one picture; units are
    // the device's, as the placement rules expect.
    gtk_print_operation_set_unit(operation, GTK_UNIT_NONE);
    gtk_print_operation_set_use_full_page(operation, FALSE);
    if (!pdfPath.empty())
        gtk_print_operation_set_export_filename(operation, pdfPath.c_str());
    g_signal_connect(operation, "draw-page", G_CALLBACK(DrawPictureOnPage), const_cast<PrintJob*>(&job));

    GError* error = nullptr;
    const GtkPrintOperationResult result = gtk_print_operation_run(operation, action, nullptr, &error);
    if (error)
        g_error_free(error);
    g_object_unref(operation);
    GtkSession::Settle();
    switch (result) {
    case GTK_PRINT_OPERATION_RESULT_APPLY:
    case GTK_PRINT_OPERATION_RESULT_IN_PROGRESS:
        return PrintOutcome::Printed;
    case GTK_PRINT_OPERATION_RESULT_CANCEL:
        return PrintOutcome::Cancelled;
    default:
        return PrintOutcome::Failed;
    }
}

} // namespace

PrintOutcome PrintWithGtk(const PrintJob& job)
{
    return RunPrintOperation(job, GTK_PRINT_OPERATION_ACTION_PRINT_DIALOG, std::string());
}

PrintOutcome ExportPrintWithGtk(const PrintJob& job, const std::string& pdfPath)
{
    if (pdfPath.empty())
        return PrintOutcome::Failed;
    return RunPrintOperation(job, GTK_PRINT_OPERATION_ACTION_EXPORT, pdfPath);
}
