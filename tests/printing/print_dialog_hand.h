#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <ostream>

#include "tests/support/modal.h"

// A user's hand on the Print command's dialog: Qt's print dialog on Unix,
// whose widgets are found by their names.

// What the user chooses; the rest is left as the dialog shows it.
struct DialogChoice {
  int FromPage = 0;  // "Pages from" FromPage "to" ToPage; 0 for "Print all"
  int ToPage = 0;
  bool Reverse = false;
  int Copies = 1;
  bool Collate = true;
  bool DuplexLongSide = false;
  int PagesPerSheet = 1;        // in the printer properties
  int JobPriority = 0;          // in the printer properties; 0 leaves it
  QString Output = QString();   // typed as the output file when not empty
  QString Printer = QString();  // chosen in the printer list when not empty
};

template <typename WidgetType>
WidgetType* DialogWidget(QWidget* dialog, const char* name) {
  auto* widget = dialog->findChild<WidgetType*>(QLatin1String(name));
  EXPECT_NE(widget, nullptr) << "no widget " << name;
  return widget;
}

inline QPushButton* DialogButton(QWidget* dialog, QDialogButtonBox::StandardButton which) {
  auto* buttons = dialog->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
  return buttons != nullptr ? buttons->button(which) : nullptr;
}

// Acts on the next modal window that comes up over the one given, such as a
// message box or the printer properties asked for from the dialog. Gives up
// after a while so that a test cannot hang.
inline void WhenModalOver(QWidget* under, std::function<void(QWidget*)> act) {
  QElapsedTimer waited;
  waited.start();
  PollFromEventLoop([under, act = std::move(act), waited] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal != under) {
      act(modal);
      return true;
    }
    if (waited.elapsed() <= 10000)
      return false;
    ADD_FAILURE() << "no modal window came up";
    return true;
  });
}

inline void Choose(QWidget* dialog, const DialogChoice& choice) {
  if (!choice.Printer.isEmpty()) {
    if (auto* printers = DialogWidget<QComboBox>(dialog, "printers"))
      printers->setCurrentIndex(printers->findText(choice.Printer));
  }
  if (!choice.Output.isEmpty()) {
    if (auto* output = DialogWidget<QLineEdit>(dialog, "filename"))
      output->setText(choice.Output);
  }
  // The options are under "Options >>".
  for (QAbstractButton* button : dialog->findChildren<QPushButton*>()) {
    if (button->text().startsWith(QStringLiteral("&Options >>")))
      button->click();
  }
  if (choice.FromPage == 0) {
    if (auto* all = DialogWidget<QRadioButton>(dialog, "printAll"))
      all->click();
  } else {
    auto* range = DialogWidget<QRadioButton>(dialog, "printRange");
    auto* from = DialogWidget<QSpinBox>(dialog, "from");
    auto* to = DialogWidget<QSpinBox>(dialog, "to");
    if (range == nullptr || from == nullptr || to == nullptr)
      return;
    range->click();
    from->setValue(choice.FromPage);
    to->setValue(choice.ToPage);
  }
  if (auto* reverse = DialogWidget<QCheckBox>(dialog, "reverse"))
    reverse->setChecked(choice.Reverse);
  if (auto* copies = DialogWidget<QSpinBox>(dialog, "copies"))
    copies->setValue(choice.Copies);
  if (auto* collate = DialogWidget<QCheckBox>(dialog, "collate"))
    collate->setChecked(choice.Collate);
  if (choice.DuplexLongSide) {
    if (auto* duplex = DialogWidget<QRadioButton>(dialog, "duplexLong")) {
      EXPECT_TRUE(duplex->isEnabled());
      duplex->click();
    }
  }
  if (choice.PagesPerSheet != 1 || choice.JobPriority != 0) {
    WhenModalOver(dialog, [choice](QWidget* properties) {
      if (choice.PagesPerSheet != 1) {
        if (auto* perSheet = DialogWidget<QComboBox>(properties, "pagesPerSheetCombo")) {
          EXPECT_TRUE(perSheet->isEnabled());
          perSheet->setCurrentIndex(perSheet->findText(
              QStringLiteral("%1 (").arg(choice.PagesPerSheet), Qt::MatchStartsWith));
        }
      }
      if (choice.JobPriority != 0) {
        if (auto* priority = DialogWidget<QSpinBox>(properties, "jobPrioritySpinBox"))
          priority->setValue(choice.JobPriority);
      }
      if (QPushButton* ok = DialogButton(properties, QDialogButtonBox::Ok))
        ok->click();
    });
    if (auto* button = DialogWidget<QPushButton>(dialog, "properties"))
      button->click();
  }
}

// Clicks Print, which checks the output file before the dialog is accepted.
// A message box that the check brings up fails the test and is closed, and
// so is the dialog, rather than waiting for a hand that never comes.
inline void ClickPrint(QWidget* dialog) {
  QPushButton* print = DialogButton(dialog, QDialogButtonBox::Ok);
  if (print == nullptr) {
    ADD_FAILURE() << "no Print button";
    return;
  }
  auto clicking = std::make_shared<bool>(true);
  PollFromEventLoop([clicking] {
    if (!*clicking)
      return true;
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      ADD_FAILURE() << "the dialog said: " << box->text().toStdString();
      box->reject();
    }
    return false;
  });
  print->click();
  *clicking = false;
  if (dialog->isVisible()) {
    ADD_FAILURE() << "the dialog did not take the choice";
    static_cast<QDialog*>(dialog)->reject();
  }
}

// Whether a widget of the dialog is shown and can be used, shown but cannot
// be used, or not shown.
enum class Offer { Offered, Disabled, Hidden };

inline Offer OfferOf(const QWidget* widget) {
  if (!widget->isVisible())
    return Offer::Hidden;
  return widget->isEnabled() ? Offer::Offered : Offer::Disabled;
}

inline void PrintTo(Offer offer, std::ostream* os) {
  *os << (offer == Offer::Offered ? "offered" : offer == Offer::Disabled ? "disabled" : "hidden");
}
