#pragma once

#include <string>
#include <utility>
#include <vector>

// A list of text lines that a report is appended to. Between BeginUpdate and
// EndUpdate a view need not redraw; EndUpdate shows all lines added meanwhile.
class LineList {
 public:
  virtual ~LineList() = default;
  virtual void BeginUpdate() = 0;
  virtual void Append(std::string line) = 0;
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
  void Append(std::string line) override { Lines.push_back(std::move(line)); }
  void EndUpdate() override {}

  std::vector<std::string> Lines;
};
