/*
 * Runs the main window's behaviour without a window: the view answers from fields that a test sets
 * beforehand and notes what it is told in fields that the test checks afterwards. The fixture
 * joins it to files in a temporary directory and to settings from which each store is opened.
 * Boxes, dialog directories and the log grow from call to call, so a test with several cases
 * clears them in between; the caption and the comparison hold only the latest.
 */
#pragma once

// The main window's behaviour on a view that records what it is told, with
// real files and settings kept in memory.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "desktop/main_window_behaviour.h"
#include "desktop/main_window_view.h"
#include "printing/print_command_flow.h"
#include "report/line_list.h"
#include "report/path_text.h"
#include "tests/desktop/memory_store.h"
#include "tests/support/calibration_bytes.h"
#include "tests/support/fresh_globals.h"
#include "tests/support/temp_dir.h"

// A message box as the view was told to show it.
struct Box {
  std::string Caption;  // "standard" for the standard error box
  std::string Text;
  bool operator==(const Box&) const = default;
};

// GoogleTest finds this by the argument's type and uses it to print boxes when a comparison fails.
inline void PrintTo(const Box& box, std::ostream* os) {
  *os << "{" << box.Caption << ": " << box.Text << "}";
}

class RecordingView final : public MainWindowView {
 public:
  void ShowSplash() override { Log.push_back("splash"); }
  void SetTitle(const std::string& title) override { Log.push_back("title " + title); }
  std::string ProgramPath() const override { return Program; }
  void SetLoadedFileCaption(const std::string& caption) override { Caption = caption; }
  void ClearReport() override { Report.Lines.clear(); }
  LineList& ReportLines() override { return Report; }
  std::vector<std::u32string> ShownReportLines() const override {
    // One placeholder for each report line: 106 lines give 106 copies, so a test can check how
    // many lines reach the printer but not their text.
    return std::vector<std::u32string>(Report.Lines.size(), U"line");
  }
  bool ShowMaterialsChecked() const override { return ShowMaterials; }
  void EnableReportCommands(bool enabled) override { CommandsEnabled = enabled; }
  std::optional<std::string> ChooseCalibrationFile(const std::string& directory) override {
    // Noted before the answer is looked at, so cancelled dialogs are recorded too. Running out of
    // answers also counts as a cancel.
    DialogDirectories.push_back(directory);
    if (Answers.empty())
      return std::nullopt;
    std::optional<std::string> answer = Answers.front();
    Answers.pop_front();
    return answer;
  }
  void ShowErrorBox(const std::string& caption, const std::string& text) override {
    Boxes.push_back({caption, text});
  }
  void ShowStandardErrorBox(const std::string& text) override {
    Boxes.push_back({"standard", text});
  }
  // The line count becomes part of the text, so a warning given before the report was filled would
  // read "after 0 lines" and fail the comparison.
  void ShowWarningBox(const std::string& caption, const std::string& text) override {
    // The report is on show before the box.
    Boxes.push_back({caption, text + " (after " + std::to_string(Report.Lines.size()) + " lines)"});
  }
  void PrintReport(PrintCommandFlow& flow, const std::vector<std::u32string>& lines,
                   const std::string& calibrationPath) override {
    PrintedFile = calibrationPath;
    // Without a handler the flow is never run, and only the path is noted.
    if (OnPrint)
      OnPrint(flow, lines);
  }
  void ShowComparison(const std::string& thisPath, const std::string& otherPath,
                      std::vector<ComparedField> fields) override {
    // Keeps the two counts and lets the fields themselves go.
    Compared = {thisPath, otherPath, DifferenceCount(fields), fields.size()};
  }
  void CloseWindow() override { Log.push_back("close"); }

  std::string Program;
  std::vector<std::string> Log;
  std::string Caption;
  VectorLineList Report;
  bool ShowMaterials = false;
  bool CommandsEnabled = false;
  std::deque<std::optional<std::string>> Answers;  // what the file dialog returns, in turn
  std::vector<std::string> DialogDirectories;
  std::vector<Box> Boxes;
  std::optional<std::string> PrintedFile;
  std::function<void(PrintCommandFlow&, const std::vector<std::u32string>&)> OnPrint;
  struct Comparison {
    std::string This, Other;
    std::size_t Differences = 0, Fields = 0;
  };
  std::optional<Comparison> Compared;
};

class MainWindowBehaviourTest : public FreshGlobalsTest {
 protected:
  MainWindowBehaviourTest() {
    // Gives the program a directory of its own below the temporary one. Only the path is set; no
    // such file is made.
    View.Program = Dir / "bin" + std::string(1, DirectorySeparator) + "trelvane";
  }

  std::string Fixture(const std::string& name, const char* truck = "Route 7",
                      std::size_t size = 2048) {
    return Dir.Write(name, CalibrationBytes(size).Text(0x00B, truck).Bytes);
  }

  std::optional<std::string> Stored() {
    // Looked up with find, since indexing would add the key and so change the settings being
    // checked.
    const auto key = Settings.Keys.find("\\Software\\Quenlow\\Trelvane\\directories");
    if (key == Settings.Keys.end() || !key->second.contains("Calibration Directory"))
      return std::nullopt;
    return key->second.at("Calibration Directory").Data;
  }

  // The view as a name that is not loaded leaves it.
  void ExpectEmptyState() const {
    EXPECT_EQ(View.Caption, "File:");
    EXPECT_TRUE(View.Report.Lines.empty());
    EXPECT_FALSE(View.CommandsEnabled);
    EXPECT_EQ(Behaviour.LoadedFile(), "");
  }

  TempDir Dir;
  MemorySettings Settings;
  RecordingView View;
  // Declared last because it holds on to View and, through the lambda, Settings: members are built
  // in this order and destroyed in reverse. It is built before the constructor's body sets
  // View.Program.
  MainWindowBehaviour Behaviour{View, [this] { return Settings.Open(); }};
};
