/*
 * Turns a calibration record into the report's fields and names their sections. VisitReportFields
 * hands each field to the caller's sink, and ReportFields runs that same visit with a sink that
 * copies into a vector, so both give the fields in the same order.
 */
#include "report/report_fields.h"

#include "report/field_model.h"

namespace {

struct SectionText {
  std::string_view Name;
  std::string_view Heading;
};

// In the order of ReportSection.
constexpr std::array<SectionText, 10> Sections = {{
    {"Truck", ""},
    {"System", "System Settings:"},
    {"Auger", "Auger Settings:"},
    {"Spinner", "Spinner Settings:"},
    {"Prewet", "Prewet Settings:"},
    {"Anti-Ice", "Anti-Ice Settings:"},
    {"Speedo", ""},
    {"Granular", "Granular:"},
    {"Prewet material", "Prewet:"},
    {"Anti-Ice material", "Anti-Ice:"},
}};

// Collects the fields in a list.
class FieldList : public FieldSink {
 public:
  explicit FieldList(std::vector<ReportField>& fields) : Fields(fields) {}
  void Add(const ReportField& field) override { Fields.push_back(field); }

 private:
  std::vector<ReportField>& Fields;
};

}  // namespace

std::string_view SectionName(ReportSection section) {
  // AntiIce has the value 5 and so picks the sixth row; at throws std::out_of_range past the
  // table.
  return Sections.at(static_cast<std::size_t>(section)).Name;
}

std::string_view SectionHeading(ReportSection section) {
  return Sections.at(static_cast<std::size_t>(section)).Heading;
}

std::string_view ReportField::Label() const {
  std::string_view label = PrintedLabel;
  if (label.ends_with(':'))
    label.remove_suffix(1);
  return label;
}

void VisitReportFields(const CalibrationRecord& record, bool withMaterials, FieldSink& sink) {
  field_model::VisitFields(record, withMaterials, sink);
}

std::vector<ReportField> ReportFields(const CalibrationRecord& record, bool withMaterials) {
  std::vector<ReportField> fields;
  // 88 fields plus 190 for the materials make 278; the reserve only spares reallocations, so
  // another count would still work.
  fields.reserve(withMaterials ? 278 : 88);
  FieldList list(fields);
  VisitReportFields(record, withMaterials, list);
  return fields;
}
