#pragma once

#include <string>

// The program's settings while it runs.
struct TSystemParameters {
  // The directory the file dialog offers: a full directory path ending in the
  // directory separator, or empty until the remembered one has been read.
  std::string CalibrationDirectory;
};

extern TSystemParameters SystemParameters;
