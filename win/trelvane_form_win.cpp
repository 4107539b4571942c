/*
 * Runs the main window as a thin layer over Behaviour, which makes the decisions. Window messages
 * come in through WindowProc and HandleMessage; buttons, shortcuts and menu choices all end in
 * OnCommand, which calls Behaviour. Behaviour acts back on the window through FormView, the nested
 * class that sets texts, shows dialogs and starts printing. The constructor builds everything in a
 * fixed order, with Behaviour.FormCreate last, since that may use any control. Closing the window
 * posts the quit that ends the message loop.
 */
#include "win/trelvane_form_win.h"

#include <oleacc.h>
#include <shellapi.h>

#include <optional>
#include <utility>
#include <vector>

#include "desktop/main_window_description.h"
#include "desktop/main_window_view.h"
#include "printing/print_command_flow.h"
#include "report/wide_text_win.h"
#include "settings/settings_store.h"
#include "win/compare_form_win.h"
#include "win/described_controls_win.h"
#include "win/dialogs_win.h"
#include "win/form_units_win.h"
#include "win/message_loop_win.h"
#include "win/panel_win.h"
#include "win/report_view_win.h"
#include "win/resource_ids.h"
#include "win/splash_form_win.h"
#include "win/windows_print_platform_win.h"

namespace MainWindow = MainWindowDescription;

namespace {

constexpr wchar_t MainWindowClass[] = L"TTrelvaneForm";
constexpr DWORD WindowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD WindowExStyle = WS_EX_CONTROLPARENT | WS_EX_ACCEPTFILES;

// Starts at 100 to stay clear of IDOK and IDCANCEL, which the dialog keyboard handling sends, and
// ends far below the report view's commands at 40001; OnCommand tells them all apart by number
// alone.
enum MainControlId {
  BottomPanelId = 100,
  MainPanelId,
  MemoId,
  LoadButtonId,
  PrintButtonId,
  DoneButtonId,
  LoadedFileLabelId,
  ShowMaterialsCheckboxId,
};

// The window's outer size for its initial client area, also its minimum.
SIZE InitialWindowSize() {
  // After the adjustment left and top can be negative, so the size is taken as a difference and
  // not from right and bottom.
  RECT frame = ScaledRect(0, 0, MainWindow::ClientSize.Width, MainWindow::ClientSize.Height);
  ::AdjustWindowRectEx(&frame, WindowStyle, FALSE, WindowExStyle);
  return {frame.right - frame.left, frame.bottom - frame.top};
}

// The report view's commands anywhere in the window, as in its menu, and the
// buttons' keys.
HACCEL CreateShortcuts() {
  // A button's key carries the button's own control id, so OnCommand cannot tell the key from a
  // click and needs no case of its own for it.
  ACCEL keys[] = {
      AcceleratorOf(MainWindow::CompareCommand.Key, CompareCommand),
      AcceleratorOf(MainWindow::ReloadCommand.Key, ReloadCommand),
      AcceleratorOf(MainWindow::LoadButton.Key, LoadButtonId),
      AcceleratorOf(MainWindow::PrintButton.Key, PrintButtonId),
      AcceleratorOf(MainWindow::DoneButton.Key, DoneButtonId),
  };
  return ::CreateAcceleratorTableW(keys, static_cast<int>(std::size(keys)));
}

// The name a screen reader says for a control that has no caption of its
// own. Without the accessibility service the control keeps what it had.
void SetAccessibleName(HWND control, const wchar_t* name) {
  // Needs COM running on this thread; wWinMain starts it before it makes the form.
  IAccPropServices* services = nullptr;
  if (FAILED(::CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&services))))
    return;
  services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME,
                           name);
  services->Release();
}

// After a dialog or box, the focus goes back where it was: the platform
// does not always give it back by itself.
class FocusKeeper {
 public:
  // Null when no window of this thread has the focus; then nothing is given back.
  FocusKeeper() : Focus(::GetFocus()) {}
  // The window may have been destroyed while the dialog was up, hence the IsWindow test.
  ~FocusKeeper() {
    if (Focus != nullptr && ::IsWindow(Focus))
      ::SetFocus(Focus);
  }
  // A copy would set the focus a second time, at some other moment.
  FocusKeeper(const FocusKeeper&) = delete;
  FocusKeeper& operator=(const FocusKeeper&) = delete;

 private:
  HWND Focus;
};

}  // namespace

// Keeps a reference to the form and looks up its handles at each call, so it can be made before
// the window exists. The methods that use a control work only once that control has been created.
class TTrelvaneForm::FormView final : public MainWindowView {
  TTrelvaneForm& Form;
  std::optional<ReportViewLineList> MemoList;  // the report view as a line list

 public:
  explicit FormView(TTrelvaneForm& form) : Form(form) {}

  std::string ProgramPath() const override { return ProgramFilePath(); }
  void ShowSplash() override { ::ShowSplash(); }
  void SetTitle(const std::string& title) override {
    ::SetWindowTextW(Form.Handle, WideText(title).c_str());
  }
  void SetLoadedFileCaption(const std::string& caption) override {
    // The label grows with its text and is never cut or wrapped.
    const std::wstring text = WideText(caption);
    // The new size is applied at HWND_BOTTOM, which keeps the label beneath the buttons, and the
    // strip is then repainted so that nothing of a longer caption stays behind.
    const SIZE size = TextSize(FormFont(), text.c_str());
    ::SetWindowTextW(Form.LoadedFileLabel, text.c_str());
    ::SetWindowPos(Form.LoadedFileLabel, HWND_BOTTOM, 0, 0, size.cx, size.cy,
                   SWP_NOMOVE | SWP_NOACTIVATE);
    ::InvalidateRect(Form.BottomPanel, nullptr, TRUE);
  }
  void ClearReport() override { ::SetWindowTextW(Form.Memo, L""); }
  LineList& ReportLines() override {
    // Made on first use, since Memo does not exist yet when the view is constructed. The same list
    // is returned from then on, because it holds the update depth and the lines not yet shown.
    if (!MemoList)
      MemoList.emplace(Form.Memo);
    return *MemoList;
  }
  // Read back from the control, so the caller gets the lines as they appear.
  std::vector<std::u32string> ShownReportLines() const override {
    return ReportViewLines(Form.Memo);
  }
  bool ShowMaterialsChecked() const override {
    return ::SendMessageW(Form.ShowMaterialsCheckbox, BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  void EnableReportCommands(bool enabled) override {
    // Two switches that must change together: the flag stops the shortcuts in OnCommand, the
    // property greys the menu entries.
    Form.ReportCommandsEnabled = enabled;
    EnableReportViewCommands(Form.Memo, enabled);
  }
  std::optional<std::string> ChooseCalibrationFile(const std::string& directory) override {
    // Destroyed when the method returns, which is after the dialog has closed.
    const FocusKeeper focus;
    return ChooseFileToOpen(Form.Handle, directory);
  }
  void ShowErrorBox(const std::string& caption, const std::string& text) override {
    const FocusKeeper focus;
    // While the main window is hidden, as it is before Show, the box gets no owner.
    ShowErrorMessage(::IsWindowVisible(Form.Handle) ? Form.Handle : nullptr, caption, text);
  }
  void ShowStandardErrorBox(const std::string& text) override {
    ShowErrorBox(ApplicationTitle(), text);
  }
  void ShowWarningBox(const std::string& caption, const std::string& text) override {
    const FocusKeeper focus;
    ShowWarningMessage(::IsWindowVisible(Form.Handle) ? Form.Handle : nullptr, caption, text);
  }
  void PrintReport(PrintCommandFlow& flow, const std::vector<std::u32string>& lines,
                   const std::string&) override {
    // No print to a file here: the system's PDF printer is a printer.
    const FocusKeeper focus;
    // Exists for this one run. It is declared after the focus keeper and so destroyed before it:
    // the focus returns when printing is over.
    WindowsPrintPlatform platform(Form.Handle);
    flow.Run(platform, lines);
  }
  void ShowComparison(const std::string& thisPath, const std::string& otherPath,
                      std::vector<ComparedField> fields) override {
    TCompareForm::Show(Form.Handle, thisPath, otherPath, std::move(fields));
  }
  // Sent and not posted, so the window may already be destroyed and Handle null when this returns.
  void CloseWindow() override { ::SendMessageW(Form.Handle, WM_CLOSE, 0, 0); }
};

// Members are initialised in the order of their declaration, so View has to be declared ahead of
// Behaviour, which is built on it. FormView merely stores the reference here, as the window does
// not exist yet.
TTrelvaneForm::TTrelvaneForm()
    : View(std::make_unique<FormView>(*this)), Behaviour(*View, MakeUserSettingsStore) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  // When the class is already registered, the lookup succeeds and the registration is skipped.
  if (!::GetClassInfoExW(windowClass.hInstance, MainWindowClass, &windowClass)) {
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = MainWindowClass;
    windowClass.hIcon = static_cast<HICON>(::LoadImageW(
        windowClass.hInstance, MAKEINTRESOURCEW(IDI_TRELVANE), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    ::RegisterClassExW(&windowClass);
  }
  const SIZE size = InitialWindowSize();
  // Passing this lets WindowProc tie the window to the form during the call. The position is
  // provisional; Show centres the window.
  Handle = ::CreateWindowExW(WindowExStyle, MainWindowClass, L"", WindowStyle, CW_USEDEFAULT,
                             CW_USEDEFAULT, size.cx, size.cy, nullptr, nullptr,
                             ::GetModuleHandleW(nullptr), this);
  CreateControls();
  Shortcuts = CreateShortcuts();
  SetShortcuts(Handle, Shortcuts);
  // From here on Tab, the arrow keys and Enter work as in a dialog; WM_DESTROY takes the window
  // off the list again.
  AddDialogKeyboardWindow(Handle);
  // Last, because Behaviour may call back into the view, which needs the controls made above.
  Behaviour.FormCreate();
}

// Handle is null if the user has already closed the window. If not, WM_DESTROY is handled during
// this call, while the members are still alive. The shortcut table goes after the window, when the
// message loop no longer uses it, and the memo's font after both, as a member.
TTrelvaneForm::~TTrelvaneForm() {
  if (Handle != nullptr)
    ::DestroyWindow(Handle);
  if (Shortcuts != nullptr)
    ::DestroyAcceleratorTable(Shortcuts);
}

void TTrelvaneForm::CreateControls() {
  // The bottom strip first: it comes first in the tab order.
  BottomPanel = CreatePanel(Handle, BottomPanelId, RECT{}, {});
  // Both panels and the report view start with empty rectangles; LayOut gives them their places.
  MainPanel = CreatePanel(Handle, MainPanelId, RECT{}, {});
  LoadButton = MakeButton(BottomPanel, LoadButtonId, MainWindow::LoadButton, BS_PUSHBUTTON);
  PrintButton = MakeButton(BottomPanel, PrintButtonId, MainWindow::PrintButton, BS_PUSHBUTTON);
  DoneButton = MakeButton(BottomPanel, DoneButtonId, MainWindow::DoneButton, BS_PUSHBUTTON);
  ShowMaterialsCheckbox = MakeButton(BottomPanel, ShowMaterialsCheckboxId,
                                     MainWindow::ShowMaterialsCheckbox, BS_AUTOCHECKBOX);
  // Made last, so that it lies beneath the other controls of the strip: a
  // long file name runs under the check box and the buttons, which keep their
  // looks and their clicks.
  LoadedFileLabel =
      CreateLabel(BottomPanel, LoadedFileLabelId, ScaledRect(MainWindow::LoadedFileLabel.Rect), L"",
                  SS_LEFTNOWORDWRAP);
  // Goes through the view so that the label is sized to its text from the start.
  View->SetLoadedFileCaption(MainWindow::LoadedFileLabel.Caption);

  MemoFont.Reset(CreateFontOf(MainWindow::MemoFont, ANSI_CHARSET, FIXED_PITCH | FF_MODERN));
  // Handle is the command target: the menu's choices arrive in OnCommand beside the buttons'
  // clicks.
  Memo = CreateReportView(MainPanel, MemoId, RECT{}, MemoFont.Get(), Handle);
  SetAccessibleName(Memo, WideText(AccessibleNameOf(MainWindow::Memo)).c_str());
  // Needed here, because any WM_SIZE sent while the window was being created came before Memo
  // existed and was passed over.
  LayOut();
}

// The strip keeps its height at the bottom and the report takes the rest. With a client area of
// 400 by 300, a strip of 40 and a border of 5, the main panel is 400 by 260 and the report view
// 390 by 250 at (5, 5).
void TTrelvaneForm::LayOut() {
  RECT client{};
  ::GetClientRect(Handle, &client);
  const int bottomHeight = Scale(MainWindow::BottomPanelHeight);
  const int border = Scale(MainWindow::MainPanelBorder);
  // Kept from going below 0 when the client area is lower than the strip, as in a minimised
  // window.
  const int mainHeight = client.bottom - bottomHeight > 0 ? client.bottom - bottomHeight : 0;
  ::MoveWindow(BottomPanel, 0, mainHeight, client.right, bottomHeight, TRUE);
  ::MoveWindow(MainPanel, 0, 0, client.right, mainHeight, TRUE);
  ::MoveWindow(Memo, border, border, client.right - 2 * border, mainHeight - 2 * border, TRUE);
  // Done keeps its distance from the right edge when the window is widened.
  const ControlRect& done = MainWindow::DoneButton.Rect;
  ::MoveWindow(DoneButton,
               client.right - Scale(MainWindow::DoneButtonRightDistance) - Scale(done.Width),
               Scale(done.Top), Scale(done.Width), Scale(done.Height), TRUE);
}

// Centres the window in the main screen's work area, which leaves out the taskbar. In a work area
// of 1920 by 1040 from (0, 0), a window of 800 by 600 goes to (560, 220). The focus starts on
// Load, so that the keyboard works at once.
void TTrelvaneForm::Show() {
  const SIZE size = InitialWindowSize();
  RECT work{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  ::SetWindowPos(Handle, nullptr, work.left + (work.right - work.left - size.cx) / 2,
                 work.top + (work.bottom - work.top - size.cy) / 2, size.cx, size.cy, SWP_NOZORDER);
  ::ShowWindow(Handle, SW_SHOW);
  ::SetForegroundWindow(Handle);
  ::SetFocus(LoadButton);
}

void TTrelvaneForm::OpenFiles(const std::vector<std::string>& paths) {
  Behaviour.FilesNamed(paths);
}

LRESULT CALLBACK TTrelvaneForm::WindowProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  // Stored at this early message, so that the rest of the creation messages reach HandleMessage.
  // Handle is set here too, because CreateWindowExW has not returned yet and HandleMessage uses
  // it.
  if (message == WM_NCCREATE) {
    auto* form =
        static_cast<TTrelvaneForm*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    form->Handle = window;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<TTrelvaneForm*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  // Messages before WM_NCCREATE, and those after WM_DESTROY has cleared the pointer, get the
  // default handling.
  if (form == nullptr || form->Handle != window)
    return ::DefWindowProcW(window, message, wParam, lParam);
  return form->HandleMessage(message, wParam, lParam);
}

LRESULT TTrelvaneForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam));
      return 0;
    case WM_SIZE:
      // Memo is the last control made, so once it exists LayOut can move them all.
      if (Memo != nullptr)
        LayOut();
      return 0;
    case WM_GETMINMAXINFO: {
      const SIZE minimum = InitialWindowSize();
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {minimum.cx, minimum.cy};
      return 0;
    }
    case WM_SETCURSOR:
      // Controls pass this message to their parent first, so TRUE keeps the hour-glass over the
      // panels and buttons too.
      if (ShowHourGlassCursor())
        return TRUE;
      break;
    case WM_DROPFILES:
      OnDropFiles(reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_CLOSE:
      // The close box ends the program as Done does, without a question.
      if (Behaviour.MayClose())
        ::DestroyWindow(Handle);
      return 0;
    case WM_DESTROY:
      // Before Handle is cleared, which this call needs. It also detaches the shortcuts from the
      // window.
      RemoveDialogKeyboardWindow(Handle);
      ::SetWindowLongPtrW(Handle, GWLP_USERDATA, 0);
      // Tells the destructor that there is no window left to destroy.
      Handle = nullptr;
      ::PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(Handle, message, wParam, lParam);
}

// Works on the id alone; the notification code in the high word has been dropped, so clicks,
// shortcuts and menu choices are treated alike.
void TTrelvaneForm::OnCommand(int id) {
  switch (id) {
    case LoadButtonId:
      Behaviour.LoadButtonClick();
      break;
    case PrintButtonId:
      Behaviour.PrintButtonClick();
      break;
    case DoneButtonId:
      Behaviour.DoneButtonClick();
      break;
    case CopyCommand:
      ::SendMessageW(Memo, WM_COPY, 0, 0);
      break;
    case SelectAllCommand:
      ::SendMessageW(Memo, EM_SETSEL, 0, -1);
      break;
    case CompareCommand:
      // The shortcut arrives even when the menu entry is grey, so the flag is tested here as well.
      if (ReportCommandsEnabled)
        Behaviour.CompareActionExecute();
      break;
    case ReloadCommand:
      if (ReportCommandsEnabled)
        Behaviour.ReloadActionExecute();
      break;
    default:  // Enter's OK and Escape's cancel: the window has neither button
      break;
  }
}

void TTrelvaneForm::OnDropFiles(HDROP drop) {
  std::vector<DroppedItem> items;
  // The index 0xFFFFFFFF asks for the number of files instead of a name.
  const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    // The first call gives the length without the terminating null, hence size() + 1 in the
    // second.
    std::wstring name(::DragQueryFileW(drop, i, nullptr, 0), L'\0');
    ::DragQueryFileW(drop, i, name.data(), static_cast<UINT>(name.size() + 1));
    const std::string path = Utf8Text(name);
    items.push_back({true, path, path});
  }
  ::DragFinish(drop);
  // The paths have been copied into items, so the drop's memory is already released when Behaviour
  // starts on them.
  Behaviour.FilesDropped(items);
}
