#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The calibration files bundled in samples/: made up for this project, for
// trying the programs out and for the end-to-end tests.
struct SampleFile {
  std::string Name;
  std::string TruckName;
  std::vector<std::uint8_t> Bytes;
};

std::vector<SampleFile> SampleFiles();
