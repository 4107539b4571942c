/*
 * Implements two window classes and a label helper from which the program's windows are built. A
 * panel keeps its look and brush in a PanelState hung on the window; it paints itself, answers its
 * controls' colour requests and sends their commands up to its parent, so a command climbs through
 * nested panels to the window that handles it. A picture asks its parent for a background brush
 * and draws its bitmap over it. Both classes are registered when the first window of their kind is
 * created.
 */
#include "win/panel_win.h"

#include <memory>

#include "win/form_units_win.h"
#include "winsupport/scoped_win.h"

namespace {

constexpr wchar_t PanelClass[] = L"TrelvanePanel";
constexpr wchar_t PictureClass[] = L"TrelvanePicture";

// Owned by the panel's window: made in WM_NCCREATE, deleted in WM_NCDESTROY. The brush is kept
// because WM_CTLCOLOR answers hand it out, and it must outlive the control's painting.
struct PanelState {
  PanelLook Look;
  ScopedBrush Brush;
};

// Null before WM_NCCREATE has stored the state and after WM_NCDESTROY has cleared it, so callers
// test it.
PanelState* StateOf(HWND panel) {
  return reinterpret_cast<PanelState*>(::GetWindowLongPtrW(panel, GWLP_USERDATA));
}

COLORREF ColourOf(const PanelLook& look) {
  return look.Colour == CLR_INVALID ? ::GetSysColor(COLOR_BTNFACE) : look.Colour;
}

bool IsEdit(HWND control) {
  wchar_t name[16] = {};
  ::GetClassNameW(control, name, 16);
  return ::lstrcmpiW(name, L"Edit") == 0;
}

// Works from the edge inwards, shrinking area after each ring. With both options on, a panel of
// 235 by 66 has the outer bevel on pixel 0, black on pixels 1 and 2 and the inner bevel on pixel
// 3, which leaves 227 by 58 inside. The widths are in screen pixels and are not scaled.
void PaintPanel(HWND panel, const PanelState& state) {
  const ScopedPaint paint(panel);
  RECT area{};
  ::GetClientRect(panel, &area);
  ::FillRect(paint.Get(), &area, state.Brush.Get());
  if (!state.Look.RaisedBevels)
    return;
  ::DrawEdge(paint.Get(), &area, BDR_RAISEDOUTER, BF_RECT);
  ::InflateRect(&area, -1, -1);
  if (state.Look.BlackBorder) {
    const ScopedBrush black(::CreateSolidBrush(RGB(0, 0, 0)));
    for (int ring = 0; ring < 2; ++ring) {
      ::FrameRect(paint.Get(), &area, black.Get());
      ::InflateRect(&area, -1, -1);
    }
  }
  ::DrawEdge(paint.Get(), &area, BDR_RAISEDINNER, BF_RECT);
}

LRESULT CALLBACK PanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
  PanelState* state = StateOf(panel);
  switch (message) {
    case WM_NCCREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      auto owned = std::make_unique<PanelState>();
      // The look is copied, since the creator's struct need not outlast the CreateWindowExW call.
      owned->Look = *static_cast<const PanelLook*>(create->lpCreateParams);
      owned->Brush.Reset(::CreateSolidBrush(ColourOf(owned->Look)));
      ::SetWindowLongPtrW(panel, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owned.release()));
      // On to DefWindowProcW, whose TRUE lets the creation continue; returning 0 here would cancel
      // the window.
      break;
    }
    case WM_NCDESTROY:
      delete state;
      ::SetWindowLongPtrW(panel, GWLP_USERDATA, 0);
      break;
    // Reported as erased because WM_PAINT fills the whole client area; erasing first would only
    // add flicker.
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      if (state != nullptr) {
        PaintPanel(panel, *state);
        return 0;
      }
      break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      // The read-only report view keeps the colours of text one reads; the
      // other controls take the panel's colour.
      if (IsEdit(reinterpret_cast<HWND>(lParam)))
        break;
      if (state != nullptr) {
        const auto dc = reinterpret_cast<HDC>(wParam);
        ::SetBkColor(dc, ColourOf(state->Look));
        ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
        // The control fills its background with this brush, which stays the panel's and is not
        // freed by the control.
        return reinterpret_cast<LRESULT>(state->Brush.Get());
      }
      break;
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CONTEXTMENU:
      // Sent on with wParam and lParam unchanged, so the receiver sees the control's own id and
      // handle, as if the control were its direct child.
      return ::SendMessageW(::GetParent(panel), message, wParam, lParam);
    default:
      break;
  }
  // A read-only edit control asks with WM_CTLCOLORSTATIC too and would get the button face from
  // DefWindowProcW; here it gets the window colours instead.
  if (message == WM_CTLCOLORSTATIC) {
    const auto dc = reinterpret_cast<HDC>(wParam);
    ::SetBkColor(dc, ::GetSysColor(COLOR_WINDOW));
    ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
    return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_WINDOW));
  }
  return ::DefWindowProcW(panel, message, wParam, lParam);
}

LRESULT CALLBACK PictureProc(HWND picture, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND)
    return 1;
  if (message != WM_PAINT)
    return ::DefWindowProcW(picture, message, wParam, lParam);
  const ScopedPaint paint(picture);
  RECT area{};
  ::GetClientRect(picture, &area);
  // The parent's colour first, as the parent paints its controls' backgrounds.
  const auto background = reinterpret_cast<HBRUSH>(
      ::SendMessageW(::GetParent(picture), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(paint.Get()),
                     reinterpret_cast<LPARAM>(picture)));
  ::FillRect(paint.Get(), &area,
             background != nullptr ? background : ::GetSysColorBrush(COLOR_BTNFACE));
  const auto bitmap = reinterpret_cast<HBITMAP>(::GetWindowLongPtrW(picture, GWLP_USERDATA));
  BITMAP info{};
  // Without a usable bitmap the background already painted is all that shows.
  if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof info, &info) == 0)
    return 0;
  const ScopedDc source(::CreateCompatibleDC(paint.Get()));
  const ScopedSelect select(source.Get(), bitmap);
  // Row 0 is the top here, so the bottom-left pixel of a bitmap 40 pixels high is (0, 39). It can
  // be read only once the bitmap is selected into source.
  const COLORREF key = ::GetPixel(source.Get(), 0, info.bmHeight - 1);
  ::TransparentBlt(paint.Get(), 0, 0, area.right, area.bottom, source.Get(), 0, 0, info.bmWidth,
                   info.bmHeight, key);
  return 0;
}

// Later calls find the class and return at once. No background brush is set, as both procedures
// claim WM_ERASEBKGND and fill the area themselves.
void RegisterClassOnce(const wchar_t* name, WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  if (::GetClassInfoExW(::GetModuleHandleW(nullptr), name, &windowClass))
    return;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = name;
  ::RegisterClassExW(&windowClass);
}

}  // namespace

HWND CreatePanel(HWND parent, int id, const RECT& rect, const PanelLook& look) {
  RegisterClassOnce(PanelClass, PanelProc);
  // The creation parameter is a pointer to non-const, hence a copy; it is read during the call, in
  // WM_NCCREATE.
  PanelLook copy = look;
  return ::CreateWindowExW(WS_EX_CONTROLPARENT, PanelClass, L"",
                           WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect.left,
                           rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           ::GetModuleHandleW(nullptr), &copy);
}

HWND CreatePicture(HWND parent, int id, int left, int top, HBITMAP bitmap) {
  RegisterClassOnce(PictureClass, PictureProc);
  // Stays zero when the bitmap is null, so no size is read from an indeterminate struct.
  BITMAP info{};
  ::GetObjectW(bitmap, sizeof info, &info);
  const HWND picture = ::CreateWindowExW(
      0, PictureClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, left, top, Scale(info.bmWidth),
      Scale(info.bmHeight), parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
      ::GetModuleHandleW(nullptr), nullptr);
  ::SetWindowLongPtrW(picture, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(bitmap));
  return picture;
}

// SS_NOPREFIX shows an ampersand in the text as it is, which matters for file names. A caller that
// wants another font sends WM_SETFONT afterwards.
HWND CreateLabel(HWND parent, int id, const RECT& rect, const wchar_t* text, DWORD style) {
  const HWND label = ::CreateWindowExW(
      0, L"STATIC", text, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_NOPREFIX | style, rect.left,
      rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr), nullptr);
  ::SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(FormFont()), FALSE);
  return label;
}
