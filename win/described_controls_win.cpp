/*
 * Converts described rectangles, keys, colours, fonts and buttons to Win32 structures and handles;
 * lengths pass through Scale and captions through WideText.
 */
#include "win/described_controls_win.h"

#include "report/wide_text_win.h"
#include "win/form_units_win.h"

RECT ScaledRect(const ControlRect& rect) {
  return ScaledRect(rect.Left, rect.Top, rect.Width, rect.Height);
}

// The key must have a letter or a function key number, and a letter wins over a number. Number 5
// without a letter gives VK_F1 + 5 - 1, which is VK_F5.
ACCEL AcceleratorOf(KeyStroke key, WORD command) {
  BYTE flags = FVIRTKEY;
  if (key.Control)
    flags |= FCONTROL;
  if (key.Shift)
    flags |= FSHIFT;
  // The virtual keys of the letters are their capitals.
  const auto virtualKey =
      static_cast<WORD>(key.Letter != '\0' ? key.Letter : VK_F1 + key.FunctionKey - 1);
  return {flags, virtualKey, command};
}

std::wstring MenuText(const char* caption, KeyStroke key) {
  std::wstring text = WideText(caption);
  if (key.Letter != '\0' || key.FunctionKey != 0)
    text += L"\t" + WideText(KeyStrokeText(key));
  return text;
}

COLORREF ColourRefOf(Colour colour) {
  return RGB(colour.Red, colour.Green, colour.Blue);
}

HFONT CreateFontOf(const FontDescription& font, BYTE charSet, BYTE pitchAndFamily) {
  // A negative height asks GDI for the height of the characters, without the cell's internal
  // leading.
  return ::CreateFontW(-Scale(font.PixelHeight), 0, 0, 0, FW_NORMAL, font.Italic ? TRUE : FALSE,
                       FALSE, FALSE, charSet, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, pitchAndFamily, WideText(font.Face).c_str());
}

// A new button draws in the system font until WM_SETFONT; the form's font is shared, so the button
// must not delete it.
HWND MakeButton(HWND parent, int id, const ControlDescription& control, DWORD kind) {
  const RECT rect = ScaledRect(control.Rect);
  const HWND button = ::CreateWindowExW(
      0, L"BUTTON", WideText(control.Caption).c_str(),
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | kind, rect.left, rect.top,
      rect.right - rect.left, rect.bottom - rect.top, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr), nullptr);
  ::SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(FormFont()), FALSE);
  return button;
}
