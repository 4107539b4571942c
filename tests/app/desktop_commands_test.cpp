// The report view's commands besides Copy and Select All (Compare with...,
// Save as PDF..., Reload), and files dropped on the main window.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/compare_form.h"
#include "app/comparison_model.h"
#include "app/report_memo.h"
#include "printing/printer_object.h"
#include "tests/app/main_window_fixture.h"
#include "tests/printing/disk_state.h"
#include "tests/printing/printed_pages.h"
#include "tests/support/fifo_reader.h"

namespace {

class DesktopCommands : public MainWindowTest {
 protected:
  // Makes the window active, as a window manager does when a dialog over it
  // has closed: shortcuts reach the active window only.
  static void Activate(QWidget& window) {
    window.activateWindow();
    for (int i = 0; i < 100 && QApplication::activeWindow() != &window; ++i)
      QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(QApplication::activeWindow(), &window);
  }

  std::unique_ptr<TTrelvaneForm> StartWithReport(const std::string& path) {
    auto form = Start();
    ChooseInDialog(path);
    form->LoadButton->click();
    EXPECT_EQ(form->LoadedFile(), path);
    Activate(*form);
    return form;
  }

  // The file dialog that comes up next: its kind and title, then cancelled.
  static void CancelNextFileDialog(QString& seen) {
    WhenModal([&seen](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
      seen = dialog->acceptMode() == QFileDialog::AcceptSave ? dialog->windowTitle()
                                                             : QStringLiteral("open");
      static_cast<QDialog*>(dialog)->reject();
    });
  }

  // Answers the Save as PDF dialog with a file, saying yes when asked to
  // replace it, and notes the file it proposed and the message box that
  // comes up after replacing was agreed to; or acts on what comes up then.
  static void SaveInDialog(const std::string& path, QString* proposed = nullptr,
                           BoxSeen* error = nullptr, const std::function<void()>& then = {}) {
    WhenModal([path, proposed, error, then](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
      EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Save as PDF"));
      if (proposed != nullptr)
        *proposed = dialog->selectedFiles().value(0);
      dialog->selectFile(Q(path));
      if (std::filesystem::exists(path)) {
        WhenModal([error, then](QWidget* question) {
          auto* box = qobject_cast<QMessageBox*>(question);
          ASSERT_NE(box, nullptr) << question->metaObject()->className();
          box->button(QMessageBox::Yes)->click();
          if (then)
            then();
          if (error != nullptr)
            CloseNextMessageBox(*error);
        });
      }
      static_cast<QDialog*>(dialog)->accept();
    });
  }

  // Drags data over the report view and drops it there, through the window
  // as the window system delivers a drag. False when the window does not
  // take the drag.
  static bool Drop(TTrelvaneForm& form, QMimeData& data) {
    const QPoint point = form.Memo->mapTo(&form, form.Memo->rect().center());
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.windowHandle(), &enter);
    if (!enter.isAccepted())
      return false;
    QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.windowHandle(), &drop);
    // The file is loaded once the drop has ended.
    QApplication::processEvents();
    return true;
  }

  static TCompareForm* LastCompareWindow(const TTrelvaneForm& form) {
    const QList<TCompareForm*> windows = form.findChildren<TCompareForm*>();
    return windows.isEmpty() ? nullptr : windows.back();
  }

  static QStringList Row(const QTableView& table, int row) {
    QStringList cells;
    for (int column = 0; column < table.model()->columnCount(); ++column)
      cells.append(table.model()->index(row, column).data().toString());
    return cells;
  }

  static bool Bold(const QTableView& table, int row) {
    return table.model()
        ->index(row, ComparisonModel::ThisColumn)
        .data(Qt::FontRole)
        .value<QFont>()
        .bold();
  }

  // Route 7, and another truck's file that differs from it in three fields:
  // its name, the log interval and the pulses per pound of granular entry 3.
  std::string ThisFile =
      Dir.Write("a.cal", CalibrationBytes().Text(0x00B, "Route 7").U16(0x02E, 60).Bytes);
  std::string OtherFile = Dir.Write("b.cal", CalibrationBytes()
                                                 .Text(0x00B, "Route 8")
                                                 .U16(0x02E, 90)
                                                 .I32(MaterialOffset(3) + 9, 125)
                                                 .Bytes);
};

TEST_F(DesktopCommands, TheViewsContextMenuAndShortcutsReachTheCommands) {
  const auto form = Start();
  Activate(*form);
  const struct {
    QAction* Action;
    QString Text;
    QKeySequence Shortcut;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    QString Dialog;  // the dialog the command brings up; none for Reload
  } commands[] = {
      {form->CompareAction, QStringLiteral("Compare with..."),
       QKeySequence(QStringLiteral("Ctrl+K")), Qt::Key_K, Qt::ControlModifier,
       QStringLiteral("open")},
      {form->SavePdfAction, QStringLiteral("Save as PDF..."),
       QKeySequence(QStringLiteral("Ctrl+Shift+S")), Qt::Key_S,
       Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("Save as PDF")},
      {form->ReloadAction, QStringLiteral("Reload"), QKeySequence(QStringLiteral("F5")), Qt::Key_F5,
       Qt::NoModifier, QString()},
  };

  // After the view's own Copy and Select All; shown but unusable without a report.
  const auto entries = [&form] {
    const std::unique_ptr<QMenu> menu(static_cast<ReportMemo*>(form->Memo)->CreateContextMenu());
    QStringList names;
    for (const QAction* action : menu->actions())
      names.append(action->isSeparator() ? QStringLiteral("-") : action->objectName());
    return names;
  };
  const QStringList names = entries();
  ASSERT_GE(names.size(), 6);
  EXPECT_TRUE(names.indexOf(QStringLiteral("edit-copy")) >= 0 &&
              names.indexOf(QStringLiteral("select-all")) > names.indexOf("edit-copy"));
  EXPECT_EQ(names.mid(names.size() - 4),
            QStringList({"-", "CompareAction", "SavePdfAction", "ReloadAction"}));
  for (const auto& command : commands) {
    SCOPED_TRACE(command.Text.toStdString());
    EXPECT_EQ(command.Action->text().remove(QLatin1Char('&')), command.Text);
    EXPECT_EQ(command.Action->shortcut(), command.Shortcut);
    EXPECT_FALSE(command.Action->isEnabled());
    QTest::keyClick(form->Memo, command.Key, command.Modifiers);  // nothing happens
  }

  const std::string path = ThisFile;
  ChooseInDialog(path);
  form->LoadButton->click();
  for (const auto& command : commands) {
    EXPECT_TRUE(command.Action->isEnabled());
    // From the menu, and by its keys wherever the focus is in the window.
    const std::function<void()> ways[] = {
        [&command] { command.Action->trigger(); },
        [&form, &command] { QTest::keyClick(form->Memo, command.Key, command.Modifiers); },
        [&form, &command] { QTest::keyClick(form->LoadButton, command.Key, command.Modifiers); },
    };
    for (std::size_t way = 0; way < std::size(ways); ++way) {
      SCOPED_TRACE(command.Text.toStdString() + ", way " + std::to_string(way));
      QString dialog;
      if (!command.Dialog.isEmpty())
        CancelNextFileDialog(dialog);
      // Reload rebuilds the report with the box as it now stands.
      form->ShowMaterialsCheckbox->setChecked(!form->ShowMaterialsCheckbox->isChecked());
      const QStringList before = MemoLines(*form->Memo);
      Activate(*form);
      ways[way]();
      EXPECT_EQ(dialog, command.Dialog);
      if (command.Dialog.isEmpty())
        EXPECT_EQ(MemoLines(*form->Memo),
                  ReportAsShown(path, form->ShowMaterialsCheckbox->isChecked()));
      else
        EXPECT_EQ(MemoLines(*form->Memo), before);
    }
  }

  // Load cancelled: no report, no commands.
  ChooseInDialog("");
  form->LoadButton->click();
  for (const auto& command : commands)
    EXPECT_FALSE(command.Action->isEnabled());
}

TEST_F(DesktopCommands, ReloadReadsTheFileAnewWithShowMaterialsAsItStands) {
  const auto form = StartWithReport(ThisFile);
  EXPECT_EQ(MemoLines(*form->Memo).size(), 106);
  const std::string directory = Dir.Path.string() + "/";

  // Ticking the box and pressing F5 shows the materials, with no dialog.
  Dir.Write("a.cal", CalibrationBytes().Text(0x00B, "Route 9").Bytes);
  form->ShowMaterialsCheckbox->setChecked(true);
  QTest::keyClick(form->Memo, Qt::Key_F5);
  EXPECT_EQ(MemoLines(*form->Memo), ReportAsShown(ThisFile, true));
  EXPECT_TRUE(MemoLines(*form->Memo)[2].endsWith(QStringLiteral("Route 9")));
  EXPECT_EQ(form->LoadedFileLabel->text(), QStringLiteral("File: a.cal"));
  EXPECT_EQ(Stored(), directory);
}

// A drop's items as the behaviour takes them; which drops it refuses, and
// how, is tested with the behaviour.
TEST_F(DesktopCommands, ADropOfOneLocalFileLoadsItAndOtherDropsAreRefused) {
  const QUrl otherUrl = QUrl::fromLocalFile(Q(OtherFile));
  const struct {
    const char* What;
    QList<QUrl> Urls;
    QString Title;  // of the message box; none when the file is loaded
    QString Message;
  } cases[] = {
      {"a web address",
       {QUrl(QStringLiteral("https://example.org/b.cal"))},
       QCoreApplication::applicationName(),
       "Only a file on this computer can be opened, not https://example.org/b.cal."},
      {"one file", {otherUrl}, QString(), QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const auto form = StartWithReport(ThisFile);
    const QStringList before = MemoLines(*form->Memo);
    QMimeData data;
    data.setUrls(c.Urls);
    BoxSeen box;
    if (!c.Title.isEmpty())
      CloseNextMessageBox(box);
    ASSERT_TRUE(Drop(*form, data));
    EXPECT_EQ(box.Title, c.Title);
    EXPECT_EQ(box.Text, c.Message);
    if (c.Title.isEmpty()) {
      EXPECT_EQ(MemoLines(*form->Memo), ReportAsShown(OtherFile, false));
      EXPECT_EQ(form->LoadedFileLabel->text(), QStringLiteral("File: b.cal"));
    } else {
      EXPECT_EQ(MemoLines(*form->Memo), before);  // a refused drop changes nothing
      EXPECT_EQ(form->LoadedFile(), ThisFile);
    }
  }

  // Text is no file: the window does not take it.
  const auto form = Start();
  QMimeData text;
  text.setText(Q(ThisFile));
  EXPECT_FALSE(Drop(*form, text));
}

TEST_F(DesktopCommands, CtrlOPAndQLoadPrintAndEndAndTheControlsHaveNames) {
  const auto form = StartWithReport(ThisFile);
  Activate(*form);
  const struct {
    Qt::Key Key;
    QString Dialog;  // the dialog the key brings up, cancelled; none: the window ends
  } keys[] = {
      {Qt::Key_O, QStringLiteral("open")},
      {Qt::Key_P, QStringLiteral("print")},
      {Qt::Key_Q, QString()},
  };
  for (const auto& key : keys) {
    SCOPED_TRACE(key.Dialog.toStdString());
    QString dialog;
    if (key.Key == Qt::Key_P) {
      WhenModal([&dialog](QWidget* modal) {
        if (qobject_cast<QPrintDialog*>(modal) != nullptr)
          dialog = QStringLiteral("print");
        static_cast<QDialog*>(modal)->reject();
      });
    } else if (!key.Dialog.isEmpty()) {
      CancelNextFileDialog(dialog);
    }
    // Wherever the focus is in the window: here in the view.
    Activate(*form);
    QTest::keyClick(form->Memo, key.Key, Qt::ControlModifier);
    EXPECT_EQ(dialog, key.Dialog);
    if (key.Key == Qt::Key_O)  // Load empties the view; the next key prints a report
      form->OpenFile(ThisFile);
  }
  EXPECT_FALSE(form->isVisible());

  const std::pair<const QWidget*, const char*> names[] = {
      {form->LoadButton, "Load"},         {form->PrintButton, "Print"},
      {form->DoneButton, "Done"},         {form->ShowMaterialsCheckbox, "Show Materials"},
      {form->Memo, "Calibration report"},
  };
  for (const auto& [control, name] : names)
    EXPECT_EQ(control->accessibleName(), QString::fromLatin1(name));
}

TEST_F(DesktopCommands, CompareShowsEveryFieldOfBothFilesAndMarksTheDifferences) {
  // The materials are compared although the view shows none.
  const auto form = StartWithReport(ThisFile);
  ChooseInDialog(OtherFile);
  form->CompareAction->trigger();
  TCompareForm* compare = LastCompareWindow(*form);
  ASSERT_NE(compare, nullptr);
  EXPECT_TRUE(compare->isWindow());
  EXPECT_TRUE(compare->isVisible());
  EXPECT_EQ(compare->windowTitle(), QStringLiteral("Compare: a.cal \u2013 b.cal (3 differences)"));
  QPointer<TCompareForm> escaped = compare;
  QTableView& table = *compare->FieldTable;
  const QAbstractItemModel& rows = *table.model();
  QStringList headings;
  for (int column = 0; column < rows.columnCount(); ++column)
    headings.append(rows.headerData(column, Qt::Horizontal).toString());
  EXPECT_EQ(headings, QStringList({"", "Section", "Slot", "Label", "a.cal", "b.cal"}));

  // Differences only, at first.
  EXPECT_TRUE(compare->DifferencesOnlyCheckbox->isChecked());
  const QStringList differences[] = {
      {"\u2260", "Truck", "", "Truck Name", "Route 7", "Route 8"},
      {"\u2260", "System", "", "Log Interval", "60", "90"},
      {"\u2260", "Granular", "3", "Pulses Per Pound", "0.0", "12.5"},
  };
  ASSERT_EQ(rows.rowCount(), 3);
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(Row(table, row), differences[row]);
    EXPECT_TRUE(Bold(table, row));
  }

  // Every field of the report with materials, only those three marked.
  compare->DifferencesOnlyCheckbox->setChecked(false);
  ASSERT_EQ(rows.rowCount(), 278);
  std::vector<QStringList> marked;
  for (int row = 0; row < rows.rowCount(); ++row) {
    if (!Row(table, row).front().isEmpty())
      marked.push_back(Row(table, row));
    else
      EXPECT_FALSE(Bold(table, row));
  }
  EXPECT_EQ(marked, std::vector<QStringList>(std::begin(differences), std::end(differences)));
  EXPECT_EQ(Row(table, 277),
            QStringList({"", "Anti-Ice material", "10", "Large Increment", "0", "0"}));

  // The selected rows as tab-separated text, by Ctrl+C and by the table's menu.
  compare->DifferencesOnlyCheckbox->setChecked(true);
  const QString expected = QStringLiteral(
      "Truck\t\tTruck Name\tRoute 7\tRoute 8\nGranular\t3\tPulses Per Pound\t0.0\t12.5\n");
  const std::function<void()> copies[] = {
      [&table] { QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier); },
      [&table] {
        ASSERT_EQ(table.contextMenuPolicy(), Qt::ActionsContextMenu);
        ASSERT_EQ(table.actions().size(), 1);
        table.actions().front()->trigger();
      },
  };
  for (const auto& copy : copies) {
    QGuiApplication::clipboard()->clear();
    compare->activateWindow();
    table.setFocus();
    table.clearSelection();
    table.selectRow(2);
    table.selectionModel()->select(table.model()->index(0, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
  }

  // Escape closes the window, as it closes a dialog.
  Activate(*compare);
  QTest::keyClick(&table, Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(escaped.isNull());
}

TEST_F(DesktopCommands, CompareWindowsAreEachTheirOwnAndCloseWithTheMainWindow) {
  const auto form = StartWithReport(ThisFile);
  // Several windows at once, each its own; the main window closes them all.
  QList<QPointer<TCompareForm>> windows;
  for (const std::string& other : {OtherFile, ThisFile}) {
    ChooseInDialog(other);
    form->CompareAction->trigger();
    windows.append(LastCompareWindow(*form));
  }
  ASSERT_EQ(windows.size(), 2);
  ASSERT_NE(windows[0], windows[1]);
  EXPECT_EQ(windows[1]->windowTitle(),
            QStringLiteral("Compare: a.cal \u2013 a.cal (0 differences)"));
  EXPECT_EQ(windows[1]->FieldTable->model()->rowCount(), 0);
  form->DoneButton->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(windows[0].isNull());
  EXPECT_TRUE(windows[1].isNull());
}

TEST_F(DesktopCommands, SaveAsPdfWritesThePagesPrintPrints) {
  const auto form = StartWithReport(ThisFile);
  ThePrinterObject().Printer.setOutputFormat(QPrinter::PdfFormat);
  WhenModal([this](QWidget* dialog) {
    TypeOutputFile(dialog, Q(Dir / "printed.pdf"));
    static_cast<QDialog*>(dialog)->accept();
  });
  form->PrintButton->click();
  Activate(*form);

  std::filesystem::create_directory(Dir / "out");
  const std::string savedPath = Dir / "out/saved.pdf";
  QString proposed;
  SaveInDialog(savedPath, &proposed);
  QTest::keyClick(form->Memo, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(QFileInfo(proposed).fileName(), QStringLiteral("a.pdf"));
  const QString saved = Q(savedPath);
  EXPECT_EQ(PrintedLines(saved), VisibleLines(MemoLines(*form->Memo)));
  EXPECT_EQ(PdfPageTexts(saved), PdfPageTexts(Q(Dir / "printed.pdf")));

  // The next proposal is in the directory that took the last PDF; an
  // existing PDF is replaced once the user agrees.
  ChooseInDialog(OtherFile);
  form->LoadButton->click();
  SaveInDialog(savedPath, &proposed);
  form->SavePdfAction->trigger();
  EXPECT_EQ(proposed, Q(Dir / "out/b.pdf"));
  EXPECT_EQ(PrintedLines(saved), VisibleLines(MemoLines(*form->Memo)));
}

TEST_F(DesktopCommands, SaveAsPdfNeverReplacesTheCalibrationFileOrAFileThatIsNoPdf) {
  const auto form = StartWithReport(ThisFile);
  const std::string linked = Dir / "linked.pdf";
  std::filesystem::create_symlink(ThisFile, linked);
  const std::string notes = Dir.Write("notes.txt", {'k', 'e', 'e', 'p'});
  const struct {
    std::string Target;
    QString Message;
  } cases[] = {
      {ThisFile,
       "'" + Q(ThisFile) + "' is the report's calibration file; the PDF would replace it."},
      {linked, "'" + Q(linked) + "' is the report's calibration file; the PDF would replace it."},
      {notes, "'" + Q(notes) + "' exists and is not a PDF file; not replaced."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Target);
    const auto before = DiskState(Dir.Path);
    BoxSeen box;
    SaveInDialog(c.Target, nullptr, &box);
    form->SavePdfAction->trigger();
    EXPECT_EQ(box.Text, c.Message);
    EXPECT_EQ(box.Title, QCoreApplication::applicationName());
    EXPECT_EQ(box.Icon, QMessageBox::Critical);
    EXPECT_EQ(DiskState(Dir.Path), before);
  }
}

// A signal's default action for the life of the object.
class SignalAtDefault {
 public:
  explicit SignalAtDefault(int signal) : Signal(signal), Previous(std::signal(signal, SIG_DFL)) {}
  ~SignalAtDefault() { std::signal(Signal, Previous); }
  SignalAtDefault(const SignalAtDefault&) = delete;
  SignalAtDefault& operator=(const SignalAtDefault&) = delete;

 private:
  int Signal;
  void (*Previous)(int);
};

// Notes the next message box and closes it, once it is up over a modal
// window that is still up before it.
void CloseMessageBoxOnceUp(BoxSeen& seen) {
  WhenModal([&seen](QWidget* modal) {
    if (qobject_cast<QMessageBox*>(modal) != nullptr)
      CloseNextMessageBox(seen);
    else
      QTimer::singleShot(10, [&seen] { CloseMessageBoxOnceUp(seen); });
  });
}

// The PDF as it came out of a FIFO, as lines.
QStringList PrintedLinesOf(const std::string& pdf) {
  const TempDir dir;
  return PrintedLines(
      Q(dir.Write("read-back.pdf", std::vector<std::uint8_t>(pdf.begin(), pdf.end()))));
}

TEST_F(DesktopCommands, SaveAsPdfIntoAFifoNeverHoldsTheWindows) {
  const auto form = StartWithReport(ThisFile);
  const std::string fifo = Dir / "stream.pdf";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

  // Nothing reads: told so at once.
  BoxSeen box;
  SaveInDialog(fifo, nullptr, &box);
  form->SavePdfAction->trigger();
  EXPECT_EQ(box.Text, "'" + Q(fifo) + "' has no reader.");
  EXPECT_EQ(box.Icon, QMessageBox::Critical);

  // A reader that takes a page at a time once the program waits for it; one
  // that never reads, which the user gives up on; one that goes away. The
  // program waits with its windows drawn and a window to give up with.
  enum class Reader { Reads, NeverReads, GoesAway };
  for (const Reader kind : {Reader::Reads, Reader::NeverReads, Reader::GoesAway}) {
    SCOPED_TRACE(static_cast<int>(kind));
    // As the program has it: a broken pipe's signal would end it. (QProcess,
    // with which the tests read PDFs back, has it ignored.)
    const SignalAtDefault brokenPipe(SIGPIPE);
    FifoReader reader(fifo);
    ASSERT_TRUE(reader.IsOpen());
    reader.TakeOnePageAtMost();
    QString waitText;
    BoxSeen error;
    SaveInDialog(fifo, nullptr, nullptr, [&] {
      WhenModal([&](QWidget* modal) {
        auto* wait = qobject_cast<QProgressDialog*>(modal);
        ASSERT_NE(wait, nullptr) << modal->metaObject()->className();
        waitText = wait->labelText();
        auto* cancel = wait->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
        if (kind == Reader::Reads)
          reader.Start();
        else if (kind == Reader::NeverReads)
          cancel->click();
        else
          reader.Finish();
        if (kind != Reader::Reads)
          CloseMessageBoxOnceUp(error);
      });
    });
    form->SavePdfAction->trigger();
    EXPECT_EQ(waitText, "Waiting for a program to read '" + Q(fifo) + "'...");
    const std::string pdf = reader.Finish();
    if (kind == Reader::Reads) {
      EXPECT_EQ(PrintedLinesOf(pdf), VisibleLines(MemoLines(*form->Memo)));
    } else if (kind == Reader::NeverReads) {
      EXPECT_EQ(error.Text, "cannot write '" + Q(fifo) + "': Operation canceled.");
    } else {
      // Not the end of the program, as the signal of a broken pipe would be.
      EXPECT_EQ(error.Text, "cannot write '" + Q(fifo) + "': Broken pipe.");
    }
  }
}

// File permissions do not stop root: run as an ordinary user too.
TEST_F(DesktopCommands, SaveAsPdfNeverReplacesAFileTheUserMayNotWrite) {
  if (::geteuid() == 0)
    GTEST_SKIP() << "root may write any file; this runs as an ordinary user";
  const auto form = StartWithReport(ThisFile);
  const std::string readOnly = Dir / "read-only.pdf";
  std::ofstream(readOnly) << "%PDF-1.4\n% an earlier report\n";
  std::filesystem::permissions(readOnly, std::filesystem::perms(0444));
  const auto before = DiskState(Dir.Path);
  BoxSeen box;
  SaveInDialog(readOnly, nullptr, &box);
  form->SavePdfAction->trigger();
  EXPECT_EQ(box.Text, "cannot write '" + Q(readOnly) + "': Permission denied.");
  EXPECT_EQ(DiskState(Dir.Path), before);
  EXPECT_EQ(std::filesystem::status(readOnly).permissions(), std::filesystem::perms(0444));
}

}  // namespace
