#include "report/report_text.h"

#include <array>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "report/display_text.h"
#include "report/field_model.h"
#include "report/report_composition.h"
#include "report/report_fields.h"
#include "report/text_format.h"

namespace {

// Where a field's value goes in the report's blank text.
struct FieldPlace {
  ValueKind Kind = ValueKind::Integer;
  // Where the value ends: before a number's fixed suffix (" %"), else at the
  // end of the value column.
  std::size_t ValueEnd = 0;
  // A text of the file may change length when shown, which moves the rest
  // of the report: the blank text after it is copied once it is written,
  // up to the next such field's ValueEnd.
  std::size_t CopyEnd = 0;
};

// The report after line 1 with every value left blank, and where each
// value goes.
struct ReportLayout {
  std::string Blank;
  std::vector<FieldPlace> Places;
  std::size_t FirstCopyEnd = 0;
};

// Keeps the lines the report's field lines are written as, one text, and
// where each value line begins.
class LayoutRecorder : public LineList {
 public:
  void BeginUpdate() override {}
  void Append(std::string_view line) override { Text.append(line).push_back('\n'); }
  void AppendValueLine(std::string_view label, std::string_view value, FileText fileText) override {
    if (label.size() > LabelWidth || value.size() > ValueWidth)
      throw std::logic_error("a value line wider than its columns");
    ValueLineStarts.push_back(Text.size());
    LineList::AppendValueLine(label, value, fileText);
  }
  void EndUpdate() override {}

  std::string Text;
  std::vector<std::size_t> ValueLineStarts;
};

// What a number field's text has after the number itself.
std::string_view NumberSuffix(const ReportField& field) {
  if (field.Value.Kind == ValueKind::Decimal && field.Value.Decimals != 1)
    throw std::logic_error("a decimal field that is not in tenths");
  const auto n = static_cast<std::int32_t>(field.Value.Number);
  const std::string number =
      field.Value.Kind == ValueKind::Decimal ? TenthsText(n) : IntegerText(n);
  const std::string_view text = field.Text.View();
  if (!text.starts_with(number))
    throw std::logic_error("a number field whose text is not its number");
  return text.substr(number.size());
}

bool IsNumber(ValueKind kind) {
  return kind == ValueKind::Integer || kind == ValueKind::Decimal;
}

// Laid out from the lines of the empty record: each value blanked, a
// number's suffix kept.
ReportLayout MakeLayout(bool showMaterials) {
  const std::vector<ReportField> fields = ReportFields(CalibrationRecord(), showMaterials);
  LayoutRecorder recorder;
  AddFieldLines(fields, recorder);
  if (recorder.ValueLineStarts.size() != fields.size())
    throw std::logic_error("a field without its value line");

  ReportLayout layout;
  layout.Blank = std::move(recorder.Text);
  layout.Places.reserve(fields.size());
  std::size_t* copyEnd = &layout.FirstCopyEnd;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const ReportField& field = fields[i];
    const std::size_t columnEnd = recorder.ValueLineStarts[i] + LabelWidth + ValueWidth;
    const std::size_t suffix = IsNumber(field.Value.Kind) ? NumberSuffix(field).size() : 0;
    FieldPlace& place = layout.Places.emplace_back();
    place.Kind = field.Value.Kind;
    place.ValueEnd = columnEnd - suffix;
    const std::size_t valueLength = field.Text.View().size() - suffix;
    layout.Blank.replace(place.ValueEnd - valueLength, valueLength, valueLength, ' ');
    // Every value is laid into the spaces of its column, before its end.
    if (layout.Blank.find_first_not_of(' ', columnEnd - ValueWidth) < place.ValueEnd)
      throw std::logic_error("a value column that is not blank");
    if (field.IsFromFileText()) {
      *copyEnd = place.ValueEnd;
      copyEnd = &place.CopyEnd;
    }
  }
  *copyEnd = layout.Blank.size();
  return layout;
}

const ReportLayout& LayoutOf(bool showMaterials) {
  static const ReportLayout withMaterials = MakeLayout(true);
  static const ReportLayout withoutMaterials = MakeLayout(false);
  return showMaterials ? withMaterials : withoutMaterials;
}

// Writes the report from its blank text, laying each value in at its place
// as the record gives the fields, in the same order as they were laid out.
class ReportTextWriter {
 public:
  ReportTextWriter(const ReportLayout& layout, std::string& text, bool utf8)
      : Layout(layout),
        Place(layout.Places.data()),
        PlacesEnd(layout.Places.data() + layout.Places.size()),
        Text(text),
        Utf8(utf8) {
    AppendBlank(0, Layout.FirstCopyEnd);
  }

  // Numbers are laid straight into their place.
  [[gnu::always_inline]] void AddNumber(ValueKind kind, std::int32_t number) {
    char* const valueEnd = Base + NextPlace(kind).ValueEnd;
    if (kind == ValueKind::Decimal)
      LayTenthsText(valueEnd, number);
    else
      LayIntegerText(valueEnd, number);
  }

  void AddTableEntry(ValueKind kind, std::uint8_t stored, const std::string_view* entry) {
    char* const valueEnd = Base + NextPlace(kind).ValueEnd;
    if (entry) {
      if (entry->size() > ValueWidth)
        throw std::logic_error("a table entry wider than its column");
      std::memcpy(valueEnd - entry->size(), entry->data(), entry->size());
      return;
    }
    using field_model::UnknownEntryPrefix;
    using field_model::UnknownEntrySuffix;
    char* const numberEnd = valueEnd - UnknownEntrySuffix.size();
    std::memcpy(numberEnd, UnknownEntrySuffix.data(), UnknownEntrySuffix.size());
    LayIntegerText(numberEnd, stored);
    const std::size_t digits = 1 + std::size_t{stored >= 10} + std::size_t{stored >= 100};
    std::memcpy(numberEnd - digits - UnknownEntryPrefix.size(), UnknownEntryPrefix.data(),
                UnknownEntryPrefix.size());
  }

  // A text of the file, padded by its bytes as composed, whatever it grows
  // to when shown. The blank text has been written up to its end.
  void AddFileText(std::string_view value, std::optional<int> slot) {
    const FieldPlace& place = NextPlace(ValueKind::FreeText);
    if (value.size() > ValueWidth)
      throw std::logic_error("a text of the file wider than its column");
    Text.resize(Text.size() - value.size());
    if (!Utf8) {
      Text.append(value);
    } else if (slot) {
      AppendMaterialText(*slot, value);
    } else {
      std::array<char, ShownRoom> shown{};
      AppendShown(shown.data(), ShownLength(shown.data(), value));
    }
    AppendBlank(place.ValueEnd, place.CopyEnd);
  }

  void Finish() const {
    if (Place != PlacesEnd)
      throw std::logic_error("a report without all the fields of its layout");
  }

 private:
  [[gnu::always_inline]] const FieldPlace& NextPlace(ValueKind kind) {
    if (Place == PlacesEnd || Place->Kind != kind)
      throw std::logic_error("a field that the report's layout does not have");
    return *Place++;
  }

  // The three material sections show the same entries: a text of an entry
  // is converted once a report and then copied.
  void AppendMaterialText(int slot, std::string_view value) {
    if (slot < 1 || static_cast<std::size_t>(slot) > ShownMaterialTexts.size())
      throw std::logic_error("a material entry out of range");
    ShownText& shown = ShownMaterialTexts[static_cast<std::size_t>(slot - 1)];
    if (!shown.Known || shown.Bytes.View() != value) {
      shown.Known = true;
      shown.Bytes = ValueText();
      shown.Bytes.Append(value);
      shown.Length = ShownLength(shown.Shown.data(), value);
    }
    AppendShown(shown.Shown.data(), shown.Length);
  }

  // A text as shown, from room for ShownRoom bytes: copied as a block of
  // that size and cut to its length, as a copy whose length followed the
  // text's would guess its way through lengths that random texts vary.
  void AppendShown(const char* room, std::size_t length) {
    Text.append(room, ShownRoom);
    Text.resize(Text.size() - (ShownRoom - length));
  }

  // Room for a text of the file as shown, in UTF-8.
  static constexpr std::size_t ShownRoom = MaxDisplayUtf8Length * ValueWidth + 1;

  // The text written as shown to room for ShownRoom bytes; its length.
  static std::size_t ShownLength(char* room, std::string_view value) {
    return static_cast<std::size_t>(WriteDisplayTextUtf8(room, value) - room);
  }

  void AppendBlank(std::size_t begin, std::size_t end) {
    Text.append(Layout.Blank, begin, end - begin);
    Base = Text.data() + Text.size() - end;
  }

  // A text of the file and the same as shown.
  struct ShownText {
    bool Known = false;
    ValueText Bytes;
    std::size_t Length = 0;
    std::array<char, ShownRoom> Shown{};
  };

  const ReportLayout& Layout;
  const FieldPlace* Place;
  const FieldPlace* const PlacesEnd;
  std::string& Text;
  // Where the blank text's first byte would be in Text: the texts of the
  // file shown in UTF-8 move the rest of the report.
  char* Base = nullptr;
  const bool Utf8;
  std::array<ShownText, CalibrationRecord::MaterialCount> ShownMaterialTexts;
};

}  // namespace

void AppendReportText(std::string& text, const CalibrationRecord& record,
                      const std::string& fileName, const std::string& dateText, bool showMaterials,
                      JoinedLineList::Encoding encoding) {
  JoinedLineList firstLine(text, encoding);
  AddFileLine(fileName, dateText, firstLine);
  ReportTextWriter writer(LayoutOf(showMaterials), text,
                          encoding == JoinedLineList::Encoding::Utf8);
  field_model::VisitFields(record, showMaterials, writer);
  writer.Finish();
}
