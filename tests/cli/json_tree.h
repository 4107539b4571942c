#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "report/display_text.h"
#include "report/report_fields.h"

// The command's JSON built as a tree of nlohmann-json and dumped, the way the
// command once made it: the command writes it as it goes, and is held to
// these bytes.
class JsonTree {
 public:
  // fileName: as the command writes it, in UTF-8 (or not, to be replaced).
  static std::string Report(const std::string& fileName, const std::string& modified,
                            std::uint64_t size, std::span<const ReportField> fields) {
    std::vector<Json> elements;
    for (const ReportField& field : fields) {
      Json element = FieldName(field);
      element["value"] = ValueOf(field);
      element["text"] = TextOf(field);
      elements.push_back(std::move(element));
    }
    return WithListedMember({{"file", fileName}, {"modified", modified}, {"size", size}}, "fields",
                            elements);
  }

  // The fields whose value texts differ.
  static std::string Differences(const std::string& referenceName, const std::string& fileName,
                                 std::span<const ReportField> reference,
                                 std::span<const ReportField> other) {
    std::vector<Json> elements;
    for (std::size_t i = 0; i < reference.size(); ++i) {
      if (reference[i].Text.View() == other[i].Text.View())
        continue;
      Json element = FieldName(reference[i]);
      element["from"] = TextOf(reference[i]);
      element["to"] = TextOf(other[i]);
      elements.push_back(std::move(element));
    }
    return WithListedMember({{"reference", referenceName}, {"file", fileName}}, "fields", elements);
  }

 private:
  using Json = nlohmann::ordered_json;

  static std::string Dumped(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
  }

  // head with a last member name holding the elements, one per line.
  static std::string WithListedMember(Json head, const char* name,
                                      const std::vector<Json>& elements) {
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

  static Json FieldName(const ReportField& field) {
    Json name = {{"section", SectionName(field.Section)}};
    if (field.Slot)
      name["slot"] = *field.Slot;
    name["label"] = field.Label();
    return name;
  }

  static std::string TextOf(const ReportField& field) {
    return Windows1252ToUtf8(field.Text.View());
  }

  static Json ValueOf(const ReportField& field) {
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
};
