#include "app/report_memo.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextCursor>

#include <memory>

QMenu* ReportMemo::CreateContextMenu() {
  QMenu* menu = createStandardContextMenu();
  if (!actions().isEmpty()) {
    menu->addSeparator();
    menu->addActions(actions());
  }
  return menu;
}

void ReportMemo::contextMenuEvent(QContextMenuEvent* event) {
  const std::unique_ptr<QMenu> menu(CreateContextMenu());
  menu->exec(event->globalPos());
}

QMimeData* ReportMemo::createMimeDataFromSelection() const {
  // The selection's own characters; the document parts its lines with
  // paragraph separators, the clipboard with line feeds. Plain text only: a
  // rich-text form would bring its own rendering of the spaces.
  QString text = textCursor().selectedText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  auto* mime = new QMimeData;
  mime->setText(text);
  return mime;
}
