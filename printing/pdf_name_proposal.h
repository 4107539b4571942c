#pragma once

#include <string>

// The PDF file proposed for the report of a calibration file (the name's
// bytes): the file's name with ".pdf" for its extension, in the directory
// that last took a PDF in this run of the program, or in the home directory
// before that or when that directory has gone.
std::string ProposedPdfPath(const std::string& calibrationPath);

// Remembers the directory of a PDF just written, for the next proposal. It
// is kept for this run of the program only.
void RememberPdfDirectory(const std::string& pdfPath);
