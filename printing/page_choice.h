#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The pages of a job that reach the paper, as chosen in the print dialog.
// Pages are numbered from 1, as the layout produces them.

// Pages First to Last, both included.
struct PageSpan {
  int First = 1;
  int Last = 1;
};

struct PageChoice {
  std::vector<PageSpan> Spans;  // empty: every page
  bool LastPageFirst = false;
  int Copies = 1;       // the copies the job makes itself; the spooler may make more
  bool Collate = true;  // whole copies one after the other, or each page's copies together
};

// The laid-out pages to print, as indices from 0, in the order they are
// printed. Empty when no chosen page is among them.
std::vector<std::size_t> PagesToPrint(std::size_t pageCount, const PageChoice& choice);

// The chosen spans as the user wrote them, for messages: "2-3, 5".
std::string SpansText(const std::vector<PageSpan>& spans);
