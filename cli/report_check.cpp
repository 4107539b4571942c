/*
 * Tests the file's size, then walks the fields once and words a finding for each problem met. A
 * value without a table entry is told first; only a field that has its entry and holds text from
 * the file is searched for hidden bytes. The result is empty when nothing was found.
 */
#include "cli/report_check.h"

#include <cstdio>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>

#include "cli/field_names.h"
#include "report/calibration_record.h"
#include "report/display_text.h"

namespace {

std::string SizeFinding(std::uint64_t size) {
  const std::uint64_t expected = CalibrationRecord::Size;
  std::string finding =
      "size is " + std::to_string(size) + " bytes, not " + std::to_string(expected) + ": ";
  // Called only when the sizes differ. With 2048 expected, 2000 bytes give "the missing 48 read as
  // zero" and 2050 give "the last 2 are not read".
  if (size < expected)
    return finding + "the missing " + std::to_string(expected - size) + " read as zero";
  return finding + "the last " + std::to_string(size - expected) + " are not read";
}

std::string FieldFinding(const ReportField& field, std::string_view finding) {
  std::string text = SectionAndSlot(field);
  return text.append(" / ").append(field.Label()).append(": ").append(finding);
}

// The bytes the report shows as the placeholder, in hexadecimal.
std::string HiddenBytes(std::string_view text) {
  std::string list;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (DisplayCharacter(byte) != ControlPlaceholder)
      continue;
    // The longest piece, a space, "0x" and two digits, takes six characters with its terminating
    // zero.
    char hex[8];
    std::snprintf(hex, sizeof hex, "%s0x%02X", list.empty() ? "" : " ", byte);
    list.append(hex);
  }
  return list;
}

}  // namespace

std::vector<std::string> CheckFindings(const CalibrationFile& file,
                                       std::span<const ReportField> fields) {
  std::vector<std::string> findings;
  if (file.Size != CalibrationRecord::Size)
    findings.push_back(SizeFinding(file.Size));
  // The material sections show the same entries each in its own way: a text
  // that one of them showed already is the same bytes, told once.
  std::set<std::tuple<std::optional<int>, std::string_view, std::string_view>> toldTexts;
  // The set holds views, not copies, so the fields are taken by reference and must outlive the
  // loop.
  for (const ReportField& field : fields) {
    if (!field.Value.HasEntry) {
      findings.push_back(FieldFinding(field, "stored value " + std::to_string(field.Value.Number) +
                                                 " has no entry, shown as " +
                                                 std::string(field.Text.View())));
    } else if (field.IsFromFileText()) {
      const std::string hidden = HiddenBytes(field.Text.View());
      // The emptiness test comes first, so that only texts with hidden bytes enter the set. The
      // same text under another slot or label is still told.
      if (!hidden.empty() &&
          toldTexts.emplace(field.Slot, field.PrintedLabel, field.Text.View()).second)
        findings.push_back(
            FieldFinding(field, "bytes the report shows as \xE2\x96\xA1: " + hidden));
    }
  }
  return findings;
}
