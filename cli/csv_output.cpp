#include "cli/csv_output.h"

#include <string_view>

#include "cli/iso_time_text.h"
#include "report/display_text.h"
#include "report/field_names.h"

namespace {

constexpr std::string_view RowEnd = "\r\n";

// A field in quotes, and its quotes doubled, when it holds a character that
// would end it or make it look quoted.
void AppendCsvField(std::string& row, std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    row.append(text);
    return;
  }
  row.push_back('"');
  for (const char c : text) {
    if (c == '"')
      row.push_back('"');
    row.push_back(c);
  }
  row.push_back('"');
}

// A text from outside the program: one that a spreadsheet would take for a
// formula is made plain text by a leading apostrophe, as spreadsheets write
// text that looks like a formula.
void AppendOutsideText(std::string& row, std::string_view text) {
  if (!text.empty() && std::string_view("=+-@").find(text.front()) != std::string_view::npos)
    AppendCsvField(row, std::string("'").append(text));
  else
    AppendCsvField(row, text);
}

// The program's own value texts are numbers, possibly with " %", the tables'
// texts and "Unknown (N)": none of them needs quotes.
constexpr bool NeedNoQuotes(std::span<const std::string_view> texts) {
  for (const std::string_view text : texts) {
    if (text.find_first_of(",\"\r\n") != std::string_view::npos)
      return false;
  }
  return true;
}
static_assert(NeedNoQuotes(NoYesNames) && NeedNoQuotes(BlastModeNames) &&
              NeedNoQuotes(RateUnitNames));

}  // namespace

std::string CsvHeader(std::span<const ReportField> fields) {
  std::string header = "file,modified";
  for (const ReportField& field : fields) {
    header.push_back(',');
    AppendCsvField(header, SectionAndSlot(field).append("/").append(field.Label()));
  }
  return header.append(RowEnd);
}

std::string CsvRow(const std::string& path, const CalibrationFile& file,
                   std::span<const ReportField> fields) {
  std::string row;
  AppendOutsideText(row, NativeTextAsShown(path));
  row.push_back(',');
  row.append(IsoTimeText(file.Modified));
  std::string shown;
  for (const ReportField& field : fields) {
    row.push_back(',');
    if (field.IsFromFileText()) {
      shown.clear();
      AppendDisplayTextUtf8(shown, field.Text.View());
      AppendOutsideText(row, shown);
    } else {
      // Numbers and table texts need no quotes.
      row.append(field.Text.View());
    }
  }
  return row.append(RowEnd);
}
