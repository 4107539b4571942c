#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop/main_window_behaviour.h"
#include "winsupport/scoped_win.h"

// The main window: the report view and the Load, Print and Done commands,
// and in the report view's context menu Compare with... and Reload. A
// calibration file dropped on the window is loaded. What the commands do is
// the shared behaviour's; the window creates the controls and forwards their
// events.
class TTrelvaneForm final {
 public:
  // Creates the window and its controls, still hidden, and runs the
  // behaviour's FormCreate, which shows the splash window first.
  TTrelvaneForm();
  ~TTrelvaneForm();
  TTrelvaneForm(const TTrelvaneForm&) = delete;
  TTrelvaneForm& operator=(const TTrelvaneForm&) = delete;

  // Shows the window in the centre of the screen, the focus on Load.
  void Show();
  // The files named on the command line (full paths, UTF-8): one is loaded
  // as Load does with a name chosen in its dialog, several are refused.
  void OpenFiles(const std::vector<std::string>& paths);

  HWND Handle = nullptr;
  HWND BottomPanel = nullptr;
  HWND MainPanel = nullptr;
  HWND Memo = nullptr;
  HWND LoadButton = nullptr;
  HWND PrintButton = nullptr;
  HWND DoneButton = nullptr;
  HWND LoadedFileLabel = nullptr;
  HWND ShowMaterialsCheckbox = nullptr;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateControls();
  void LayOut();
  void OnCommand(int id);
  void OnDropFiles(HDROP drop);

  // The view the shared behaviour drives: this window's controls and dialogs.
  class FormView;
  std::unique_ptr<FormView> View;
  MainWindowBehaviour Behaviour;
  ScopedFont MemoFont;
  HACCEL Shortcuts = nullptr;
  bool ReportCommandsEnabled = false;
};
