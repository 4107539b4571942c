/*
 * Builds UTF-16 text in a movable global block, complete before the clipboard is opened, then
 * hands that block over.
 */
#include "win/clipboard_win.h"

#include <cstring>

#include "report/wide_text_win.h"
#include "winsupport/scoped_win.h"

bool PutTextOnClipboard(HWND owner, const std::string& text) {
  std::wstring wide;
  for (const wchar_t c : WideText(text)) {
    if (c == L'\n')
      wide += L'\r';
    wide += c;
  }
  // Counts the closing zero that CF_UNICODETEXT needs: "a\n" becomes three units and a zero, 8
  // bytes.
  const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
  ScopedGlobal memory(::GlobalAlloc(GMEM_MOVEABLE, bytes));
  if (memory.Get() == nullptr)
    return false;
  void* data = ::GlobalLock(memory.Get());
  std::memcpy(data, wide.c_str(), bytes);
  ::GlobalUnlock(memory.Get());
  if (!::OpenClipboard(owner))
    return false;
  ::EmptyClipboard();
  // The clipboard owns the memory once it has taken it.
  const bool taken = ::SetClipboardData(CF_UNICODETEXT, memory.Get()) != nullptr;
  if (taken)
    memory.Release();
  ::CloseClipboard();
  return taken;
}
