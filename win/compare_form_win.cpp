/*
 * Shows compared fields in a window that holds a check box above a report-style list view. Show
 * creates the window, then its controls, then the rows; after that the window procedure drives
 * everything: a click on the box refills the table, a new size lays it out again, and the copy key
 * or the context menu copies the selected rows. ShownFields ties each table row to an index in
 * Fields, so filling, drawing and copying agree on which field a row stands for. The form is
 * allocated in Show and deleted when its window's last message arrives.
 */
#include "win/compare_form_win.h"

#include <commctrl.h>

#include <utility>

#include "desktop/compare_window_description.h"
#include "report/wide_text_win.h"
#include "win/clipboard_win.h"
#include "win/described_controls_win.h"
#include "win/form_units_win.h"
#include "win/message_loop_win.h"

namespace Compare = CompareWindowDescription;
using enum CompareWindowDescription::Column;

namespace {

constexpr wchar_t CompareWindowClass[] = L"TCompareForm";
enum CompareControlId { DifferencesOnlyId = 100, FieldTableId };
// The columns' widths at first; the two values share what the others leave.
constexpr int ColumnWidths[Compare::ColumnCount] = {24, 110, 36, 230, 160, 160};

// The list view keeps its own copy of the heading, so the string need only live through the call;
// the const_cast just suits the structure's field.
void AddColumn(HWND table, int column, const std::wstring& heading, int width) {
  LVCOLUMNW item{};
  item.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
  item.pszText = const_cast<wchar_t*>(heading.c_str());
  item.cx = width;
  item.iSubItem = column;
  ::SendMessageW(table, LVM_INSERTCOLUMNW, static_cast<WPARAM>(column),
                 reinterpret_cast<LPARAM>(&item));
}

// The row must exist already: this message sets text in an item and adds none.
void SetCell(HWND table, int row, int column, const std::string& text) {
  const std::wstring wide = WideText(text);
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = const_cast<wchar_t*>(wide.c_str());
  ::SendMessageW(table, LVM_SETITEMTEXTW, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&item));
}

}  // namespace

TCompareForm::TCompareForm(std::vector<ComparedField> fields) : Fields(std::move(fields)) {}

TCompareForm* TCompareForm::Show(HWND owner, const std::string& thisPath,
                                 const std::string& otherPath, std::vector<ComparedField> fields) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  // The lookup fails until the class is registered, so the first window registers it and later
  // ones reuse it.
  if (!::GetClassInfoExW(::GetModuleHandleW(nullptr), CompareWindowClass, &windowClass)) {
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = CompareWindowClass;
    windowClass.hIcon = static_cast<HICON>(
        ::LoadImageW(windowClass.hInstance, MAKEINTRESOURCEW(1), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    ::RegisterClassExW(&windowClass);
  }
  auto* form = new TCompareForm(std::move(fields));
  // The differences are counted in the form's own Fields, because the parameter has been moved
  // from by now.
  const std::wstring title =
      WideText(ComparisonTitle(thisPath, otherPath, DifferenceCount(form->Fields)));
  // An owned window: above its owner, and destroyed with it.
  form->Handle = ::CreateWindowExW(
      WS_EX_CONTROLPARENT, CompareWindowClass, title.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
      CW_USEDEFAULT, CW_USEDEFAULT, Scale(Compare::InitialSize.Width),
      Scale(Compare::InitialSize.Height), owner, nullptr, ::GetModuleHandleW(nullptr), form);
  if (form->Handle == nullptr) {
    delete form;
    return nullptr;
  }
  // The controls must come before the rows: ShowRows reads the check box and fills the table.
  form->CreateControls(thisPath, otherPath);
  form->ShowRows();
  // Tab between the box and the table; Escape closes the window.
  AddDialogKeyboardWindow(form->Handle);
  ::ShowWindow(form->Handle, SW_SHOW);
  ::SetFocus(form->FieldTable);
  return form;
}

void TCompareForm::CreateControls(const std::string& thisPath, const std::string& otherPath) {
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  // Sized to its caption, beside the box itself.
  const ControlDescription& differencesOnly = Compare::DifferencesOnlyCheckbox;
  const std::wstring caption = WideText(differencesOnly.Caption);
  const RECT box = ScaledRect(differencesOnly.Rect);
  DifferencesOnlyCheckbox = ::CreateWindowExW(
      0, L"BUTTON", caption.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, box.left,
      box.top, TextSize(FormFont(), caption.c_str()).cx + Scale(24), box.bottom - box.top, Handle,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(DifferencesOnlyId)), instance, nullptr);
  ::SendMessageW(DifferencesOnlyCheckbox, WM_SETFONT, reinterpret_cast<WPARAM>(FormFont()), FALSE);
  ::SendMessageW(DifferencesOnlyCheckbox, BM_SETCHECK, BST_CHECKED, 0);

  // Created with no size; the LayOut call at the end of CreateControls gives the table its place.
  FieldTable = ::CreateWindowExW(
      WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS, 0, 0, 0, 0, Handle,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(FieldTableId)), instance, nullptr);
  ::SendMessageW(FieldTable, WM_SETFONT, reinterpret_cast<WPARAM>(FormFont()), FALSE);
  ::SendMessageW(FieldTable, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT,
                 LVS_EX_FULLROWSELECT);
  for (int column = MarkColumn; column < ThisColumn; ++column)
    AddColumn(FieldTable, column,
              WideText(Compare::ColumnHeadings[static_cast<std::size_t>(column)]),
              Scale(ColumnWidths[column]));
  // The two value columns are headed by the names of the files instead of fixed headings.
  AddColumn(FieldTable, ThisColumn, WideText(ComparedFileName(thisPath)),
            Scale(ColumnWidths[ThisColumn]));
  AddColumn(FieldTable, OtherColumn, WideText(ComparedFileName(otherPath)),
            Scale(ColumnWidths[OtherColumn]));

  // Copies the form font's description and changes only the weight, so marked rows keep the face
  // and height of the others.
  LOGFONTW bold{};
  ::GetObjectW(FormFont(), sizeof bold, &bold);
  bold.lfWeight = FW_BOLD;
  BoldFont.Reset(::CreateFontIndirectW(&bold));
  LayOut();
}

// Needs the table and its columns, so it runs at the end of CreateControls and on later size
// changes.
void TCompareForm::LayOut() {
  RECT client{};
  ::GetClientRect(Handle, &client);
  const int top = Scale(Compare::FieldTable.Rect.Top);
  ::MoveWindow(FieldTable, 0, top, client.right, client.bottom - top, TRUE);
  // The two values share what the other columns leave.
  int others = 0;
  // Asks the table for the present widths, so a column the user has dragged keeps its width and
  // the values adapt.
  for (int column = MarkColumn; column < ThisColumn; ++column)
    others += static_cast<int>(
        ::SendMessageW(FieldTable, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
  // Leaves space for a vertical scroll bar and a small margin, so that no horizontal one is needed
  // while the values fit. At 96 dpi, with a client width of 800, other columns of 400 in all and a
  // 17 pixel scroll bar, room is 379 and each value gets 189. At a width of 500 room is 79, and
  // the minimum of 80 applies to each.
  const int room = client.right - others - ::GetSystemMetrics(SM_CXVSCROLL) - Scale(4);
  const int valueWidth = room / 2 > Scale(80) ? room / 2 : Scale(80);
  ::SendMessageW(FieldTable, LVM_SETCOLUMNWIDTH, ThisColumn, valueWidth);
  ::SendMessageW(FieldTable, LVM_SETCOLUMNWIDTH, OtherColumn, valueWidth);
}

// Refills the whole table according to the box. Redrawing is off meanwhile, so the rows are
// painted once at the end and not one by one.
void TCompareForm::ShowRows() {
  const bool differencesOnly =
      ::SendMessageW(DifferencesOnlyCheckbox, BM_GETCHECK, 0, 0) == BST_CHECKED;
  ::SendMessageW(FieldTable, WM_SETREDRAW, FALSE, 0);
  ::SendMessageW(FieldTable, LVM_DELETEALLITEMS, 0, 0);
  // Emptied along with the table, since its positions are the row numbers.
  ShownFields.clear();
  for (std::size_t index = 0; index < Fields.size(); ++index) {
    const ComparedField& field = Fields[index];
    const bool differs = field.Differs();
    if (differencesOnly && !differs)
      continue;
    // The next free row is the number shown so far: if fields 0 and 2 of three differ, they take
    // rows 0 and 1, and ShownFields ends as {0, 2}.
    const int row = static_cast<int>(ShownFields.size());
    const std::wstring mark = differs ? WideText(DifferenceMark) : std::wstring();
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = const_cast<wchar_t*>(mark.c_str());
    ::SendMessageW(FieldTable, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    const ComparisonCells cells = CellsOf(field);
    // The mark is the inserted item's own text; the cells fill the columns from SectionColumn on.
    for (std::size_t cell = 0; cell < cells.size(); ++cell)
      SetCell(FieldTable, row, static_cast<int>(cell) + SectionColumn, cells[cell]);
    ShownFields.push_back(index);
  }
  ::SendMessageW(FieldTable, WM_SETREDRAW, TRUE, 0);
  ::InvalidateRect(FieldTable, nullptr, TRUE);
}

void TCompareForm::CopySelectedRows() {
  std::vector<ComparisonCells> rows;
  // The search begins after the row it is given, so -1 includes row 0; the same value comes back
  // when no selected row is left.
  int row = -1;
  while ((row = static_cast<int>(::SendMessageW(FieldTable, LVM_GETNEXTITEM,
                                                static_cast<WPARAM>(row), LVNI_SELECTED))) >= 0)
    rows.push_back(CellsOf(Fields[ShownFields[static_cast<std::size_t>(row)]]));
  // With nothing selected the clipboard keeps what it has.
  if (!rows.empty())
    PutTextOnClipboard(Handle, RowsText(rows));
}

LRESULT TCompareForm::CustomDraw(NMLVCUSTOMDRAW& draw) {
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      // Asks for a notification per row; without this answer the item stage below would not
      // arrive.
      return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: {
      const auto row = static_cast<std::size_t>(draw.nmcd.dwItemSpec);
      // The bound comes first because a row may be in the table before ShowRows has recorded its
      // field.
      if (row >= ShownFields.size() || !Fields[ShownFields[row]].Differs())
        return CDRF_DODEFAULT;
      draw.clrText = ColourRefOf(Compare::MarkTextColour);
      draw.clrTextBk = ColourRefOf(Compare::MarkColour);
      ::SelectObject(draw.nmcd.hdc, BoldFont.Get());
      // Tells the list view to use the colours and the font just put in the device context.
      return CDRF_NEWFONT;
    }
    default:
      return CDRF_DODEFAULT;
  }
}

LRESULT CALLBACK TCompareForm::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The pointer given to CreateWindowExW arrives here. Handle is set now because further messages
  // are handled before that call returns.
  if (message == WM_NCCREATE) {
    auto* form =
        static_cast<TCompareForm*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    form->Handle = window;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<TCompareForm*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  // A few messages, such as WM_GETMINMAXINFO, can come before WM_NCCREATE, when no form is
  // attached.
  if (form == nullptr)
    return ::DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    // The window's last message, so the form can go; the pointer was cleared first, and nothing
    // after this line uses the form.
    delete form;
    return ::DefWindowProcW(window, message, wParam, lParam);
  }
  return form->HandleMessage(message, wParam, lParam);
}

LRESULT TCompareForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      // A size message can come while the window is being created, before there is a table.
      if (FieldTable != nullptr)
        LayOut();
      return 0;
    case WM_DESTROY:
      // Done while the handle is still valid; the form itself lives on until WM_NCDESTROY.
      RemoveDialogKeyboardWindow(Handle);
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == DifferencesOnlyId && HIWORD(wParam) == BN_CLICKED)
        ShowRows();
      else if (LOWORD(wParam) == IDCANCEL)  // Escape
        ::DestroyWindow(Handle);
      // After Escape the form is already deleted here, as DestroyWindow sends WM_NCDESTROY before
      // it returns, so no member may be used from this point.
      return 0;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header->hwndFrom != FieldTable)
        break;
      if (header->code == NM_CUSTOMDRAW)
        return CustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
      if (header->code == LVN_KEYDOWN) {
        const auto* key = reinterpret_cast<NMLVKEYDOWN*>(lParam);
        // Letter keys have their capitals as virtual key codes, so the described letter compares
        // directly.
        if (key->wVKey == CopyCommandDescription.Key.Letter &&
            (::GetKeyState(VK_CONTROL) & 0x8000) != 0)
          CopySelectedRows();
      }
      return 0;
    }
    case WM_CONTEXTMENU: {
      if (reinterpret_cast<HWND>(wParam) != FieldTable)
        break;
      const HMENU menu = ::CreatePopupMenu();
      ::AppendMenuW(menu, MF_STRING, 1,
                    MenuText(CopyCommandDescription.Caption, CopyCommandDescription.Key).c_str());
      // The casts keep the sign: screen positions are negative on a monitor left of or above the
      // main one.
      POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      // Both are -1 when the menu was asked for from the keyboard; it then opens at the table's
      // top left corner.
      if (at.x == -1 && at.y == -1)
        ::ClientToScreen(FieldTable, &(at = POINT{0, 0}));
      // TPM_RETURNCMD makes the call return the chosen entry's id, or 0 when the menu is
      // dismissed, and no WM_COMMAND is sent.
      if (::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, Handle, nullptr) ==
          1)
        CopySelectedRows();
      ::DestroyMenu(menu);
      return 0;
    }
    default:
      break;
  }
  return ::DefWindowProcW(Handle, message, wParam, lParam);
}
