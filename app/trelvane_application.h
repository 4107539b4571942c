#pragma once

#include <QApplication>
#include <QString>

// The application object. An error that escapes a handler is shown in the
// standard error box and the program carries on.
class TrelvaneApplication : public QApplication {
  Q_OBJECT

 public:
  TrelvaneApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};

// Shows the standard error box: the text, under the application's title,
// an error icon and one OK button. Waits until it is closed.
void ShowStandardErrorBox(const QString& text);
