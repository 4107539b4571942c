#include "printing/gdi_print_surface_win.h"

#include <algorithm>

#include "printing/print_error.h"
#include "report/wide_text_win.h"
#include "report/windows_error_text_win.h"
#include "winsupport/u16_text_win.h"

namespace {

std::string Utf8Of(const std::wstring& text) {
  return Utf8Text(text);
}

int CALLBACK AddFontFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM names) {
  auto& list = *reinterpret_cast<std::vector<std::u32string>*>(names);
  const std::u32string name = ToU32(font->lfFaceName);
  // One entry per typeface: a face comes once for each of its character sets.
  if (std::find(list.begin(), list.end(), name) == list.end())
    list.push_back(name);
  return 1;
}

// Faces drawn to the metrics of "Courier New", which a system without it
// puts in its place, as Wine and fontconfig do.
constexpr std::u32string_view CourierNewSubstitutes[] = {U"Liberation Mono", U"Cousine"};

}  // namespace

GdiPrintSurface::GdiPrintSurface(HDC dc, std::wstring& face, std::wstring printerName)
    : Dc(dc), Face(face), PrinterName(std::move(printerName)) {}

GdiPrintSurface::~GdiPrintSurface() {
  AbortJob();
  ::SelectObject(Dc, ::GetStockObject(SYSTEM_FONT));
}

void GdiPrintSurface::SetReportFont(const std::optional<std::u32string>& face) {
  if (face)
    Face = ToWide(*face);
  // Fixed pitch, no style. A font asked for with no particular size gets the
  // report's default size.
  const int height = -::MulDiv(DefaultFontPoints, ::GetDeviceCaps(Dc, LOGPIXELSY), 72);
  Font.Reset(::CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           FIXED_PITCH | FF_MODERN, Face.c_str()));
  if (!Font)
    throw PrintError("Printer selected is not valid");
  ::SelectObject(Dc, Font.Get());
  ::SetTextColor(Dc, RGB(0, 0, 0));
  ::SetBkMode(Dc, TRANSPARENT);
}

void GdiPrintSurface::BeginJob(std::u32string_view title) {
  const std::wstring documentName = ToWide(title);
  DOCINFOW document{};
  document.cbSize = sizeof document;
  document.lpszDocName = documentName.c_str();
  ::SetLastError(ERROR_SUCCESS);
  if (::StartDocW(Dc, &document) <= 0) {
    if (::GetLastError() == ERROR_PRINT_CANCELLED)
      ThrowJobFailed();
    throw PrintError("The printer " + Utf8Of(PrinterName) + " is not accepting jobs");
  }
  JobOpen = true;
  StartPageChecked();
}

void GdiPrintSurface::StartPageChecked() {
  ::SetLastError(ERROR_SUCCESS);
  if (::StartPage(Dc) <= 0)
    ThrowJobFailed();
  // A page may begin with the device context's defaults.
  ::SelectObject(Dc, Font.Get());
  ::SetTextColor(Dc, RGB(0, 0, 0));
  ::SetBkMode(Dc, TRANSPARENT);
}

void GdiPrintSurface::ThrowJobFailed() {
  const DWORD error = ::GetLastError();
  const std::string reason = error == ERROR_PRINT_CANCELLED || error == ERROR_SUCCESS
                                 ? "the job was cancelled"
                                 : WindowsErrorText(error);
  throw PrintError("The print job could not be sent to " + Utf8Of(PrinterName) + ": " + reason);
}

std::int32_t GdiPrintSurface::PrintableWidth() {
  return ::GetDeviceCaps(Dc, HORZRES);
}

std::int32_t GdiPrintSurface::PrintableHeight() {
  return ::GetDeviceCaps(Dc, VERTRES);
}

TextExtent GdiPrintSurface::MeasureRun(std::u32string_view run) {
  const std::wstring text = ToWide(run);
  SIZE size{};
  ::GetTextExtentPoint32W(Dc, text.c_str(), static_cast<int>(text.size()), &size);
  return {size.cx, size.cy};
}

FontMetrics GdiPrintSurface::TextMetrics() {
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(Dc, &metrics);
  return {metrics.tmHeight, metrics.tmAveCharWidth};
}

void GdiPrintSurface::DrawRun(std::int32_t x, std::int32_t y, std::u32string_view run) {
  const std::wstring text = ToWide(run);
  ::TextOutW(Dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

void GdiPrintSurface::NewPage() {
  ::SetLastError(ERROR_SUCCESS);
  if (::EndPage(Dc) <= 0)
    ThrowJobFailed();
  StartPageChecked();
}

void GdiPrintSurface::EndJob() {
  ::SetLastError(ERROR_SUCCESS);
  if (::EndPage(Dc) <= 0)
    ThrowJobFailed();
  JobOpen = false;
  // The spooler takes the finished job here, or refuses it.
  if (::EndDoc(Dc) <= 0)
    throw PrintError("The printer " + Utf8Of(PrinterName) + " is not accepting jobs");
}

void GdiPrintSurface::AbortJob() {
  if (JobOpen)
    ::AbortDoc(Dc);
  JobOpen = false;
}

std::vector<std::u32string> GdiPrintSurface::FontNames() {
  std::vector<std::u32string> names;
  LOGFONTW any{};
  any.lfCharSet = DEFAULT_CHARSET;
  ::EnumFontFamiliesExW(Dc, &any, AddFontFamily, reinterpret_cast<LPARAM>(&names), 0);
  // "Courier New" offered through a face made to its metrics, without its
  // name in the list, counts as offered.
  const std::u32string courierNew = U"Courier New";
  const auto offered = [&names](std::u32string_view face) {
    return std::find(names.begin(), names.end(), face) != names.end();
  };
  if (!offered(courierNew) &&
      std::any_of(std::begin(CourierNewSubstitutes), std::end(CourierNewSubstitutes), offered))
    names.push_back(courierNew);
  return names;
}
