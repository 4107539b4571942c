#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The window that greets the user at start-up: a picture, the program's name,
// its version, the owner's notice and an OK button. It has no cancel action:
// OKButton (click, Enter or Space) dismisses it, and so does a close request
// from the window system, as OK would; Escape does nothing.
class TSplashForm : public QDialog {
  Q_OBJECT

 public:
  TSplashForm();

  QFrame* Panel1;
  QFrame* TopPanel;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QFrame* ButtonPanel;
  QPushButton* OKButton;
  QLabel* Label4;
  QLabel* Image1;

 public slots:
  // Escape leaves the window up.
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
};

// Shows the splash window modally and returns once the user has dismissed it
// and it has been destroyed.
void ShowSplash();
