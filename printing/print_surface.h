#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Sizes are in the printer's device units. Text is one char32_t per character,
// as the report view shows it.

// The size of a run of text in the current font.
struct TextExtent {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

// The current font's metrics.
struct FontMetrics {
  std::int32_t CellHeight = 0;        // height of a character cell
  std::int32_t AverageCharWidth = 0;  // width of an average character
};

// A print job on the current printer, as the printer text device and the
// Print command see it. The printer backend and the tests implement it.
class PrintSurface {
 public:
  virtual ~PrintSurface() = default;

  // The font the job prints in, and a black pen, set before the job begins:
  // the face given (nothing: the face the surface had), fixed pitch, no
  // style and the default size.
  virtual void SetReportFont(const std::optional<std::u32string>& face) = 0;

  // Starts the document under the title, with its first page.
  virtual void BeginJob(std::u32string_view title) = 0;

  // The printable area of the job's pages; (0, 0) is its top-left corner and
  // y grows downwards. Valid once the job has begun.
  virtual std::int32_t PrintableWidth() = 0;
  virtual std::int32_t PrintableHeight() = 0;

  // Measures the run as a whole: kerning and rounding make a run's width
  // differ from the sum of its characters' widths.
  virtual TextExtent MeasureRun(std::u32string_view run) = 0;

  virtual FontMetrics TextMetrics() = 0;

  // Draws the run with the top-left corner of its text cell at (x, y).
  virtual void DrawRun(std::int32_t x, std::int32_t y, std::u32string_view run) = 0;

  // Ends the current page and starts the next.
  virtual void NewPage() = 0;

  // Ends the current page and the document.
  virtual void EndJob() = 0;

  // Abandons the job, if it has begun, so that none of it is printed.
  virtual void AbortJob() = 0;

  // The face names the printer offers, one per typeface, in the printer's order.
  virtual std::vector<std::u32string> FontNames() = 0;
};
