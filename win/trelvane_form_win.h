#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/main_window_behaviour.h"
#include "desktop/main_window_view.h"
#include "win/report_view_win.h"
#include "winsupport/scoped_win.h"

// The main window: the report view and the Load, Print and Done commands,
// and in the report view's context menu Compare with... and Reload. A
// calibration file dropped on the window is loaded. What the commands do is
// the shared behaviour's; the window creates the controls and forwards their
// events.
class TTrelvaneForm final : private MainWindowView {
 public:
  // Creates the window and its controls, still hidden, and runs FormCreate,
  // which shows the splash window first.
  TTrelvaneForm();
  ~TTrelvaneForm() override;
  TTrelvaneForm(const TTrelvaneForm&) = delete;
  TTrelvaneForm& operator=(const TTrelvaneForm&) = delete;

  // Shows the window in the centre of the screen, the focus on Load.
  void Show();
  // Loads the file at path (a full path, UTF-8) as Load does with a name
  // chosen in its dialog.
  void OpenFile(const std::string& path);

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

  // The view the shared behaviour drives.
  void ShowSplash() override;
  void SetTitle(const std::string& title) override;
  std::string ProgramPath() const override;
  void SetLoadedFileCaption(const std::string& caption) override;
  void ClearReport() override;
  LineList& ReportLines() override;
  std::vector<std::u32string> ShownReportLines() const override;
  bool ShowMaterialsChecked() const override;
  void EnableReportCommands(bool enabled) override;
  std::optional<std::string> ChooseCalibrationFile(const std::string& directory) override;
  void ShowErrorBox(const std::string& caption, const std::string& text) override;
  void ShowStandardErrorBox(const std::string& text) override;
  void PrintReport(const std::vector<std::u32string>& lines,
                   const std::string& calibrationPath) override;
  void ShowComparison(const std::string& thisPath, const std::string& otherPath,
                      std::vector<ComparedField> fields) override;
  void CloseWindow() override;

  MainWindowBehaviour Behaviour;
  std::unique_ptr<ReportViewLineList> MemoList;
  ScopedFont MemoFont;
  HACCEL Shortcuts = nullptr;
  bool ReportCommandsEnabled = false;
};
