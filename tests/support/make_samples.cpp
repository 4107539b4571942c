// Writes the bundled sample calibration files into a directory:
//   make_samples <directory>

#include <cstdio>
#include <fstream>

#include "tests/support/sample_files.h"

// Returns 2 on wrong usage and 1 at the first file that fails, leaving those already written in
// place. The directory has to exist, since opening a stream does not create it.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_samples <directory>\n");
    return 2;
  }
  for (const SampleFile& sample : SampleFiles()) {
    std::ofstream out(std::string(argv[1]) + "/" + sample.Name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(sample.Bytes.data()),
              static_cast<std::streamsize>(sample.Bytes.size()));
    if (!out) {
      std::fprintf(stderr, "make_samples: cannot write %s\n", sample.Name.c_str());
      return 1;
    }
  }
  return 0;
}
