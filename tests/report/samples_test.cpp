/*
 * Compares each bundled sample file byte for byte with the one generated in memory, then runs the
 * report on the bundled file with materials and checks its length and truck name.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "report/report_composition.h"
#include "report/text_format.h"
#include "tests/support/sample_files.h"

namespace {

TEST(Samples, BundledFilesAreTheGeneratedOnesAndGiveFullReports) {
  for (const SampleFile& sample : SampleFiles()) {
    SCOPED_TRACE(sample.Name);
    const std::string path = std::string(SAMPLES_DIR) + "/" + sample.Name;
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration.
    const std::vector<std::uint8_t> bundled((std::istreambuf_iterator<char>(in)),
                                            std::istreambuf_iterator<char>());
    EXPECT_EQ(bundled, sample.Bytes) << "run make_samples to write samples/ anew";

    VectorLineList lines;
    ShowCalibrationFile(path, true, lines);
    ASSERT_EQ(lines.Lines.size(), 335u);
    EXPECT_EQ(lines.Lines[2], ReportLine("Truck Name:", sample.TruckName));
  }
}

}  // namespace
