#pragma once

#include <QStringList>

#include "report/line_list.h"

class QPlainTextEdit;

// The report view as the line list a report is appended to. Lines are
// gathered during the update and shown at its end, all at once.
class MemoLineList : public LineList {
 public:
  explicit MemoLineList(QPlainTextEdit& memo) : Memo(memo) {}

  void BeginUpdate() override;
  void Append(std::string_view line) override;
  void EndUpdate() override;

 private:
  QPlainTextEdit& Memo;
  QStringList Pending;
  int UpdateDepth = 0;
};

// The report view's lines as shown; none for an empty view.
QStringList MemoLines(const QPlainTextEdit& memo);

// One report line as the view shows it: every byte one character, control
// bytes as the placeholder.
QString DisplayLine(std::string_view line);
