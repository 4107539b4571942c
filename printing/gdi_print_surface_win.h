#pragma once

#include <windows.h>

#include <string>

#include "printing/print_surface.h"
#include "winsupport/scoped_win.h"

// A print job on a Windows printer's device context, in the printer's device
// units. The face is the printer object's, kept from one job to the next.
// Every call of the job is checked: a failure ends the job with PrintError,
// in the words the user meets for a printer queue on any platform.
class GdiPrintSurface final : public PrintSurface {
 public:
  // printerName: the queue, for messages.
  GdiPrintSurface(HDC dc, std::wstring& face, std::wstring printerName);
  ~GdiPrintSurface() override;
  GdiPrintSurface(const GdiPrintSurface&) = delete;
  GdiPrintSurface& operator=(const GdiPrintSurface&) = delete;

  void SetReportFont(const std::optional<std::u32string>& face) override;
  void BeginJob(std::u32string_view title) override;
  std::int32_t PrintableWidth() override;
  std::int32_t PrintableHeight() override;
  TextExtent MeasureRun(std::u32string_view run) override;
  FontMetrics TextMetrics() override;
  void DrawRun(std::int32_t x, std::int32_t y, std::u32string_view run) override;
  void NewPage() override;
  void EndJob() override;
  void AbortJob() override;
  std::vector<std::u32string> FontNames() override;

 private:
  void StartPageChecked();
  [[noreturn]] void ThrowJobFailed();

  HDC Dc;
  std::wstring& Face;
  std::wstring PrinterName;
  ScopedFont Font;
  bool JobOpen = false;
};

// The font the report prints in when the face is given no size: 10 points.
inline constexpr int DefaultFontPoints = 10;
