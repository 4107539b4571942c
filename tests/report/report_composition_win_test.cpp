#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "report/line_list.h"
#include "report/report_composition.h"
#include "report/text_format.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(ShowCalibrationFile, AnAnsiFileNameIsShownUnchanged) {
  const TempDir dir;
  // Made through the ANSI functions, as the file dialog's name reaches the report.
  const std::string path = dir.Path.string() + "\\M\xFCller.cal";
  const HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  ::CloseHandle(file);

  VectorLineList lines;
  ShowCalibrationFile(path, false, lines);
  ASSERT_EQ(lines.Lines.size(), 106u);
  EXPECT_EQ(lines.Lines[0].substr(0, 40), PadRight(40, "File Name: M\xFCller.cal"));
}

}  // namespace
