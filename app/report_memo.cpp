#include "app/report_memo.h"

#include <QMimeData>
#include <QTextCursor>

QMimeData* ReportMemo::createMimeDataFromSelection() const {
  // The selection's own characters, where lines meet a paragraph separator.
  QString text = textCursor().selectedText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  auto* mime = new QMimeData;
  mime->setText(text);
  return mime;
}
