#pragma once

#include <string>
#include <vector>

// The PDF output of trelvane-report lives in a module of its own, loaded only
// when a PDF is asked for, so that the command starts without loading Qt.

// The printed pages of one or more reports, laid out as the Print command
// lays out each, every report beginning on a new page.
struct ReportPdfRequest {
  std::string OutputPath;  // the name's bytes as given
  std::string PageSize;    // "A4" or "Letter"
  std::vector<std::string>
      CalibrationPaths;  // the reports' files, none of which the PDF may replace
  std::u32string Title;  // the document's title
  std::vector<std::vector<std::u32string>> Reports;  // each report's lines as shown
};

// Writes the PDF; on failure returns false with a message in error.
using WriteReportPdfFunction = bool(const ReportPdfRequest& request, std::string& error);

// The name under which the module exports its WriteReportPdfFunction.
inline constexpr const char* WriteReportPdfSymbol = "TrelvaneWriteReportPdf";
