/*
 * Pumps the thread's messages and offers each one to the keyboard handling before it is
 * dispatched: first the shortcut table, then a click of the focused button, then the dialog
 * manager's keys. RunMessageLoop and ProcessPendingMessages share this path, so keys act alike in
 * both. The window list, the shortcut window and the hour-glass flag are shared without locks, so
 * calls belong on the thread that owns the windows.
 */
#include "win/message_loop_win.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<HWND>& DialogKeyboardWindows() {
  static std::vector<HWND> windows;
  return windows;
}

HWND ShortcutWindow = nullptr;
HACCEL Shortcuts = nullptr;
bool HourGlass = false;

// Enter clicks the push button that has the focus, as Space does.
bool ClickFocusedButton(const MSG& message) {
  if (message.message != WM_KEYDOWN || message.wParam != VK_RETURN)
    return false;
  const HWND focus = ::GetFocus();
  wchar_t name[16] = {};
  if (focus == nullptr || ::GetClassNameW(focus, name, 16) == 0 ||
      ::lstrcmpiW(name, L"Button") != 0)
    return false;
  // The mask leaves the button's kind alone; a check box (BS_AUTOCHECKBOX) is refused below, so
  // Enter on it goes to the dialog manager.
  const LONG_PTR type = ::GetWindowLongPtrW(focus, GWL_STYLE) & BS_TYPEMASK;
  if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON)
    return false;
  ::SendMessageW(focus, BM_CLICK, 0, 0);
  return true;
}

// Gives a message to the keyboard handling of the program's windows; true
// when it was handled there.
bool PreTranslate(MSG& message) {
  const HWND root = message.hwnd != nullptr ? ::GetAncestor(message.hwnd, GA_ROOT) : nullptr;
  if (root == nullptr)
    return false;
  if (root == ShortcutWindow && Shortcuts != nullptr &&
      ::TranslateAcceleratorW(ShortcutWindow, Shortcuts, &message))
    return true;
  const std::vector<HWND>& windows = DialogKeyboardWindows();
  if (std::find(windows.begin(), windows.end(), root) == windows.end())
    return false;
  // Before IsDialogMessageW, which would turn Enter into the default button's command, or IDOK,
  // whichever button has the focus.
  if (ClickFocusedButton(message))
    return true;
  return ::IsDialogMessageW(root, &message) != FALSE;
}

void Dispatch(MSG& message) {
  if (!PreTranslate(message)) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

}  // namespace

void AddDialogKeyboardWindow(HWND window) {
  DialogKeyboardWindows().push_back(window);
}

void RemoveDialogKeyboardWindow(HWND window) {
  std::vector<HWND>& windows = DialogKeyboardWindows();
  windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
  if (window == ShortcutWindow)
    ShortcutWindow = nullptr;
}

void SetShortcuts(HWND window, HACCEL shortcuts) {
  ShortcutWindow = window;
  Shortcuts = shortcuts;
}

int RunMessageLoop() {
  MSG message{};
  while (::GetMessageW(&message, nullptr, 0, 0) > 0)
    Dispatch(message);
  return static_cast<int>(message.wParam);
}

void ProcessPendingMessages() {
  MSG message{};
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    // PeekMessageW has already taken the quit out of the queue; unless it is posted again, the
    // outer GetMessageW would go on waiting.
    if (message.message == WM_QUIT) {
      ::PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    Dispatch(message);
  }
}

void SetHourGlassCursor(bool on) {
  HourGlass = on;
  ::SetCursor(::LoadCursorW(nullptr, on ? IDC_WAIT : IDC_ARROW));
}

bool ShowHourGlassCursor() {
  if (!HourGlass)
    return false;
  ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
  return true;
}
