#include "win/splash_form_win.h"

#include "desktop/splash_notice.h"
#include "report/wide_text_win.h"
#include "win/form_units_win.h"
#include "win/panel_win.h"
#include "win/resource_ids.h"
#include "winsupport/scoped_win.h"

namespace {

enum SplashControlId {
  Panel1Id = 100,
  TopPanelId,
  Label1Id,
  Label2Id,
  Label3Id,
  ButtonPanelId,
  Label4Id,
  Image1Id
};

// The resources the window draws with, for as long as it is up.
struct SplashResources {
  ScopedFont TitleFont;
  ScopedBitmap Picture;
};

// The large italic type of the program's name.
HFONT CreateTitleFont() {
  return ::CreateFontW(-Scale(35), 0, 0, 0, FW_NORMAL, TRUE, FALSE, FALSE, ANSI_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, L"Arial");
}

void CreateControls(TSplashForm& form, const SplashResources& resources) {
  const HWND window = form.Handle;
  form.Panel1 =
      CreatePanel(window, Panel1Id, ScaledRect(0, 0, 340, 345), {CLR_INVALID, true, false});
  form.TopPanel = CreatePanel(form.Panel1, TopPanelId, ScaledRect(2, 2, 336, 191), {});
  form.Image1 = CreatePicture(form.TopPanel, Image1Id, Scale(24), 0, resources.Picture.Get());
  const DWORD centred = SS_CENTER;
  form.Label4 =
      CreateLabel(form.Panel1, Label4Id, ScaledRect(2, 192, 336, 40), L"Dezezuvo", centred);
  form.Label1 =
      CreateLabel(form.Panel1, Label1Id, ScaledRect(2, 228, 336, 40), L"Trelvane", centred);
  for (const HWND title : {form.Label4, form.Label1})
    ::SendMessageW(title, WM_SETFONT, reinterpret_cast<WPARAM>(resources.TitleFont.Get()), FALSE);
  form.Label2 = CreateLabel(form.Panel1, Label2Id, ScaledRect(2, 272, 336, 13), L"v2.0", centred);
  form.Label3 = CreateLabel(form.Panel1, Label3Id, ScaledRect(2, 288, 336, 13),
                            WideText(SplashNotice).c_str(), centred);
  form.ButtonPanel = CreatePanel(form.Panel1, ButtonPanelId, ScaledRect(2, 302, 336, 41), {});
  const RECT ok = ScaledRect(132, 8, 75, 25);
  form.OKButton = ::CreateWindowExW(
      0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, ok.left, ok.top,
      ok.right - ok.left, ok.bottom - ok.top, form.ButtonPanel,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), ::GetModuleHandleW(nullptr), nullptr);
  ::SendMessageW(form.OKButton, WM_SETFONT, reinterpret_cast<WPARAM>(FormFont()), FALSE);
}

void CentreOnScreen(HWND window) {
  RECT frame{};
  ::GetWindowRect(window, &frame);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  ::SetWindowPos(window, nullptr, (::GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                 (::GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK SplashProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      auto* resources = reinterpret_cast<SplashResources*>(lParam);
      TSplashForm form;
      form.Handle = window;
      ::SetWindowTextW(window, L"Dezezuvo Trelvane");
      ::SetWindowPos(window, nullptr, 0, 0, Scale(340), Scale(345),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      CreateControls(form, *resources);
      CentreOnScreen(window);
      ::SetFocus(form.OKButton);
      // The focus is set here; the dialog manager is not to move it.
      return FALSE;
    }
    case WM_COMMAND:
      // OK, Enter and Space close the window; Escape's cancel does nothing.
      if (LOWORD(wParam) == IDOK)
        ::EndDialog(window, IDOK);
      return TRUE;
    case WM_CLOSE:
      // A close request must not stop start-up: it ends the window as OK does.
      ::EndDialog(window, IDOK);
      return TRUE;
    default:
      return FALSE;
  }
}

// An empty dialog without border or title bar; the controls are made when it
// starts, in pixels.
struct EmptyDialogTemplate {
  DLGTEMPLATE Header;
  WORD Menu = 0;
  WORD WindowClass = 0;
  WORD Title = 0;
};

}  // namespace

void ShowSplash() {
  SplashResources resources;
  resources.TitleFont.Reset(CreateTitleFont());
  resources.Picture.Reset(static_cast<HBITMAP>(
      ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_SPLASH_PICTURE), IMAGE_BITMAP,
                   0, 0, LR_CREATEDIBSECTION)));
  EmptyDialogTemplate dialog{};
  dialog.Header.style = WS_POPUP | WS_CLIPCHILDREN;
  dialog.Header.dwExtendedStyle = WS_EX_CONTROLPARENT;
  ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), &dialog.Header, nullptr, SplashProc,
                            reinterpret_cast<LPARAM>(&resources));
}
