#pragma once

#include <string>
#include <string_view>
#include <vector>

// A list of text lines that a report is appended to. Between BeginUpdate and
// EndUpdate a view need not redraw; EndUpdate shows all lines added meanwhile.
class LineList {
 public:
  virtual ~LineList() = default;
  virtual void BeginUpdate() = 0;
  // The line's bytes are copied; the view need not outlive the call.
  virtual void Append(std::string_view line) = 0;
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
  void EndUpdate() override {}

 private:
  std::string& Text;
  Encoding Coding;
};
