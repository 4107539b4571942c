/*
 * Words a mismatch between a file's size and the record's as one phrase.
 */
#include "report/size_finding.h"

#include "report/calibration_record.h"

bool AppendSizeFinding(std::string& out, std::uint64_t size) {
  const std::uint64_t expected = CalibrationRecord::Size;
  if (size == expected)
    return false;
  out.append("size is ")
      .append(std::to_string(size))
      .append(" bytes, not ")
      .append(std::to_string(expected));
  // The sizes are unsigned, so each branch subtracts the smaller from the larger: 2100 - 2048
  // gives 52.
  if (size < expected)
    out.append(": the missing ").append(std::to_string(expected - size)).append(" read as zero");
  else
    out.append(": the last ").append(std::to_string(size - expected)).append(" are not read");
  return true;
}
