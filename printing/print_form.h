#pragma once

#include <QWidget>

class QFrame;
class QLabel;

// The small "Printing...." window that stays on top while a job is produced.
// Nothing in it reacts to input.
class TPrintForm : public QWidget {
  Q_OBJECT

 public:
  TPrintForm();

  QFrame* Panel1;
  QFrame* Panel2;
  QLabel* Label1;
  QLabel* Image1;
};

// The progress window while it is shown, else null.
extern TPrintForm* PrintForm;

// Creates the progress window and shows it without waiting.
void ShowPrintingWindow();

// Destroys the progress window.
void HidePrintingWindow();
