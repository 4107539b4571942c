#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "desktop/comparison_text.h"
#include "report/field_comparison.h"
#include "winsupport/scoped_win.h"

// A window of its own with every field of two calibration files' reports
// side by side: section, slot, label, this file's value text and the
// other's, as the report shows them, the rows that differ marked. The title
// gives the number of differences. It belongs to the main window, which
// closes it; Escape closes it too.
class TCompareForm {
 public:
  // Creates and shows the window; it deletes itself when it is destroyed.
  static TCompareForm* Show(HWND owner, const std::string& thisPath, const std::string& otherPath,
                            std::vector<ComparedField> fields);

  HWND Handle = nullptr;
  // Shows only the rows that differ; on at first.
  HWND DifferencesOnlyCheckbox = nullptr;
  HWND FieldTable = nullptr;

 private:
  TCompareForm(std::vector<ComparedField> fields);
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateControls(const std::string& thisPath, const std::string& otherPath);
  void ShowRows();
  void LayOut();
  void CopySelectedRows();
  LRESULT CustomDraw(NMLVCUSTOMDRAW& draw);

  std::vector<ComparedField> Fields;
  std::vector<std::size_t> ShownFields;  // the fields of the table's rows
  ScopedFont BoldFont;
};
