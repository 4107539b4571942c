#pragma once

#include <string>

#include "printing/report_pdf.h"

// Writes the report as PDF through the PDF module; false with a message in
// error when the module is missing or the PDF cannot be written.
bool WriteReportPdf(const ReportPdfRequest& request, std::string& error);
