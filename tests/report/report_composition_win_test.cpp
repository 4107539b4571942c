#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "report/line_list.h"
#include "report/report_composition.h"
#include "report/text_format.h"
#include "report/wide_text_win.h"
#include "tests/support/temp_dir.h"

namespace {

// Any name opens: the program hands UTF-8 names to the wide file functions,
// and line 1 shows the name in the report's code page, a character the code
// page lacks as "?", as Windows gives it to programs of that code page.
TEST(ShowCalibrationFile, AnyFileNameOpensAndLineOneShowsItInTheCodePage) {
  const TempDir dir;
  const struct {
    const wchar_t* Name;
    const char* Shown;
  } cases[] = {
      {L"M\u00FCller.cal", "File Name: M\xFCller.cal"},
      {L"\u041C\u0430\u0440\u0448\u0440\u0443\u0442.cal", "File Name: ???????.cal"},
  };
  for (const auto& c : cases) {
    const std::wstring widePath = dir.Path.wstring() + L"\\" + c.Name;
    const HANDLE file = ::CreateFileW(widePath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ::CloseHandle(file);

    VectorLineList lines;
    ShowCalibrationFile(Utf8Text(widePath), false, lines);
    ASSERT_EQ(lines.Lines.size(), 106u) << c.Shown;
    EXPECT_EQ(lines.Lines[0].substr(0, 40), PadRight(40, c.Shown));
  }
}

}  // namespace
