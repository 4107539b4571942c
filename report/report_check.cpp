#include "report/report_check.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

#include "report/calibration_record.h"
#include "report/display_text.h"
#include "report/field_model.h"
#include "report/report_fields.h"
#include "report/size_finding.h"

namespace {

template <class Integer>
void AppendNumber(std::string& out, Integer number) {
  std::array<char, 24> digits{};
  const std::to_chars_result end =
      std::to_chars(digits.data(), digits.data() + digits.size(), number);
  out.append(digits.data(), static_cast<std::size_t>(end.ptr - digits.data()));
}

// A finding's text after the file's name, composed in place and appended
// to the output at once: a finding is a field's name and at most the
// field's 25 bytes in hexadecimal.
class FindingText {
 public:
  void Add(std::string_view text) { Length += text.copy(Room(text.size()), text.size()); }

  void AddNumber(std::int64_t number) {
    char* begin = Room(MaxNumberLength);
    Length +=
        static_cast<std::size_t>(std::to_chars(begin, begin + MaxNumberLength, number).ptr - begin);
  }

  // Room for size more bytes, which the caller writes and then gives to Grow.
  char* Room(std::size_t size) {
    if (size > Bytes.size() - Length)
      throw std::length_error("finding too long");
    return Bytes.data() + Length;
  }
  void Grow(std::size_t size) { Length += size; }

  std::string_view View() const { return {Bytes.data(), Length}; }

 private:
  static constexpr std::size_t MaxNumberLength = 20;
  std::array<char, 320> Bytes;
  std::size_t Length = 0;
};

// The bytes the report shows as the placeholder: their table, built once.
const std::array<bool, 256>& HiddenByteTable() {
  static const std::array<bool, 256> table = [] {
    std::array<bool, 256> hidden{};
    for (unsigned byte = 0; byte < 256; ++byte)
      hidden[byte] = DisplayCharacter(static_cast<unsigned char>(byte)) == ControlPlaceholder;
    return hidden;
  }();
  return table;
}

// Texts of the file hold any byte: the bytes are looked at without a branch
// on each, which random bytes would make a guess that often misses.
bool HasHiddenBytes(std::string_view text) {
  const std::array<bool, 256>& hidden = HiddenByteTable();
  bool any = false;
  for (const char c : text)
    any |= hidden[static_cast<unsigned char>(c)];
  return any;
}

// The bytes the report shows as the placeholder, in hexadecimal: " 0x00 0x09".
void AddHiddenBytes(FindingText& finding, std::string_view text) {
  const std::array<bool, 256>& hidden = HiddenByteTable();
  constexpr std::string_view HexDigits = "0123456789ABCDEF";
  constexpr std::size_t Length = 5;  // " 0x00"
  char* const begin = finding.Room(Length * text.size());
  char* to = begin;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const char hex[Length] = {' ', '0', 'x', HexDigits[byte >> 4], HexDigits[byte & 0xF]};
    std::memcpy(to, hex, Length);
    to += hidden[byte] ? Length : 0;
  }
  finding.Grow(static_cast<std::size_t>(to - begin));
}

// "<Section>[ <slot>] / <Label>: ", what a finding about a field begins with.
void AppendFieldName(std::string& out, const ReportField& field) {
  out.append(SectionName(field.Section));
  if (field.Slot) {
    out.push_back(' ');
    AppendNumber(out, *field.Slot);
  }
  out.append(" / ").append(field.Label()).append(": ");
}

// The name of each field of the report with materials, in the report's
// order, written once: the fields at a place are the same in every report.
struct FieldName {
  ReportField Field;
  std::string Text;
};

const std::vector<FieldName>& FieldNames() {
  static const std::vector<FieldName> names = [] {
    std::vector<FieldName> result;
    for (const ReportField& field : ReportFields(CalibrationRecord(), true)) {
      std::string text;
      AppendFieldName(text, field);
      result.push_back({field, std::move(text)});
    }
    return result;
  }();
  return names;
}

// A text of a material entry that one of the material sections told
// already, and the label it was told under.
struct ToldText {
  bool Known = false;
  std::string_view PrintedLabel;
  ValueText Text;
};

// Writes a finding line for each field that needs one. Most fields can
// hold none: the fields are taken bare through the field model's visit, the
// test for a finding inlined, and only a finding is written out of line.
class FieldChecker {
 public:
  FieldChecker(std::string& out, std::string_view name)
      : Out(out), Name(name), Names(FieldNames()) {}

  // Only the texts of tables and of the file can hold a finding.
  void AddNumber(ValueKind /*kind*/, std::int32_t /*number*/) { ++Index; }

  [[gnu::always_inline]] void AddTableEntry(ValueKind kind, std::uint8_t stored,
                                            const std::string_view* entry) {
    const std::size_t index = Index++;
    if (!entry)
      AddNoEntryFinding(kind, stored, index);
  }

  [[gnu::always_inline]] void AddFileText(std::string_view text, std::optional<int> slot) {
    const std::size_t index = Index++;
    if (HasHiddenBytes(text))
      AddHiddenBytesFinding(text, slot, index);
  }

  bool Found = false;

 private:
  [[gnu::noinline]] void AddNoEntryFinding(ValueKind kind, std::uint8_t stored, std::size_t index) {
    FindingText finding = BeginFinding(kind, index);
    finding.Add("stored value ");
    finding.AddNumber(stored);
    finding.Add(" has no entry, shown as ");
    finding.Add(field_model::UnknownEntryPrefix);
    finding.AddNumber(stored);
    finding.Add(field_model::UnknownEntrySuffix);
    Write(finding);
  }

  [[gnu::noinline]] void AddHiddenBytesFinding(std::string_view text, std::optional<int> slot,
                                               std::size_t index) {
    FindingText finding = BeginFinding(ValueKind::FreeText, index);
    if (!FirstTold(text, slot, Names[index].Field.PrintedLabel))
      return;
    finding.Add("bytes the report shows as \xE2\x96\xA1:");
    AddHiddenBytes(finding, text);
    Write(finding);
  }

  // "<Section>[ <slot>] / <Label>: " for the field at index in the report's
  // order, which is the same in every report.
  FindingText BeginFinding(ValueKind kind, std::size_t index) const {
    if (index >= Names.size() || Names[index].Field.Value.Kind != kind)
      throw std::logic_error("a field that the check does not know");
    FindingText finding;
    finding.Add(Names[index].Text);
    return finding;
  }

  // "<name>: <finding>\n"
  void Write(const FindingText& finding) {
    Found = true;
    Out.append(Name).append(": ").append(finding.View()).push_back('\n');
  }

  // The material sections show the same entries each in its own way: a text
  // of an entry that one of them told already is told once. A text of the
  // main report is shown once.
  bool FirstTold(std::string_view text, std::optional<int> slot, std::string_view label) {
    if (!slot)
      return true;
    if (*slot < 1 || static_cast<std::size_t>(*slot) > Told.size())
      throw std::logic_error("a material entry out of range");
    ToldText& told = Told[static_cast<std::size_t>(*slot - 1)];
    if (told.Known && told.PrintedLabel == label && told.Text.View() == text)
      return false;
    told.Known = true;
    told.PrintedLabel = label;
    told.Text = ValueText();
    told.Text.Append(text);
    return true;
  }

  std::string& Out;
  std::string_view Name;
  const std::vector<FieldName>& Names;
  std::size_t Index = 0;  // of the next field in the report's order
  std::array<ToldText, CalibrationRecord::MaterialCount> Told{};
};

}  // namespace

bool AppendCheckFindings(std::string& out, std::string_view name, const CalibrationFile& file) {
  std::string sizeFinding;
  const bool wrongSize = AppendSizeFinding(sizeFinding, file.Size);
  if (wrongSize)
    out.append(name).append(": ").append(sizeFinding).append("\n");
  FieldChecker checker(out, name);
  field_model::VisitFields(file.Record, true, checker);
  return wrongSize || checker.Found;
}
