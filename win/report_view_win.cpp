/*
 * Turns a read-only edit control into the report view by subclassing it and hanging two window
 * properties on it: the window that receives its commands, and a mark that a report is there. The
 * context menu reads both when it opens and sends the chosen command to that window.
 * ReportViewLineList gathers lines and writes them with one replacement of the text;
 * ReportViewLines reads them back by splitting that text at its line breaks.
 */
#include "win/report_view_win.h"

#include <commctrl.h>

#include "desktop/main_window_description.h"
#include "report/display_text.h"
#include "win/described_controls_win.h"
#include "winsupport/u16_text_win.h"

namespace {

// Its presence is what counts: the value stored is just a non-null handle.
constexpr wchar_t CommandsEnabledProperty[] = L"TrelvaneReportCommands";

// The length leaves out the terminating null, so the buffer is passed as size() + 1; the null
// lands on the string's own terminator. The final resize follows the count actually copied, which
// may be less than the length announced.
std::wstring ViewText(HWND view) {
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(view)), L'\0');
  if (!text.empty())
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(view, text.data(), static_cast<int>(text.size() + 1))));
  return text;
}

void ShowContextMenu(HWND view, LPARAM position) {
  // Read as signed, since a screen to the left of or above the main one has negative coordinates:
  // a low word of 0xFFF6 is -10, not 65526.
  POINT at{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
  if (at.x == -1 && at.y == -1) {  // from the keyboard: at the view's corner
    at = {0, 0};
    ::ClientToScreen(view, &at);
  }
  DWORD start = 0;
  DWORD end = 0;
  ::SendMessageW(view, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const bool hasReport = ::GetPropW(view, CommandsEnabledProperty) != nullptr;
  const HMENU menu = ::CreatePopupMenu();
  // Equal ends mean an empty selection, with nothing to copy.
  const UINT copy = MF_STRING | (start != end ? 0u : MF_GRAYED);
  const UINT reportCommand = MF_STRING | (hasReport ? 0u : MF_GRAYED);
  const auto entry = [menu](UINT flags, UINT command, const CommandDescription& described) {
    ::AppendMenuW(menu, flags, command, MenuText(described.Caption, described.Key).c_str());
  };
  entry(copy, CopyCommand, CopyCommandDescription);
  // The edit control's own Select All.
  ::AppendMenuW(menu, MF_STRING, SelectAllCommand, L"Select &All\tCtrl+A");
  ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  entry(reportCommand, CompareCommand, MainWindowDescription::CompareCommand);
  entry(reportCommand, ReloadCommand, MainWindowDescription::ReloadCommand);
  const HWND owner = ::GetAncestor(view, GA_ROOT);
  // TPM_RETURNCMD hands the choice back instead of posting it to the owner, so it can go to the
  // command target; 0 means the menu was dismissed.
  const UINT chosen = static_cast<UINT>(
      ::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, owner, nullptr));
  ::DestroyMenu(menu);
  if (chosen != 0)
    ::SendMessageW(reinterpret_cast<HWND>(::GetPropW(view, L"TrelvaneCommandTarget")), WM_COMMAND,
                   chosen, 0);
}

LRESULT CALLBACK ReportViewProc(HWND view, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR) {
  switch (message) {
    case WM_CONTEXTMENU:
      ShowContextMenu(view, lParam);
      return 0;
    case WM_GETDLGCODE:
      // Tab and Shift+Tab move the focus on, as from any other control: a
      // multi-line edit control would keep them.
      return ::DefSubclassProc(view, message, wParam, lParam) & ~(DLGC_WANTTAB | DLGC_WANTALLKEYS);
    case WM_KEYDOWN:
      // The read-only edit control does not select all by itself.
      if (wParam == 'A' && (::GetKeyState(VK_CONTROL) & 0x8000) != 0) {
        ::SendMessageW(view, EM_SETSEL, 0, -1);
        // Handled here, so the edit control does not see the key as well.
        return 0;
      }
      break;
    case WM_NCDESTROY:
      ::RemovePropW(view, CommandsEnabledProperty);
      ::RemovePropW(view, L"TrelvaneCommandTarget");
      ::RemoveWindowSubclass(view, ReportViewProc, 0);
      // The message still goes on to the edit control below, which needs it to release what it
      // holds.
      break;
    default:
      break;
  }
  return ::DefSubclassProc(view, message, wParam, lParam);
}

}  // namespace

HWND CreateReportView(HWND parent, int id, const RECT& rect, HFONT font, HWND commandTarget) {
  const HWND view = ::CreateWindowExW(
      WS_EX_CLIENTEDGE, L"EDIT", L"",
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY |
          ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_NOHIDESEL,
      rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr), nullptr);
  ::SendMessageW(view, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // No limit but memory: a report with long file texts is longer than the
  // control's default.
  ::SendMessageW(view, EM_SETLIMITTEXT, 0, 0);
  ::SetPropW(view, L"TrelvaneCommandTarget", commandTarget);
  ::SetWindowSubclass(view, ReportViewProc, 0, 0);
  return view;
}

// Takes effect when the menu is next opened. It governs the menu alone; a keyboard shortcut does
// not pass through here.
void EnableReportViewCommands(HWND view, bool enabled) {
  if (enabled)
    ::SetPropW(view, CommandsEnabledProperty, reinterpret_cast<HANDLE>(1));
  else
    ::RemovePropW(view, CommandsEnabledProperty);
}

std::vector<std::u32string> ReportViewLines(HWND view) {
  std::vector<std::u32string> lines;
  const std::wstring text = ViewText(view);
  if (text.empty())
    return lines;
  std::size_t start = 0;
  // "A\r\nB" gives "A" and "B"; "A\r\n" gives "A" and an empty line. For the last line end is
  // npos, and substr cuts the huge length down to what is left.
  for (;;) {
    const std::size_t end = text.find(L"\r\n", start);
    lines.push_back(ToU32(std::wstring_view(text).substr(start, end - start)));
    if (end == std::wstring::npos)
      return lines;
    start = end + 2;
  }
}

// Lines are counted apart from the text because a first line may be empty: "" and then "x" must
// give "\r\nx". Outside an update the line is shown at once, through EndUpdate.
void ReportViewLineList::Append(std::string_view line) {
  if (PendingLines++ > 0)
    Pending += L"\r\n";
  Pending += ToWide(DisplayText(line));
  if (UpdateDepth == 0)
    EndUpdate();
}

// With nested updates only the outermost end shows the text. The depth is tested before it is
// lowered because Append calls this at depth 0, and it must not go negative.
void ReportViewLineList::EndUpdate() {
  if (UpdateDepth > 0)
    --UpdateDepth;
  if (UpdateDepth > 0 || PendingLines == 0)
    return;
  // One WM_SETTEXT draws the view once, where appending line by line would
  // lay it out again for every line.
  std::wstring text = ViewText(View);
  // A break goes between old and new text only: "a" shown with "b" and "c" pending becomes
  // "a\r\nb\r\nc".
  if (!text.empty())
    text += L"\r\n";
  text += Pending;
  Pending.clear();
  PendingLines = 0;
  ::SetWindowTextW(View, text.c_str());
}
