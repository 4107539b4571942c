#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "winsupport/scoped_win.h"

// The program's one printer on Windows: the printer and settings chosen in
// the printer set-up dialog, kept for the rest of the run, and the face of
// its drawing surface, kept from one job to the next. Until a choice is
// made, it is the system's default printer.
class WindowsPrinter {
 public:
  WindowsPrinter() = default;
  ~WindowsPrinter();
  WindowsPrinter(const WindowsPrinter&) = delete;
  WindowsPrinter& operator=(const WindowsPrinter&) = delete;

  // Shows the printer set-up dialog, preset to the current printer and its
  // settings. True when the user confirmed; the choice becomes current. A
  // dialog that cannot be shown counts as not confirmed. Throws PrintError
  // "There is no default printer currently selected" when no printer has been
  // chosen in this run and the system has no default printer.
  bool ChooseInSetupDialog(HWND owner);

  // The current printer's name: the one chosen, or the system's default.
  // Nothing when there is neither.
  std::optional<std::wstring> Name() const;

  // A device context for a job on the current printer with its settings.
  // Throws PrintError "Printer selected is not valid" when it cannot be
  // opened.
  ScopedDc CreateDc() const;

  // The face the drawing surface prints in; it stays from job to job.
  std::wstring Face = L"Courier New";

 private:
  HGLOBAL DevMode = nullptr;   // the chosen settings, a DEVMODEW
  HGLOBAL DevNames = nullptr;  // the chosen printer, a DEVNAMES
};

// The program's printer, made on first use.
WindowsPrinter& TheWindowsPrinter();
