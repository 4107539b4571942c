#pragma once

#include <cstdio>
#include <cstdlib>

// A property the fuzzed code must keep; a broken one ends the run so that the
// fuzzer keeps the input.
#define FUZZ_CHECK(condition, message)                                                   \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: %s (%s)\n", __FILE__, __LINE__, message, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (false)
