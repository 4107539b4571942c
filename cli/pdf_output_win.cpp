/*
 * Refuses every PDF request with a fixed message, writing nothing.
 */
#include "cli/pdf_output.h"

bool WriteReportPdf(const ReportPdfRequest&, std::string& error) {
  error = "PDF output is not available in this build";
  return false;
}
