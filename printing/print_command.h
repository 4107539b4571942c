#pragma once

#include <string>
#include <vector>

#include "printing/print_command_flow.h"

// The Print command, run by flow: asks for the printer in the printer set-up
// dialog (ReportPrintDialog) and prints the lines as shown, the pages chosen
// there, under the hour-glass cursor and the progress window. Nothing happens for no lines or
// a cancelled dialog. Throws PrintError when the printer cannot be used or no
// chosen page is in the report; the cursor and windows are restored first.
// Printing to a file writes it whole or not at all, and never over the
// report's calibration file (calibrationPath, empty for none) or another
// file that is not a PDF: that is refused before the job starts. The dialog
// proposes a PDF file named after the calibration file (ProposedPdfPath).
void PrintReport(PrintCommandFlow& flow, const std::vector<std::u32string>& lines,
                 const std::string& calibrationPath = {});
