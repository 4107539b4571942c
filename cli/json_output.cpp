#include "cli/json_output.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <vector>

#include "cli/iso_time_text.h"
#include "report/display_text.h"

namespace {

using Json = nlohmann::ordered_json;

// File names are UTF-8 on every platform (from the wide command line on
// Windows); a byte that is not becomes U+FFFD when written.
std::string FileNameText(const std::string& path) {
  return path;
}

std::string Dumped(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// head with a last member name holding the elements, one per line:
//   {"a":1,"name":[
//     {...},
//     {...}
//   ]}
std::string WithListedMember(Json head, const char* name, const std::vector<Json>& elements) {
  head[name] = Json::array();
  std::string text = Dumped(head);
  if (elements.empty())
    return text;
  text.resize(text.size() - 2);  // "]}"
  const char* before = "\n    ";
  for (const Json& element : elements) {
    text.append(before).append(Dumped(element));
    before = ",\n    ";
  }
  return text.append("\n  ]}");
}

// The members that name a field.
Json FieldName(const ReportField& field) {
  Json name = {{"section", SectionName(field.Section)}};
  if (field.Slot)
    name["slot"] = *field.Slot;
  name["label"] = field.Label();
  return name;
}

std::string TextOf(const ReportField& field) {
  return Windows1252ToUtf8(field.Text.View());
}

// The value as data: a number, a yes or no, or a text. A table byte without
// an entry is given as the number stored.
Json ValueOf(const ReportField& field) {
  const FieldValue& value = field.Value;
  switch (value.Kind) {
    case ValueKind::Integer:
      return value.Number;
    case ValueKind::Decimal:
      return static_cast<double>(value.Number) / std::pow(10.0, value.Decimals);
    case ValueKind::YesNo:
      return value.HasEntry ? Json(value.Number != 0) : Json(value.Number);
    case ValueKind::TableText:
      return value.HasEntry ? Json(TextOf(field)) : Json(value.Number);
    case ValueKind::FreeText:
      return TextOf(field);
  }
  return nullptr;
}

}  // namespace

std::string_view JsonArrayBefore(bool firstElement) {
  return firstElement ? "[\n  " : ",\n  ";
}

std::string_view JsonArrayEnd(bool empty) {
  return empty ? "[]\n" : "\n]\n";
}

std::string ReportJson(const std::string& path, const CalibrationFile& file,
                       std::span<const ReportField> fields) {
  std::vector<Json> elements;
  elements.reserve(fields.size());
  for (const ReportField& field : fields) {
    Json element = FieldName(field);
    element["value"] = ValueOf(field);
    element["text"] = TextOf(field);
    elements.push_back(std::move(element));
  }
  return WithListedMember(
      {{"file", FileNameText(path)}, {"modified", IsoTimeText(file.Modified)}, {"size", file.Size}},
      "fields", elements);
}

std::string DifferencesJson(const std::string& referencePath, const std::string& path,
                            std::span<const FieldDifference> differences) {
  std::vector<Json> elements;
  elements.reserve(differences.size());
  for (const FieldDifference& difference : differences) {
    Json element = FieldName(*difference.From);
    element["from"] = TextOf(*difference.From);
    element["to"] = TextOf(*difference.To);
    elements.push_back(std::move(element));
  }
  return WithListedMember(
      {{"reference", FileNameText(referencePath)}, {"file", FileNameText(path)}}, "fields",
      elements);
}
