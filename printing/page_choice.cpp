/*
 * Turns a page choice into the exact sequence of pages to print, and formats its spans for
 * messages. Selection comes first, then the reversal, then the copies.
 */
#include "printing/page_choice.h"

#include <algorithm>

std::vector<std::size_t> PagesToPrint(std::size_t pageCount, const PageChoice& choice) {
  std::vector<std::size_t> chosen;
  for (std::size_t page = 0; page < pageCount; ++page) {
    const auto number = static_cast<long long>(page) + 1;
    // A page covered by two overlapping spans is still chosen once, and a span whose First exceeds
    // its Last covers none.
    const bool inSpan = std::any_of(
        choice.Spans.begin(), choice.Spans.end(),
        [number](const PageSpan& span) { return span.First <= number && number <= span.Last; });
    if (choice.Spans.empty() || inSpan)
      chosen.push_back(page);
  }
  if (choice.LastPageFirst)
    std::reverse(chosen.begin(), chosen.end());

  // A count of zero or less prints one copy.
  const std::size_t copies = static_cast<std::size_t>(std::max(choice.Copies, 1));
  std::vector<std::size_t> printed;
  printed.reserve(chosen.size() * copies);
  // Two copies of pages 0 and 1 give 0, 1, 0, 1 when collated, else 0, 0, 1, 1.
  if (choice.Collate) {
    for (std::size_t copy = 0; copy < copies; ++copy)
      printed.insert(printed.end(), chosen.begin(), chosen.end());
  } else {
    for (const std::size_t page : chosen)
      printed.insert(printed.end(), copies, page);
  }
  return printed;
}

std::string SpansText(const std::vector<PageSpan>& spans) {
  std::string text;
  for (const PageSpan& span : spans) {
    if (!text.empty())
      text += ", ";
    text += std::to_string(span.First);
    if (span.Last != span.First)
      text += "-" + std::to_string(span.Last);
  }
  return text;
}
