// The CSV of trelvane-report as a spreadsheet and a database take it in.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/cli_run.h"
#include "tests/support/calibration_bytes.h"

namespace {

using namespace std::string_literals;

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

class CsvImport : public testing::Test {
 protected:
  CsvImport() {
    // A file name beyond ASCII that needs quoting, a truck name beyond ASCII
    // with a control byte, and one that a spreadsheet would take for a
    // formula.
    Run.Write(FileName,
              CalibrationBytes().Text(0x00B, "Plow 7\xB0\x80\x01x").U16(0x05A, 1234).Bytes);
    Run.Write("formula.cal", CalibrationBytes().Text(0x00B, "=1+1").Bytes);
    const ProcessResult result = Run({"--format=csv", "--materials", FileName, "formula.cal"});
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    Csv = Run.Dir / "fleet.csv";
    std::ofstream(Csv, std::ios::binary) << result.Out;
    Header = result.Out.substr(0, result.Out.find("\r\n"));
  }

  // "Nørre ÿ, "B".cal" in UTF-8.
  const std::string FileName = "N\xC3\xB8rre \xC3\xBF, \"B\".cal";
  CliRun Run;
  std::string Csv;
  std::string Header;
};

TEST_F(CsvImport, SqliteImportsItAsIs) {
  const std::string database = Run.Dir / "fleet.db";
  const ProcessResult result = RunProcess(
      "/usr/bin/sqlite3", {database, ".import --csv '" + Csv + "' fleet",
                           "SELECT count(*) FROM pragma_table_info('fleet');",
                           "SELECT file, modified, \"Truck/Truck Name\", "
                           "\"Auger/Default Pulses Per Pound\", \"Anti-Ice material 10/Name\" "
                           "FROM fleet;"});
  EXPECT_EQ(result.Err, "");
  EXPECT_EQ(result.Out,
            "280\n"
            "N\xC3\xB8rre \xC3\xBF, \"B\".cal|2009-07-03T14:05:09+00:00|Plow "
            "7\xC2\xB0\xE2\x82\xAC\xE2\x96\xA1x|"
            "123.4|\n"
            "formula.cal|2009-07-03T14:05:09+00:00|'=1+1|0.0|\n");
}

// README's import into a spreadsheet file, reading the CSV as UTF-8 with
// comma and double quote; the sheet's cells are then read back as UTF-8 CSV.
TEST_F(CsvImport, LibreOfficeOpensItAsIs) {
  const std::string profile = "-env:UserInstallation=file://" + (Run.Dir / "profile");
  const std::string sheetDir = Run.Dir / "sheet";
  ProcessResult result =
      RunProcess("/usr/bin/soffice", {profile, "--headless", "--infilter=CSV:44,34,76",
                                      "--convert-to", "xlsx", "--outdir", sheetDir, Csv});
  ASSERT_EQ(result.ExitCode, 0) << result.Err;
  const std::string out = Run.Dir / "out";
  result = RunProcess("/usr/bin/soffice", {profile, "--headless", "--convert-to",
                                           "csv:Text - txt - csv (StarCalc):44,34,76", "--outdir",
                                           out, sheetDir + "/fleet.xlsx"});
  ASSERT_EQ(result.ExitCode, 0) << result.Err;
  const std::string converted = Slurp(out + "/fleet.csv");
  std::vector<std::string> rows;
  std::istringstream lines(converted);
  for (std::string line; std::getline(lines, line);)
    rows.push_back(line);
  ASSERT_EQ(rows.size(), 3u) << converted;
  // Every column kept its name; the texts came through, and no formula ran.
  EXPECT_EQ(rows[0], Header);
  const std::string rowStarts[] = {
      "\"N\xC3\xB8rre \xC3\xBF, \"\"B\"\".cal\",2009-07-03T14:05:09+00:00,Plow "
      "7\xC2\xB0\xE2\x82\xAC\xE2\x96\xA1x,",
      "formula.cal,2009-07-03T14:05:09+00:00,'=1+1,"};
  for (std::size_t i = 0; i < 2; ++i)
    EXPECT_EQ(rows[i + 1].substr(0, rowStarts[i].size()), rowStarts[i]);
}

}  // namespace
