/*
 * Titles a report with the truck name, trimmed first so that a name of only blanks falls back to
 * the path.
 */
#include "report/report_title.h"

#include "report/display_text.h"
#include "report/path_text.h"
#include "report/text_format.h"

std::u32string ReportTitle(const std::string& path, const CalibrationRecord& record) {
  const std::string_view trimmed = TrimmedControlsView(record.TruckName());
  return DisplayText(trimmed.empty() ? ReportFileName(path) : std::string(trimmed));
}
