#pragma once

#include <cstddef>
#include <functional>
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
  std::size_t ReportCount = 0;
  // The lines of the report with that index, from 0, as shown. Asked for
  // once each, in turn, as the PDF is made: a fleet's reports are never all
  // held at once.
  std::function<std::vector<std::u32string>(std::size_t report)> ReportLines;
};

// Writes the PDF; on failure returns false with a message in error.
using WriteReportPdfFunction = bool(const ReportPdfRequest& request, std::string& error);

// The name under which the module exports its WriteReportPdfFunction.
inline constexpr const char* WriteReportPdfSymbol = "TrelvaneWriteReportPdf";
