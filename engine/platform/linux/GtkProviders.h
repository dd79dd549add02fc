#pragma once
// The GTK forms of the engine's three desktop providers; SystemDialogs.h
// chooses them.

#include <string>

#include "engine/platform/FileDialogProvider.h"
#include "engine/platform/PrintProvider.h"

/// A modal box above other windows; without a display it is written to
/// standard error instead.
void ShowGtkMessageBox(const char* title, const char* text);
/// A modal open-file dialog of local files; without a display the answer
/// is a failure with kGtkDialogUnavailable as its code.
FileDialogAnswer ChooseFileWithGtk(const FileDialogRequest& request);
/// The print dialog for one page; without a display nothing is printed
/// (Failed).
PrintOutcome PrintWithGtk(const PrintJob& job);
/// The same page written to a PDF file without a dialog (a print to file).
PrintOutcome ExportPrintWithGtk(const PrintJob& job, const std::string& pdfPath);

/// The code a file dialog reports when it cannot be shown at all (what the
/// system's common dialog calls an initialisation failure).
constexpr int kGtkDialogUnavailable = 2;
