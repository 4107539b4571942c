#pragma once

#include <string>
#include <vector>

// The PDF output of trelvane-report lives in a module of its own, loaded only
// when a PDF is asked for, so that the command starts without loading Qt.

// The pages of a report, laid out as the Print command lays them out.
struct ReportPdfRequest {
  std::string OutputPath;             // the name's bytes as given
  std::string PageSize;               // "A4" or "Letter"
  std::string CalibrationPath;        // the report's file, which the PDF must never replace
  std::vector<std::u32string> Lines;  // as shown: one character per report byte
};

// Writes the PDF; on failure returns false with a message in error.
using WriteReportPdfFunction = bool(const ReportPdfRequest& request, std::string& error);

// The name under which the module exports its WriteReportPdfFunction.
inline constexpr const char* WriteReportPdfSymbol = "TrelvaneWriteReportPdf";
