#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "printing/page_choice.h"
#include "printing/print_surface.h"

// A print surface in front of another that passes on only the chosen pages
// of the job, in the chosen order and number of copies. The layout runs on
// the whole job with the other surface's metrics; the pages are kept until
// the job ends, since the last of them may be the first one printed. The
// other surface's job begins only then, when it is known that a page is
// printed: a spooler would print whatever a job begun and given up holds.
// So its metrics are asked for before its job begins.
class PageSelectingSurface : public PrintSurface {
 public:
  PageSelectingSurface(PrintSurface& target, PageChoice choice);

  void SetReportFont(const std::optional<std::u32string>& face) override {
    Target.SetReportFont(face);
  }
  void BeginJob(std::u32string_view title) override;
  std::int32_t PrintableWidth() override { return Target.PrintableWidth(); }
  std::int32_t PrintableHeight() override { return Target.PrintableHeight(); }
  TextExtent MeasureRun(std::u32string_view run) override { return Target.MeasureRun(run); }
  FontMetrics TextMetrics() override { return Target.TextMetrics(); }
  void DrawRun(std::int32_t x, std::int32_t y, std::u32string_view run) override;
  void NewPage() override;
  // Prints the chosen pages and ends the job on the other surface. Throws
  // PrintError, with nothing printed, when no chosen page was laid out.
  void EndJob() override;
  void AbortJob() override { Target.AbortJob(); }
  std::vector<std::u32string> FontNames() override { return Target.FontNames(); }

 private:
  struct Run {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::u32string Text;
  };

  PrintSurface& Target;
  PageChoice Choice;
  std::u32string Title;
  std::vector<std::vector<Run>> Pages;  // the runs of each laid-out page
};
