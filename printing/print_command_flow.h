#pragma once

#include <string>
#include <vector>

// What the Print command asks of the platform it runs on: the printer set-up
// dialog, the cursor, the progress window, one pass of the window messages,
// and the job on the printer chosen.
class PrintPlatform {
 public:
  virtual ~PrintPlatform() = default;

  // Shows the printer set-up dialog, preset to the printer and settings
  // chosen last. True when the user confirmed; the printer and settings
  // chosen then become current for the rest of the run. A dialog that cannot
  // be shown counts as not confirmed. May throw PrintError.
  virtual bool ConfirmPrinter() = 0;

  // Refuses the job, by throwing PrintError, for what the choice in the
  // dialog cannot be used for, before anything shows that a job runs.
  virtual void CheckJob() {}

  // The hour-glass over all the program's windows, or the default cursor.
  virtual void SetHourGlassCursor(bool on) = 0;

  // The "Printing...." window, shown without waiting, and destroyed.
  virtual void ShowPrintingWindow() = 0;
  virtual void HidePrintingWindow() = 0;

  // Handles the window messages waiting in the queue, then returns.
  virtual void ProcessPendingMessages() = 0;

  // Prints the lines as one job on the current printer. Throws PrintError
  // when the printer cannot be used or the job fails.
  virtual void PrintJob(const std::vector<std::u32string>& lines) = 0;
};

// The Print command over the report view's lines as shown: nothing for no
// lines or a cancelled dialog; otherwise the job under the hour-glass and the
// progress window, which are taken away again however the job ends. A job
// never starts while another runs. Errors of the printer and the job travel
// on to the caller once the cursor and the windows are restored.
class PrintCommandFlow {
 public:
  void Run(PrintPlatform& platform, const std::vector<std::u32string>& lines);

  // True while a job is being produced. Commands that arrive meanwhile,
  // through the pass of window messages that paints the progress window or
  // through the spooler's callback, are ignored by the main window, which
  // also stays open.
  bool JobRunning() const { return Running; }

 private:
  bool Running = false;
};
