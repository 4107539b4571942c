#pragma once

#include <string>
#include <vector>

class QWidget;

// The Save as PDF command: asks for a PDF file in a save dialog, which
// proposes one named after the calibration file (ProposedPdfPath) and asks
// before replacing a file, and prints the lines as shown into it as Print lays them
// out on the printer chosen last. The file is written whole or not at all,
// and never over the calibration file (calibrationPath) or another file that
// is not a PDF. A FIFO is written into while the windows go on being drawn,
// with a window to cancel the wait for its reader. Nothing happens for no
// lines or a cancelled dialog. Throws PrintError when the file is refused or
// cannot be written.
void SaveReportAsPdf(QWidget* parent, const std::vector<std::u32string>& lines,
                     const std::string& calibrationPath);
