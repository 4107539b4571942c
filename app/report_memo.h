#pragma once

#include <QPlainTextEdit>

class QMenu;

// The report view. What it copies is exactly the characters it shows, lines
// joined with "\n", as the command-line report writes them: the plain-text
// view's own copy would give no-break spaces as plain spaces.
class ReportMemo : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit ReportMemo(QWidget* parent = nullptr) : QPlainTextEdit(parent) {}

  // The context menu: the view's own entries (Copy, Select All), then the
  // actions added to the view. The caller owns it.
  QMenu* CreateContextMenu();

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  QMimeData* createMimeDataFromSelection() const override;
};
