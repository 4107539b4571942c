#include "win/splash_form_win.h"

#include "desktop/splash_window_description.h"
#include "report/wide_text_win.h"
#include "win/described_controls_win.h"
#include "win/form_units_win.h"
#include "win/panel_win.h"
#include "win/resource_ids.h"
#include "winsupport/scoped_win.h"

namespace Splash = SplashWindowDescription;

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

// A centred label with its caption, or with the text given.
HWND CreateCentredLabel(HWND parent, int id, const ControlDescription& label,
                        const char* text = nullptr) {
  return CreateLabel(parent, id, ScaledRect(label.Rect),
                     WideText(text != nullptr ? text : label.Caption).c_str(), SS_CENTER);
}

void CreateControls(TSplashForm& form, const SplashResources& resources) {
  form.Panel1 = CreatePanel(form.Handle, Panel1Id, ScaledRect(Splash::Panel1.Rect),
                            {CLR_INVALID, true, false});
  form.TopPanel = CreatePanel(form.Panel1, TopPanelId, ScaledRect(Splash::TopPanel.Rect), {});
  const RECT image = ScaledRect(Splash::Image1.Rect);
  form.Image1 =
      CreatePicture(form.TopPanel, Image1Id, image.left, image.top, resources.Picture.Get());
  form.Label4 = CreateCentredLabel(form.Panel1, Label4Id, Splash::Label4);
  form.Label1 = CreateCentredLabel(form.Panel1, Label1Id, Splash::Label1);
  for (const HWND title : {form.Label4, form.Label1})
    ::SendMessageW(title, WM_SETFONT, reinterpret_cast<WPARAM>(resources.TitleFont.Get()), FALSE);
  form.Label2 = CreateCentredLabel(form.Panel1, Label2Id, Splash::Label2);
  form.Label3 = CreateCentredLabel(form.Panel1, Label3Id, Splash::Label3, Splash::Notice);
  form.ButtonPanel =
      CreatePanel(form.Panel1, ButtonPanelId, ScaledRect(Splash::ButtonPanel.Rect), {});
  form.OKButton = MakeButton(form.ButtonPanel, IDOK, Splash::OKButton, BS_DEFPUSHBUTTON);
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
      ::SetWindowTextW(window, WideText(Splash::Title).c_str());
      ::SetWindowPos(window, nullptr, 0, 0, Scale(Splash::ClientSize.Width),
                     Scale(Splash::ClientSize.Height), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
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
  // The large italic type of the program's name.
  resources.TitleFont.Reset(
      CreateFontOf(Splash::TitleFont, ANSI_CHARSET, DEFAULT_PITCH | FF_SWISS));
  resources.Picture.Reset(static_cast<HBITMAP>(
      ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_SPLASH_PICTURE), IMAGE_BITMAP,
                   0, 0, LR_CREATEDIBSECTION)));
  EmptyDialogTemplate dialog{};
  dialog.Header.style = WS_POPUP | WS_CLIPCHILDREN;
  dialog.Header.dwExtendedStyle = WS_EX_CONTROLPARENT;
  ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), &dialog.Header, nullptr, SplashProc,
                            reinterpret_cast<LPARAM>(&resources));
}
