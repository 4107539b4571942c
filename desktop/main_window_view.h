#pragma once

#include <optional>
#include <string>
#include <vector>

#include "report/field_comparison.h"

class LineList;
class PrintCommandFlow;

// What the main window's behaviour asks of a front-end: its controls, its
// dialogs and message boxes, and the commands that only a front-end can
// carry out. Texts for the user are UTF-8; paths are the names' bytes as the
// platform gives them to the report core.
class MainWindowView {
 public:
  virtual ~MainWindowView() = default;

  // Shows the splash window modally; returns once the user has dismissed it.
  virtual void ShowSplash() = 0;
  virtual void SetTitle(const std::string& title) = 0;
  // The full path of the running program.
  virtual std::string ProgramPath() const = 0;

  // The loaded file's label, which grows with its text and is never cut.
  virtual void SetLoadedFileCaption(const std::string& caption) = 0;
  // Empties the report view.
  virtual void ClearReport() = 0;
  // The report view as the list a report's lines are appended to.
  virtual LineList& ReportLines() = 0;
  // The report view's lines as shown, one character per report byte.
  virtual std::vector<std::u32string> ShownReportLines() const = 0;
  virtual bool ShowMaterialsChecked() const = 0;
  // Compare with... and Reload, which need a report on show.
  virtual void EnableReportCommands(bool enabled) = 0;

  // The platform's file-open dialog in the directory, listing the calibration
  // files; any name may be typed. The full path chosen; nothing when the user
  // cancels.
  virtual std::optional<std::string> ChooseCalibrationFile(const std::string& directory) = 0;
  // A modal error box with the caption, the platform's error icon and one OK
  // button.
  virtual void ShowErrorBox(const std::string& caption, const std::string& text) = 0;
  // The platform's standard error box: the text under the application's
  // title, an error icon and one OK button.
  virtual void ShowStandardErrorBox(const std::string& text) = 0;
  // A modal box with a warning icon and OK.
  virtual void ShowWarningBox(const std::string& caption, const std::string& text) = 0;

  // The Print command over the lines as shown, run by flow on this
  // platform's printer. Throws PrintError.
  virtual void PrintReport(PrintCommandFlow& flow, const std::vector<std::u32string>& lines,
                           const std::string& calibrationPath) = 0;
  // A window of its own with the two files' fields side by side.
  virtual void ShowComparison(const std::string& thisPath, const std::string& otherPath,
                              std::vector<ComparedField> fields) = 0;
  // Closes the main window, which ends the program.
  virtual void CloseWindow() = 0;
};
