#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "report/calibration_record.h"
#include "report/text_format.h"

// The calibration as a list of named fields: one per value line of the
// report after line 1 (which names the file), in the report's order. The
// text report is one rendering of this list (report_composition.h).

inline constexpr std::array<std::string_view, 2> NoYesNames = {"No", "Yes"};
inline constexpr std::array<std::string_view, 3> BlastModeNames = {"Timed", "Toggle", "Momentary"};
inline constexpr std::array<std::string_view, 2> RateUnitNames = {"Mile", "Lane-Mile"};

// How one material entry is rendered.
enum class MaterialMode { Granular = 0, Prewet = 1, AntiIce = 2 };

// The part of the report a value line stands in: the heading it stands
// under, or for the truck name and the speedometer line a part of their own.
enum class ReportSection : std::uint8_t {
  Truck,
  System,
  Auger,
  Spinner,
  Prewet,
  AntiIce,
  Speedo,
  GranularMaterial,
  PrewetMaterial,
  AntiIceMaterial,
};

// "Truck", "System", "Auger", "Spinner", "Prewet", "Anti-Ice", "Speedo",
// "Granular", "Prewet material", "Anti-Ice material".
std::string_view SectionName(ReportSection section);

// The heading line the report puts over the section ("System Settings:",
// "Granular:"); empty for the truck name and the speedometer line.
std::string_view SectionHeading(ReportSection section);

enum class ValueKind : std::uint8_t {
  Integer,    // Number
  Decimal,    // Number / 10^Decimals: a count of tenths, for example
  YesNo,      // Number is the stored byte: 0 No, 1 Yes, others without an entry
  TableText,  // Number is the stored byte, an index into a table of texts
  FreeText,   // a text field of the file: the value text is its trimmed bytes
};

// A field's value as a typed value.
struct FieldValue {
  ValueKind Kind = ValueKind::Integer;
  std::uint8_t Decimals = 0;  // Decimal: digits after the point
  bool HasEntry = true;       // YesNo, TableText: the stored byte has an entry in its table
  std::int64_t Number = 0;
};

// A value text, kept in place: no value text of the report is longer than
// the longest text field of the file, the truck name's 25 bytes.
class ValueText {
 public:
  static constexpr std::size_t Capacity = 25;

  std::string_view View() const { return {Bytes.data(), Length}; }

  // These throw std::length_error past Capacity, which no field comes near.
  void Append(std::string_view text) {
    text.copy(Room(text.size()), text.size());
    Length = static_cast<std::uint8_t>(Length + text.size());
  }
  // As IntegerText.
  void AppendInteger(std::int32_t n) {
    char* begin = Room(MaxNumberTextLength);
    Length = static_cast<std::uint8_t>(Length + (WriteIntegerText(begin, n) - begin));
  }
  // As TenthsText.
  void AppendTenths(std::int32_t tenths) {
    char* begin = Room(MaxNumberTextLength);
    Length = static_cast<std::uint8_t>(Length + (WriteTenthsText(begin, tenths) - begin));
  }

 private:
  char* Room(std::size_t size) {
    if (size > Capacity - Length)
      throw std::length_error("value text too long");
    return Bytes.data() + Length;
  }

  std::array<char, Capacity> Bytes{};
  std::uint8_t Length = 0;
};

struct ReportField {
  ReportSection Section = ReportSection::Truck;
  std::optional<int> Slot;        // the material entry, 1 to 10, in the material sections only
  std::string_view PrintedLabel;  // as the line prints it, before padding: "Truck Name:"
  FieldValue Value;
  ValueText Text;  // the value text as the line prints it, before padding

  // The label without its final colon: "Truck Name",
  // "Speedo Setting:  Pulses Per Mile".
  std::string_view Label() const;
  // The value comes from a text field of the file and may hold any byte;
  // every other value text is printable ASCII of the program's own.
  bool IsFromFileText() const { return Value.Kind == ValueKind::FreeText; }
};

// Whether a and b name the same field of the report, whatever their values:
// the same section, material entry and label.
inline bool IsSameField(const ReportField& a, const ReportField& b) {
  // The labels are the field model's own texts, the same at the same place.
  const bool sameLabel = a.PrintedLabel.data() == b.PrintedLabel.data()
                             ? a.PrintedLabel.size() == b.PrintedLabel.size()
                             : a.PrintedLabel == b.PrintedLabel;
  return sameLabel && a.Section == b.Section && a.Slot == b.Slot;
}

// Takes a report's fields one at a time, for a rendering that needs no list
// of them. A field given to Add lasts for the call only: a sink that keeps
// anything of it makes a copy.
class FieldSink {
 public:
  virtual ~FieldSink() = default;
  virtual void Add(const ReportField& field) = 0;
  // A sink that reads no number's text (of the Integer and Decimal fields)
  // gets those fields with their text empty: the numbers are not written
  // out for it at all.
  virtual bool ReadsNumberTexts() const { return true; }
};

// The fields of the report's value lines after line 1, in the report's
// order: the 88 of the main report and, with materials, the 190 of the three
// material sections after them.
std::vector<ReportField> ReportFields(const CalibrationRecord& record, bool withMaterials);

// The same fields, each given to sink in turn; nothing is kept.
void VisitReportFields(const CalibrationRecord& record, bool withMaterials, FieldSink& sink);
