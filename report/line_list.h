#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A value line: the label padded on the right with spaces to 40 characters,
// followed by the value padded on the left to 30; neither is ever cut.
inline constexpr std::size_t LabelWidth = 40;
inline constexpr std::size_t ValueWidth = 30;

// The spaces between label and value in their value line.
constexpr std::size_t ValueLineSpaces(std::string_view label, std::string_view value) {
  const std::size_t labelSpaces = label.size() < LabelWidth ? LabelWidth - label.size() : 0;
  const std::size_t valueSpaces = value.size() < ValueWidth ? ValueWidth - value.size() : 0;
  return labelSpaces + valueSpaces;
}

// Which texts of a value line come from the file or its name, and may hold
// any byte; the program's own texts are printable ASCII.
enum class FileText { None, Value, LabelAndValue };

// A list of text lines that a report is appended to. Between BeginUpdate and
// EndUpdate a view need not redraw; EndUpdate shows all lines added meanwhile.
class LineList {
 public:
  virtual ~LineList() = default;
  virtual void BeginUpdate() = 0;
  // The line's bytes are copied; the view need not outlive the call.
  virtual void Append(std::string_view line) = 0;
  // A line of the program's own, a separator or a heading; a list may take
  // it as it is. By default it is appended as any line.
  virtual void AppendProgramLine(std::string_view line) { Append(line); }
  // A value line of label and value. By default it is composed and appended;
  // a list may write it more directly, and take program texts as they are.
  virtual void AppendValueLine(std::string_view label, std::string_view value, FileText fileText);
  virtual void EndUpdate() = 0;
};

// Brackets a scope in BeginUpdate and EndUpdate, so that the update always ends.
class LineListUpdate {
 public:
  explicit LineListUpdate(LineList& lines) : Lines(lines) { Lines.BeginUpdate(); }
  ~LineListUpdate() { Lines.EndUpdate(); }
  LineListUpdate(const LineListUpdate&) = delete;
  LineListUpdate& operator=(const LineListUpdate&) = delete;

 private:
  LineList& Lines;
};

// Lines kept in memory, for the command-line report and for tests.
class VectorLineList : public LineList {
 public:
  void BeginUpdate() override {}
  void Append(std::string_view line) override { Lines.emplace_back(line); }
  void AppendValueLine(std::string_view label, std::string_view value, FileText) override;
  void EndUpdate() override {}

  std::vector<std::string> Lines;
};

// Lines written one after another into one text, each followed by "\n": as
// composed, or as shown to a person, in UTF-8. No line is kept on its own.
class JoinedLineList : public LineList {
 public:
  enum class Encoding { Raw, Utf8 };
  JoinedLineList(std::string& text, Encoding encoding) : Text(text), Coding(encoding) {}

  void BeginUpdate() override {}
  void Append(std::string_view line) override;
  void AppendProgramLine(std::string_view line) override;
  void AppendValueLine(std::string_view label, std::string_view value, FileText fileText) override;
  void EndUpdate() override {}

 private:
  // The text as composed, or as shown when it is to be shown in UTF-8.
  void AppendText(std::string_view text, bool shown);

  std::string& Text;
  Encoding Coding;
};
