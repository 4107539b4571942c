/*
 * Scales lengths given for 96 dots per inch to the screen's resolution, and supplies the form's
 * font and text measuring.
 */
#include "win/form_units_win.h"

#include "win/described_controls_win.h"
#include "winsupport/scoped_win.h"

namespace {

int ScreenDpi() {
  static const int dpi = [] {
    const ScopedWindowDc screen(nullptr);
    const int pixelsPerInch = ::GetDeviceCaps(screen.Get(), LOGPIXELSY);
    return pixelsPerInch > 0 ? pixelsPerInch : 96;
  }();
  return dpi;
}

}  // namespace

int Scale(int pixels) {
  return ::MulDiv(pixels, ScreenDpi(), 96);
}

RECT ScaledRect(int left, int top, int width, int height) {
  // Scales the edges, not the width, so neighbours still meet: at 120 dpi, left 10 and width 11
  // end at 26, where a control at 21 starts.
  return RECT{Scale(left), Scale(top), Scale(left + width), Scale(top + height)};
}

HFONT FormFont() {
  // Created once and shared, so callers must not delete it.
  static const HFONT font =
      CreateFontOf(FormFontDescription, DEFAULT_CHARSET, DEFAULT_PITCH | FF_SWISS);
  return font;
}

SIZE TextSize(HFONT font, const wchar_t* text) {
  // Measured as a static control draws its text, on one line.
  const ScopedWindowDc screen(nullptr);
  const ScopedSelect select(screen.Get(), font);
  RECT bounds{};
  ::DrawTextW(screen.Get(), text, -1, &bounds, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}
