#include "cli/json_output.h"

#include <vector>

#include "cli/iso_time_text.h"
#include "cli/json_string.h"

namespace {

// File names are UTF-8 on every platform (from the wide command line on
// Windows); a byte that is not becomes U+FFFD.
void AppendFileName(std::string& out, const std::string& path) {
  AppendJsonUtf8Text(out, path);
}

// The members that name a field, after the element's "{".
void AppendFieldName(std::string& out, const ReportField& field) {
  out.append("\"section\":");
  AppendJsonReportText(out, SectionName(field.Section));
  if (field.Slot) {
    out.append(",\"slot\":");
    AppendJsonInteger(out, *field.Slot);
  }
  out.append(",\"label\":");
  AppendJsonReportText(out, field.Label());
}

// The members that name each field of the report with materials, in the
// report's order, written once: the fields at a place are the same in every
// report, and those without materials are the first of them.
struct FieldNameMembers {
  ReportField Field;
  std::string Members;
};

const std::vector<FieldNameMembers>& FieldNames() {
  static const std::vector<FieldNameMembers> names = [] {
    std::vector<FieldNameMembers> result;
    for (const ReportField& field : ReportFields(CalibrationRecord(), true)) {
      std::string members;
      AppendFieldName(members, field);
      result.push_back({field, std::move(members)});
    }
    return result;
  }();
  return names;
}

// The members that name the field at index in the report's order.
void AppendFieldName(std::string& out, const ReportField& field, std::size_t index) {
  const std::vector<FieldNameMembers>& names = FieldNames();
  if (index < names.size() && IsSameField(names[index].Field, field))
    out.append(names[index].Members);
  else
    AppendFieldName(out, field);
}

// The program's own value texts (numbers, the tables' texts, "Unknown (N)")
// are printable ASCII without quotes or backslashes: their JSON string is
// the text in quotes.
constexpr bool NeedNoEscape(std::span<const std::string_view> texts) {
  for (const std::string_view text : texts) {
    for (const char c : text) {
      if (c < 0x20 || c > 0x7E || c == '"' || c == '\\')
        return false;
    }
  }
  return true;
}
static_assert(NeedNoEscape(NoYesNames) && NeedNoEscape(BlastModeNames) &&
              NeedNoEscape(RateUnitNames));

void AppendValueText(std::string& out, const ReportField& field) {
  if (field.IsFromFileText()) {
    AppendJsonReportText(out, field.Text.View());
    return;
  }
  out.push_back('"');
  out.append(field.Text.View()).push_back('"');
}

// The value as data: a number, a yes or no, or a text. A table byte without
// an entry is given as the number stored.
void AppendValue(std::string& out, const ReportField& field) {
  const FieldValue& value = field.Value;
  switch (value.Kind) {
    case ValueKind::Integer:
      AppendJsonInteger(out, value.Number);
      return;
    case ValueKind::Decimal:
      AppendJsonDecimal(out, value.Number, value.Decimals);
      return;
    case ValueKind::YesNo:
      if (value.HasEntry)
        out.append(value.Number != 0 ? "true" : "false");
      else
        AppendJsonInteger(out, value.Number);
      return;
    case ValueKind::TableText:
      if (value.HasEntry)
        AppendValueText(out, field);
      else
        AppendJsonInteger(out, value.Number);
      return;
    case ValueKind::FreeText:
      AppendValueText(out, field);
      return;
  }
  out.append("null");
}

// The value of an object's last member, a list with an element per line,
// and the end of the object:
//   {"a":1,"name":[
//     {...},
//     {...}
//   ]}
// Next goes before each element, End after the last.
class ListedMember {
 public:
  explicit ListedMember(std::string& out) : Out(out) { Out.push_back('['); }
  void Next() {
    Out.append(Empty ? "\n    " : ",\n    ");
    Empty = false;
  }
  void End() { Out.append(Empty ? "]}" : "\n  ]}"); }

 private:
  std::string& Out;
  bool Empty = true;
};

// Writes each field of a report as an element of its list.
class ReportFieldWriter : public FieldSink {
 public:
  explicit ReportFieldWriter(std::string& out) : Out(out), List(out) {}

  void Add(const ReportField& field) override {
    List.Next();
    Out.push_back('{');
    AppendFieldName(Out, field, Index++);
    Out.append(",\"value\":");
    AppendValue(Out, field);
    Out.append(",\"text\":");
    AppendValueText(Out, field);
    Out.push_back('}');
  }
  void End() { List.End(); }

 private:
  std::string& Out;
  ListedMember List;
  std::size_t Index = 0;  // of the field in the report's order
};

}  // namespace

std::string_view JsonArrayBefore(bool firstElement) {
  return firstElement ? "[\n  " : ",\n  ";
}

std::string_view JsonArrayEnd(bool empty) {
  return empty ? "[]\n" : "\n]\n";
}

void AppendReportJson(std::string& out, const std::string& path, const CalibrationFile& file,
                      bool withMaterials) {
  out.append("{\"file\":");
  AppendFileName(out, path);
  out.append(",\"modified\":\"").append(IsoTimeText(file.Modified)).append("\",\"size\":");
  AppendJsonUnsigned(out, file.Size);
  out.append(",\"fields\":");
  ReportFieldWriter writer(out);
  VisitReportFields(file.Record, withMaterials, writer);
  writer.End();
}

void AppendDifferencesJson(std::string& out, const std::string& referencePath,
                           const std::string& path, std::span<const FieldDifference> differences) {
  out.append("{\"reference\":");
  AppendFileName(out, referencePath);
  out.append(",\"file\":");
  AppendFileName(out, path);
  out.append(",\"fields\":");
  ListedMember list(out);
  for (const FieldDifference& difference : differences) {
    list.Next();
    out.push_back('{');
    AppendFieldName(out, *difference.From, difference.Index);
    out.append(",\"from\":");
    AppendValueText(out, *difference.From);
    out.append(",\"to\":");
    AppendValueText(out, *difference.To);
    out.push_back('}');
  }
  list.End();
}
