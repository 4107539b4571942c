#pragma once

#include <QPlainTextEdit>

// The report view. What it copies is exactly the characters it shows, lines
// joined with "\n", as the command-line report writes them: the plain-text
// view's own copy would give no-break spaces as plain spaces.
class ReportMemo : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit ReportMemo(QWidget* parent = nullptr) : QPlainTextEdit(parent) {}

 protected:
  QMimeData* createMimeDataFromSelection() const override;
};
