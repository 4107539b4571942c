#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

#include "qtsupport/u32_text.h"
#include "report/display_text.h"
#include "report/line_list.h"
#include "report/report_composition.h"
#include "tests/support/temp_dir.h"

// The report of a calibration file as the report view shows it.
inline QStringList ReportAsShown(const std::string& path, bool showMaterials) {
  VectorLineList report;
  ShowCalibrationFile(path, showMaterials, report);
  QStringList lines;
  for (const std::string& line : report.Lines)
    lines.append(ToQString(DisplayText(line)));
  return lines;
}

// The same for a file of these bytes.
inline QStringList ReportAsShown(const std::vector<std::uint8_t>& bytes, bool showMaterials) {
  const TempDir dir;
  return ReportAsShown(dir.Write("Route 7.cal", bytes), showMaterials);
}
