/*
 * Checks that the report memo in the main window shows and copies the report without altering a
 * character. The fixture writes a calibration file full of awkward characters, loads it through
 * the real file dialog and compares the memo with the expected lines. One test then copies text in
 * several ways and compares the clipboard with those lines, and with the output of the
 * command-line report. The other measures the laid-out lines to see that the columns stay aligned.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <functional>
#include <memory>
#include <string>

#include "tests/app/main_window_fixture.h"
#include "tests/support/child_process.h"

namespace {

using namespace std::string_literals;

// The literals are split after some hex escapes because a following B, D or E would be read as
// another hex digit. The s suffix keeps the text after a zero byte, which a plain C string would
// lose.
class ReportViewTest : public MainWindowTest {
 protected:
  // A report whose texts hold what a plain-text copy or a text layout likes
  // to change: no-break spaces, tabs, 0xFF, zero bytes, soft hyphens.
  std::string Path = Dir.Write("Route 7.cal", CalibrationBytes()
                                                  .Text(0x00B,
                                                        "A\xA0"
                                                        "B\tC\xFF\0D\xAD"
                                                        "E"s)
                                                  .Text(0x51C, "10.0.0.1\xA0\xA0")
                                                  .Text(MaterialOffset(1), "Salt\xA0\t\xFF\0X"s)
                                                  .Text(MaterialOffset(2),
                                                        "\xAD\xA0"
                                                        "Brine")
                                                  .Bytes);
  // Must stay below Path, since members are initialised in the order of their declaration.
  QStringList Shown = ReportAsShown(Path, true);

  // The materials box is ticked before loading, to match the expected lines, which are built with
  // materials.
  std::unique_ptr<TTrelvaneForm> StartWithReport() {
    auto form = Start();
    form->ShowMaterialsCheckbox->setChecked(true);
    ChooseInDialog(Path);
    form->LoadButton->click();
    EXPECT_EQ(MemoLines(*form->Memo), Shown);
    return form;
  }
};

TEST_F(ReportViewTest, CopyGivesExactlyTheCharactersShown) {
  const auto form = StartWithReport();
  QPlainTextEdit& memo = *form->Memo;
  const QString everything = Shown.join(QLatin1Char('\n'));
  // The same characters as the command-line report of the file.
  const ProcessResult cli = RunProcess(TRELVANE_REPORT, {"--materials", Path});
  ASSERT_EQ(cli.ExitCode, 0) << cli.Err;
  EXPECT_EQ(QString::fromUtf8(cli.Out), everything + QLatin1Char('\n'));

  const struct {
    const char* Way;
    std::function<void()> Copy;
    QString Expected;
  } ways[] = {
      {"Ctrl+A, Ctrl+C",
       [&memo] {
         QTest::keyClick(&memo, Qt::Key_A, Qt::ControlModifier);
         QTest::keyClick(&memo, Qt::Key_C, Qt::ControlModifier);
       },
       everything},
      {"the context menu's Copy",
       [&memo] {
         memo.selectAll();
         const std::unique_ptr<QMenu> menu(memo.createStandardContextMenu());
         auto* copy = menu->findChild<QAction*>(QStringLiteral("edit-copy"));
         ASSERT_NE(copy, nullptr);
         ASSERT_TRUE(copy->isEnabled());
         copy->trigger();
       },
       everything},
      {"part of several lines",
       [&memo] {
         // From the truck name's no-break space through the IP address's first one.
         QTextCursor cursor(memo.document()->findBlockByNumber(2));
         cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 61);
         cursor.setPosition(memo.document()->findBlockByNumber(22).position() + 69,
                            QTextCursor::KeepAnchor);
         memo.setTextCursor(cursor);
         QTest::keyClick(&memo, Qt::Key_C, Qt::ControlModifier);
       },
       Shown.mid(2, 21).join(QLatin1Char('\n')).mid(61).chopped(Shown[22].size() - 69)},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.Way);
    // Without this, a way that copies nothing would pass on the text left by the one before, as
    // the first two expect the same.
    QGuiApplication::clipboard()->clear();
    way.Copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), way.Expected);
  }
}

TEST_F(ReportViewTest, EveryCharacterTakesOneColumn) {
  const auto form = StartWithReport();
  const qreal pitch = QFontMetricsF(form->Memo->font()).horizontalAdvance(QLatin1Char('0'));
  ASSERT_GT(pitch, 0);
  // As the view lays its lines out, so that the values stay in one column.
  const QTextDocument& document = *form->Memo->document();
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    SCOPED_TRACE(block.text().toStdString());
    document.documentLayout()->blockBoundingRect(block);  // lays out a line not yet in sight
    // A wrapped line would make the width of its first part meaningless, so the test stops here.
    ASSERT_EQ(block.layout()->lineCount(), 1);
    // A line of 70 characters must be 70 times as wide as a zero; a tab that jumps to a tab stop
    // or a soft hyphen without width would break this.
    EXPECT_NEAR(block.layout()->lineAt(0).naturalTextWidth(),
                pitch * static_cast<qreal>(block.text().size()), 0.01);
  }
}

}  // namespace
