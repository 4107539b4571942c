#pragma once

// The main window as a user meets it, offscreen: start-up with the splash
// dismissed, the real file dialog answered, message boxes read and closed.

#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>
#include <memory>
#include <string>

#include "app/memo_line_list.h"
#include "app/trelvane_form.h"
#include "report/report_composition.h"
#include "settings/directory_setting.h"
#include "tests/support/calibration_bytes.h"
#include "tests/support/fresh_globals.h"
#include "tests/support/modal.h"
#include "tests/support/qt_printers.h"
#include "tests/support/report_as_shown.h"
#include "tests/support/temp_dir.h"

inline const std::string KeyName = "Trelvane";
inline const std::string ValueName = "Calibration Directory";

inline QString Q(const std::string& text) {
  return QFile::decodeName(text.c_str());
}

// What a modal message box showed.
struct BoxSeen {
  bool Shown = false;
  QString Title;
  QString Text;
  Qt::TextFormat Format = Qt::AutoText;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons Buttons;
};

// Notes the next message box and closes it.
inline void CloseNextMessageBox(BoxSeen& seen) {
  WhenModal([&seen](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr) << modal->metaObject()->className();
    seen = {true,        box->windowTitle(),    box->text(), box->textFormat(),
            box->icon(), box->standardButtons()};
    box->accept();
  });
}

// Types the output file into the print dialog, as a user does over the name
// it proposes.
inline void TypeOutputFile(QWidget* printDialog, const QString& path) {
  auto* output = printDialog->findChild<QLineEdit*>(QStringLiteral("filename"));
  ASSERT_NE(output, nullptr);
  output->setText(path);
}

// Each test is a user of its own, with settings in a directory of the test.
class MainWindowTest : public FreshGlobalsTest {
 protected:
  MainWindowTest() { qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(Dir / "config")); }

  // The main window as start-up makes it: the splash is dismissed with OK.
  std::unique_ptr<TTrelvaneForm> Start(TTrelvaneForm::FileChooser chooser = {}) {
    WhenModal([](QWidget* splash) { static_cast<QDialog*>(splash)->accept(); });
    auto form = std::make_unique<TTrelvaneForm>(std::move(chooser));
    form->show();
    return form;
  }

  std::string Stored() { return ReadDirectorySetting(KeyName, ValueName, "<none>"); }

  std::string Fixture(const std::string& name = "Route 7.cal") {
    return Dir.Write(name, CalibrationBytes().Text(0x00B, "Route 7").U16(0x02E, 60).Bytes);
  }

  // Answers the real file dialog with a name, after checking where it opened;
  // an empty name cancels it. Then acts on what comes up next, if asked to.
  static void ChooseInDialog(const std::string& path, QString* openedIn = nullptr,
                             const std::function<void()>& then = {}) {
    WhenModal([path, openedIn, then](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
      if (openedIn != nullptr)
        *openedIn = dialog->directory().absolutePath();
      EXPECT_EQ(dialog->nameFilters(), QStringList({QStringLiteral("Calibration files (*.cal)"),
                                                    QStringLiteral("All files (*)")}));
      if (path.empty()) {
        static_cast<QDialog*>(dialog)->reject();
        return;
      }
      dialog->selectFile(Q(path));
      static_cast<QDialog*>(dialog)->accept();
      if (then)
        then();
    });
  }

  static void ExpectEmptyState(const TTrelvaneForm& form) {
    EXPECT_TRUE(MemoLines(*form.Memo).isEmpty());
    EXPECT_EQ(form.LoadedFileLabel->text(), QStringLiteral("File:"));
  }

  TempDir Dir;
};
