/*
 * Records a job's text runs page by page and sends nothing to the target until EndJob, when the
 * number of pages is known. PagesToPrint then decides which recorded pages are replayed, and in
 * what order.
 */
#include "printing/page_selecting_surface.h"

#include <cstddef>
#include <utility>

#include "printing/print_error.h"

PageSelectingSurface::PageSelectingSurface(PrintSurface& target, PageChoice choice)
    : Target(target), Choice(std::move(choice)) {}

void PageSelectingSurface::BeginJob(std::u32string_view title) {
  Title = title;
  // Drops an earlier job's pages and opens the first one, which DrawRun relies on.
  Pages.assign(1, {});
}

void PageSelectingSurface::DrawRun(std::int32_t x, std::int32_t y, std::u32string_view run) {
  Pages.back().push_back({x, y, std::u32string(run)});
}

void PageSelectingSurface::NewPage() {
  Pages.emplace_back();
}

void PageSelectingSurface::EndJob() {
  const std::vector<std::size_t> printed = PagesToPrint(Pages.size(), Choice);
  // Checked before the target's job begins, so that a choice without pages never opens one.
  if (printed.empty()) {
    const std::size_t count = Pages.size();
    throw PrintError("Nothing was printed: the report has " + std::to_string(count) +
                     (count == 1 ? " page" : " pages") + ", none of them among the pages chosen (" +
                     SpansText(Choice.Spans) + ")");
  }
  Target.BeginJob(Title);
  for (std::size_t i = 0; i < printed.size(); ++i) {
    // BeginJob has already opened the target's first page.
    if (i != 0)
      Target.NewPage();
    for (const Run& run : Pages[printed[i]])
      Target.DrawRun(run.X, run.Y, run.Text);
  }
  Target.EndJob();
}
