#include "cli/field_diff.h"

#include <cstring>

#include "report/display_text.h"
#include "report/field_names.h"

namespace {

// The value text as the report shows it, where control bytes that the report
// shows alike are told apart; the program's own are printable ASCII.
void AppendShownText(std::string& out, const ReportField& field) {
  if (field.IsFromFileText())
    AppendDistinctDisplayTextUtf8(out, field.Text.View());
  else
    out.append(field.Text.View());
}

// Copies a text of at most a line's length with a few fixed-size moves, which
// may overlap: for such short texts much quicker than the string instruction
// the compiler makes of a memcpy of unknown size.
char* PutShort(char* to, std::string_view text) {
  const char* from = text.data();
  const std::size_t size = text.size();
  if (size >= 16) {
    for (std::size_t i = 0; i + 16 < size; i += 16)
      std::memcpy(to + i, from + i, 16);
    std::memcpy(to + size - 16, from + size - 16, 16);
  } else if (size >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + size - 8, from + size - 8, 8);
  } else if (size >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + size - 4, from + size - 4, 4);
  } else {
    for (std::size_t i = 0; i < size; ++i)
      to[i] = from[i];
  }
  return to + size;
}

}  // namespace

std::vector<std::string> DifferenceLineStarts(std::span<const ReportField> reference) {
  std::vector<std::string> starts;
  starts.reserve(reference.size());
  for (const ReportField& field : reference) {
    std::string& start = starts.emplace_back(SectionAndSlot(field));
    start.append(" / ").append(field.Label()).append(": ");
    AppendShownText(start, field);
    start.append(" -> ");
  }
  return starts;
}

void AppendDifferenceLines(std::string& out, std::string_view prefix,
                           const std::vector<std::string>& lineStarts,
                           std::span<const FieldDifference> differences) {
  // A file unlike the reference has a line for nearly every field: they are
  // written into room made for all of them at once.
  constexpr std::size_t MaxShownBytes = 4;  // of one report byte: "\x01"
  std::size_t room = 0;
  for (const FieldDifference& difference : differences) {
    const std::size_t textSize = difference.To->Text.View().size();
    room += prefix.size() + lineStarts[difference.Index].size() +
            (difference.To->IsFromFileText() ? MaxShownBytes * textSize : textSize) + 1;
  }
  const std::size_t start = out.size();
  out.resize(start + room);
  char* to = out.data() + start;
  std::string shown;
  for (const FieldDifference& difference : differences) {
    to = PutShort(to, prefix);
    to = PutShort(to, lineStarts[difference.Index]);
    if (difference.To->IsFromFileText()) {
      shown.clear();
      AppendDistinctDisplayTextUtf8(shown, difference.To->Text.View());
      to = PutShort(to, shown);
    } else {
      to = PutShort(to, difference.To->Text.View());
    }
    *to++ = '\n';
  }
  out.resize(static_cast<std::size_t>(to - out.data()));
}
