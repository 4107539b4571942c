#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "report/line_list.h"

// The report view: a read-only multi-line edit control. Each report byte is
// shown as one character, control bytes as the placeholder, as everywhere.

// Menu commands of the view's context menu, sent to the main window.
enum ReportViewCommand {
  CopyCommand = 40001,
  SelectAllCommand,
  CompareCommand,
  ReloadCommand,
};

// Creates the view in parent at rect. Its context menu and Ctrl+A go
// through the view; the menu's commands reach commandTarget as WM_COMMAND.
HWND CreateReportView(HWND parent, int id, const RECT& rect, HFONT font, HWND commandTarget);

// Whether the context menu offers Compare with... and Reload.
void EnableReportViewCommands(HWND view, bool enabled);

// The view's lines as shown; none for an empty view.
std::vector<std::u32string> ReportViewLines(HWND view);

// The view as the line list a report is appended to. Lines are gathered
// during the update and shown at its end, all at once.
class ReportViewLineList : public LineList {
 public:
  explicit ReportViewLineList(HWND view) : View(view) {}

  void BeginUpdate() override { ++UpdateDepth; }
  void Append(std::string_view line) override;
  void EndUpdate() override;

 private:
  HWND View;
  std::wstring Pending;  // lines joined by "\r\n"
  std::size_t PendingLines = 0;
  int UpdateDepth = 0;
};
