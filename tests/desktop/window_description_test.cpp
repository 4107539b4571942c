// What the front-ends make of a window's description: the names a screen
// reader says and the keys as menus name them.

#include "desktop/window_description.h"

#include <gtest/gtest.h>

#include <string>

#include "desktop/main_window_description.h"

namespace {

TEST(WindowDescription, AccessibleNamesAreTheCaptionsWithoutTheirAltMarks) {
  const struct {
    ControlDescription Control;
    std::string Name;
  } cases[] = {
      {MainWindowDescription::LoadButton, "Load"},
      {MainWindowDescription::ShowMaterialsCheckbox, "Show Materials"},
      {MainWindowDescription::Memo, "Calibration report"},  // no caption of its own
      {{.Caption = "Save as P&DF..."}, "Save as PDF..."},
      {{}, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AccessibleNameOf(c.Control), c.Name);
}

TEST(WindowDescription, KeysAreNamedAsMenusNameThem) {
  const struct {
    KeyStroke Key;
    std::string Text;
  } cases[] = {
      {MainWindowDescription::CompareCommand.Key, "Ctrl+K"},
      {MainWindowDescription::SavePdfCommand.Key, "Ctrl+Shift+S"},
      {MainWindowDescription::ReloadCommand.Key, "F5"},
      {{.FunctionKey = 12, .Shift = true}, "Shift+F12"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(KeyStrokeText(c.Key), c.Text);
}

}  // namespace
