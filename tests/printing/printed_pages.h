#pragma once

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <string>
#include <vector>

// What pdftotext reads from a PDF with these options, as text; a failure to
// run it fails the test.
inline QString PdfToText(const QString& pdfPath, QStringList options) {
  QProcess pdftotext;
  options << pdfPath << QStringLiteral("-");
  pdftotext.start(QStringLiteral("pdftotext"), options);
  EXPECT_TRUE(pdftotext.waitForFinished(-1)) << "pdftotext did not run";
  EXPECT_EQ(pdftotext.exitCode(), 0) << "pdftotext could not read " << pdfPath.toStdString();
  return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// The lines of text in a PDF, read back with pdftotext at the report font's
// pitch, with the margin's indent and trailing blanks removed. Lines without
// a visible character (the one-space separators) cannot be told apart from
// the gaps around them, so they are left out.
inline QStringList PrintedLines(const QString& pdfPath) {
  QString text = PdfToText(pdfPath, {QStringLiteral("-fixed"), QStringLiteral("6")});
  text.remove(QLatin1Char('\f'));
  QStringList lines = text.split(QLatin1Char('\n'));
  while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
    lines.removeLast();
  qsizetype indent = -1;
  for (const QString& line : lines) {
    if (line.trimmed().isEmpty())
      continue;
    const qsizetype leading = line.size() - QString(line).remove(QRegularExpression("^ +")).size();
    indent = indent < 0 ? leading : std::min(indent, leading);
  }
  QStringList result;
  for (QString line : lines) {
    while (line.endsWith(QLatin1Char(' ')))
      line.chop(1);
    if (!line.isEmpty())
      result.append(line.mid(std::max<qsizetype>(indent, 0)));
  }
  return result;
}

// The lines as they should come back from a PDF: blank ones left out,
// trailing blanks removed.
inline QStringList VisibleLines(QStringList lines) {
  QStringList visible;
  for (QString& line : lines) {
    while (line.endsWith(QLatin1Char(' ')))
      line.chop(1);
    if (!line.isEmpty())
      visible.append(line);
  }
  return visible;
}

// The text of each page of a PDF, as pdftotext reads it.
inline QStringList PdfPageTexts(const QString& pdfPath) {
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"), {pdfPath, QStringLiteral("-")});
  pdftotext.waitForFinished(30000);
  QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
  pages.removeLast();  // after the last page's form feed
  return pages;
}

// Which of the reference pages each page is, numbered from 1; 0 for a page
// that is none of them.
inline std::vector<int> PageNumbersAmong(const QStringList& pages, const QStringList& reference) {
  std::vector<int> numbers;
  for (const QString& page : pages)
    numbers.push_back(static_cast<int>(reference.indexOf(page)) + 1);
  return numbers;
}

inline int PdfPageCount(const QString& pdfPath) {
  QProcess pdfinfo;
  pdfinfo.start(QStringLiteral("pdfinfo"), {pdfPath});
  pdfinfo.waitForFinished(30000);
  const QString info = QString::fromUtf8(pdfinfo.readAllStandardOutput());
  const QRegularExpressionMatch match =
      QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The number of pages the layout rules give for lines printed in the font on
// the printer, each line holding text that fits the printable width: every
// line advances by the text's height plus 2, and a new page begins once fewer
// than two such advances are left below the line that was just ended, also
// after the last line.
inline int ExpectedPageCount(QPrinter& printer, const QFont& font, const QStringList& lines) {
  const QFontMetrics metrics(font, &printer);
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  for (const QString& line : lines)
    EXPECT_TRUE(!line.isEmpty() && metrics.horizontalAdvance(line) <= page.width())
        << "the rule counts lines that hold text and fit: " << line.toStdString();
  const int advance = metrics.height() + 2;
  const int linesPerPage = (page.height() - 2 * advance) / advance + 1;
  return static_cast<int>(lines.size()) / linesPerPage + 1;
}
