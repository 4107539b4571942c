#include "app/report_memo.h"

#include <QMimeData>
#include <QTextCursor>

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
