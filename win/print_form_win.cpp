/*
 * Shows a small topmost window while printing goes on and takes it away again. ShowPrintingWindow
 * first clears an earlier window, then makes the font and picture, then the window whose controls
 * draw with them; HidePrintingWindow undoes this in the opposite order. PrintForm and Resources
 * hold the one current instance, so calls need no handle but must come from one thread.
 */
#include "win/print_form_win.h"

#include "win/form_units_win.h"
#include "win/panel_win.h"
#include "win/resource_ids.h"
#include "winsupport/scoped_win.h"

TPrintForm* PrintForm = nullptr;

namespace {

constexpr wchar_t PrintWindowClass[] = L"TPrintForm";
enum PrintControlId { Panel1Id = 100, Panel2Id, Label1Id, Image1Id };

// What the window draws with, for as long as it is up.
struct PrintFormResources {
  ScopedFont LabelFont;
  ScopedBitmap Picture;
};
PrintFormResources* Resources = nullptr;

// Together with WS_EX_NOACTIVATE and SW_SHOWNOACTIVATE, this keeps the active window active, even
// when the progress window is clicked.
LRESULT CALLBACK PrintFormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEACTIVATE)
    return MA_NOACTIVATE;
  return ::DefWindowProcW(window, message, wParam, lParam);
}

void RegisterWindowClass() {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  if (::GetClassInfoExW(::GetModuleHandleW(nullptr), PrintWindowClass, &windowClass))
    return;
  windowClass.lpfnWndProc = PrintFormProc;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_WAIT);
  windowClass.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = PrintWindowClass;
  ::RegisterClassExW(&windowClass);
}

}  // namespace

void ShowPrintingWindow() {
  // Otherwise a second call would overwrite both pointers, leaving the first window on the screen
  // with nothing to destroy it by.
  HidePrintingWindow();
  RegisterWindowClass();
  Resources = new PrintFormResources;
  // A negative height asks for that character height, without the font's internal leading.
  Resources->LabelFont.Reset(::CreateFontW(
      -Scale(16), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif"));
  Resources->Picture.Reset(static_cast<HBITMAP>(
      ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_PRINTING_PICTURE),
                   IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));

  auto* form = new TPrintForm;
  const int width = Scale(235);
  const int height = Scale(66);
  form->Handle = ::CreateWindowExW(
      WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, PrintWindowClass, L"Printing", WS_POPUP,
      (::GetSystemMetrics(SM_CXSCREEN) - width) / 2, (::GetSystemMetrics(SM_CYSCREEN) - height) / 2,
      width, height, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
  form->Panel1 =
      CreatePanel(form->Handle, Panel1Id, ScaledRect(0, 0, 235, 66), {CLR_INVALID, true, true});
  // Inset by 4 on each side, the width of Panel1's bevels and black border at 96 dpi: 235 - 8 =
  // 227 and 66 - 8 = 58.
  form->Panel2 = CreatePanel(form->Panel1, Panel2Id, ScaledRect(4, 4, 227, 58),
                             {RGB(255, 255, 255), false, false});
  form->Image1 =
      CreatePicture(form->Panel2, Image1Id, Scale(12), Scale(8), Resources->Picture.Get());
  // Measured in the bold font, because CreateLabel starts with the form's font and the label would
  // otherwise be given the wrong size.
  const SIZE text = TextSize(Resources->LabelFont.Get(), L"Printing....");
  form->Label1 = CreateLabel(form->Panel2, Label1Id,
                             RECT{Scale(88), Scale(20), Scale(88) + text.cx, Scale(20) + text.cy},
                             L"Printing....", SS_LEFTNOWORDWRAP);
  ::SendMessageW(form->Label1, WM_SETFONT, reinterpret_cast<WPARAM>(Resources->LabelFont.Get()),
                 FALSE);
  ::ShowWindow(form->Handle, SW_SHOWNOACTIVATE);
  ::UpdateWindow(form->Handle);
  PrintForm = form;
}

void HidePrintingWindow() {
  if (PrintForm != nullptr) {
    ::DestroyWindow(PrintForm->Handle);
    delete PrintForm;
    PrintForm = nullptr;
  }
  // After the window, whose label and picture use the font and bitmap until they are destroyed.
  // Deleting null is harmless, so hiding twice does nothing.
  delete Resources;
  Resources = nullptr;
}
