#include "app/memo_line_list.h"

#include <QPlainTextEdit>
#include <QTextBlock>

#include "qtsupport/u32_text.h"
#include "report/display_text.h"

QString DisplayLine(std::string_view line) {
  return ToQString(DisplayText(line));
}

void MemoLineList::BeginUpdate() {
  ++UpdateDepth;
}

void MemoLineList::Append(std::string_view line) {
  Pending.append(DisplayLine(line));
  if (UpdateDepth == 0)
    EndUpdate();
}

void MemoLineList::EndUpdate() {
  if (UpdateDepth > 0)
    --UpdateDepth;
  if (UpdateDepth > 0 || Pending.isEmpty())
    return;
  const QStringList shown = MemoLines(Memo);
  // One setPlainText draws the view once, where appending line by line would
  // lay it out again for every line.
  Memo.setPlainText((shown + Pending).join(QLatin1Char('\n')));
  Pending.clear();
}

QStringList MemoLines(const QPlainTextEdit& memo) {
  QStringList lines;
  const QTextDocument* document = memo.document();
  if (document->isEmpty())
    return lines;
  // Block by block: toPlainText() would turn no-break spaces into spaces.
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
    lines.append(block.text());
  return lines;
}
