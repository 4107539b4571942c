// The main window's behaviour, shared by the front-ends, on a view that
// records what it is told, real files and settings kept in memory.

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "desktop/main_window_behaviour.h"
#include "desktop/main_window_view.h"
#include "desktop/splash_notice.h"
#include "printing/print_command_flow.h"
#include "report/line_list.h"
#include "report/path_text.h"
#include "settings/system_parameters.h"
#include "tests/desktop/memory_store.h"
#include "tests/settings/faulty_store.h"
#include "tests/support/calibration_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

// A message box as the view was told to show it.
struct Box {
  std::string Caption;  // "standard" for the standard error box
  std::string Text;
  bool operator==(const Box&) const = default;
};

class RecordingView final : public MainWindowView {
 public:
  void ShowSplash() override { Log.push_back("splash"); }
  void SetTitle(const std::string& title) override { Log.push_back("title " + title); }
  std::string ProgramPath() const override { return Program; }
  void SetLoadedFileCaption(const std::string& caption) override { Caption = caption; }
  void ClearReport() override { Report.Lines.clear(); }
  LineList& ReportLines() override { return Report; }
  std::vector<std::u32string> ShownReportLines() const override {
    return std::vector<std::u32string>(Report.Lines.size(), U"line");
  }
  bool ShowMaterialsChecked() const override { return ShowMaterials; }
  void EnableReportCommands(bool enabled) override { CommandsEnabled = enabled; }
  std::optional<std::string> ChooseCalibrationFile(const std::string& directory) override {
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
  void ShowWarningBox(const std::string& caption, const std::string& text) override {
    // The report is on show before the box.
    Boxes.push_back({caption, text + " (after " + std::to_string(Report.Lines.size()) + " lines)"});
  }
  void PrintReport(const std::vector<std::u32string>& lines, const std::string&) override {
    if (OnPrint)
      OnPrint(lines);
  }
  void ShowComparison(const std::string& thisPath, const std::string& otherPath,
                      std::vector<ComparedField> fields) override {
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
  std::function<void(const std::vector<std::u32string>&)> OnPrint;
  struct Comparison {
    std::string This, Other;
    std::size_t Differences = 0, Fields = 0;
  };
  std::optional<Comparison> Compared;
};

class MainWindowBehaviourTest : public testing::Test {
 protected:
  MainWindowBehaviourTest() {
    SystemParameters.CalibrationDirectory.clear();
    View.Program = Dir / "bin" + std::string(1, DirectorySeparator) + "trelvane";
  }

  std::string Fixture(const std::string& name, const char* truck = "Route 7",
                      std::size_t size = 2048) {
    return Dir.Write(name, CalibrationBytes(size).Text(0x00B, truck).Bytes);
  }

  std::optional<std::string> Stored() {
    const auto key = Settings.Keys.find("\\Software\\Quenlow\\Trelvane\\directories");
    if (key == Settings.Keys.end() || !key->second.contains("Calibration Directory"))
      return std::nullopt;
    return key->second.at("Calibration Directory").Data;
  }

  TempDir Dir;
  MemorySettings Settings;
  RecordingView View;
  MainWindowBehaviour Behaviour{View, [this] { return Settings.Open(); }};
};

TEST_F(MainWindowBehaviourTest, StartUpShowsTheSplashFirstThenTheTitleAndReadsTheDirectory) {
  Behaviour.FormCreate();
  EXPECT_EQ(View.Log, (std::vector<std::string>{"splash", "title Trelvane v2.0"}));
  // The first run: the program's own directory, stored as the default.
  const std::string programDirectory = DirectoryOfPath(View.Program);
  EXPECT_EQ(SystemParameters.CalibrationDirectory, programDirectory);
  EXPECT_EQ(Stored(), programDirectory);
}

TEST_F(MainWindowBehaviourTest, LoadShowsTheReportAndRemembersTheDirectory) {
  const std::string path = Fixture("Route 7.cal");
  View.Answers = {path};
  Behaviour.LoadButtonClick();
  EXPECT_EQ(View.Caption, "File: Route 7.cal");
  EXPECT_EQ(View.Report.Lines.size(), 106u);
  EXPECT_TRUE(View.CommandsEnabled);
  EXPECT_EQ(SystemParameters.CalibrationDirectory, DirectoryOfPath(path));
  EXPECT_EQ(Stored(), DirectoryOfPath(path));
  EXPECT_TRUE(View.Boxes.empty());
  EXPECT_EQ(Behaviour.LoadedFile(), path);

  // The next dialog opens there; Show Materials counts from the next load.
  View.ShowMaterials = true;
  EXPECT_EQ(View.Report.Lines.size(), 106u);
  Behaviour.ReloadActionExecute();
  EXPECT_EQ(View.Report.Lines.size(), 335u);
  View.Answers = {std::nullopt};
  Behaviour.LoadButtonClick();
  EXPECT_EQ(View.DialogDirectories.back(), DirectoryOfPath(path));
}

TEST_F(MainWindowBehaviourTest, AFileOfAnotherSizeIsShownThenWarnedOf) {
  const struct {
    std::size_t Size;
    std::vector<Box> Boxes;
  } cases[] = {
      {1344,
       {{"Warning",
         "Route 7.cal: size is 1344 bytes, not 2048: the missing 704 read as zero. (after 106 "
         "lines)"}}},
      {2100,
       {{"Warning",
         "Route 7.cal: size is 2100 bytes, not 2048: the last 52 are not read. (after 106 "
         "lines)"}}},
      {0,
       {{"Warning",
         "Route 7.cal: size is 0 bytes, not 2048: the missing 2048 read as zero. (after 106 "
         "lines)"}}},
      {2048, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Size);
    const std::string path = Dir.Write("Route 7.cal", CalibrationBytes(c.Size).Bytes);
    View.Boxes.clear();
    Behaviour.OpenFile(path);
    EXPECT_EQ(View.Boxes, c.Boxes);
    EXPECT_TRUE(View.CommandsEnabled);
    EXPECT_EQ(Behaviour.LoadedFile(), path);
  }
}

TEST_F(MainWindowBehaviourTest, ANameThatIsNotFoundOrACancelLeavesTheEmptyStateAndStoresNothing) {
  View.Answers = {Fixture("a.cal")};
  Behaviour.LoadButtonClick();
  const std::optional<std::string> before = Stored();
  const std::string missing = Dir / "missing.cal";
  for (const std::optional<std::string>& answer :
       {std::optional<std::string>(missing), std::optional<std::string>()}) {
    View.Answers = {answer};
    View.Boxes.clear();
    Behaviour.LoadButtonClick();
    EXPECT_EQ(View.Caption, "File:");
    EXPECT_TRUE(View.Report.Lines.empty());
    EXPECT_FALSE(View.CommandsEnabled);
    EXPECT_EQ(Stored(), before);
    if (answer)
      EXPECT_EQ(View.Boxes, (std::vector<Box>{{"Error", "File <" + missing + "> not found"}}));
    else
      EXPECT_TRUE(View.Boxes.empty());
  }
}

TEST_F(MainWindowBehaviourTest, AnErrorSkipsTheRestOfTheHandlerAndReachesTheStandardErrorBox) {
  // A store that refuses to write: the load stops after the directory.
  MainWindowBehaviour refusing(View, [this] {
    return std::make_unique<FaultyStore>(Settings.Open(),
                                         std::set<StoreOperation>{StoreOperation::WriteString});
  });
  const std::string path = Fixture("b.cal");
  refusing.OpenFile(path);
  EXPECT_EQ(View.Boxes,
            (std::vector<Box>{{"standard", "Failed to set data for 'Calibration Directory'"}}));
  EXPECT_EQ(View.Caption, "File:");
  EXPECT_TRUE(View.Report.Lines.empty());
  EXPECT_EQ(SystemParameters.CalibrationDirectory, DirectoryOfPath(path));
}

TEST_F(MainWindowBehaviourTest, ADropLoadsOneLocalFileAndRefusesAnythingElse) {
  const std::string path = Fixture("c.cal");
  const struct {
    std::vector<DroppedItem> Items;
    const char* Refusal;  // null: loaded
  } cases[] = {
      {{{true, path, path}}, nullptr},
      {{{true, path, path}, {true, path, path}},
       "Only one calibration file can be opened at a time; 2 were dropped."},
      {{{false, "", "https://example.org/c.cal"}},
       "Only a file on this computer can be opened, not https://example.org/c.cal."},
      {{}, "Only one calibration file can be opened at a time; 0 were dropped."},
  };
  for (const auto& c : cases) {
    View.Boxes.clear();
    View.Report.Lines.clear();
    Behaviour.FilesDropped(c.Items);
    if (c.Refusal == nullptr) {
      EXPECT_TRUE(View.Boxes.empty());
      EXPECT_EQ(View.Report.Lines.size(), 106u);
    } else {
      EXPECT_EQ(View.Boxes, (std::vector<Box>{{"standard", c.Refusal}}));
    }
  }
}

TEST_F(MainWindowBehaviourTest, CompareReadsBothFilesAnewAndShowsEveryField) {
  const std::string shown = Fixture("d.cal", "Route 7");
  const std::string other = Fixture("e.cal", "Route 9");
  Behaviour.OpenFile(shown);
  View.Answers = {Dir / "missing.cal", other};
  Behaviour.CompareActionExecute();
  EXPECT_EQ(View.Boxes.size(), 1u);  // the missing file, as Load reports it
  EXPECT_FALSE(View.Compared);
  Behaviour.CompareActionExecute();
  ASSERT_TRUE(View.Compared);
  EXPECT_EQ(View.Compared->This, shown);
  EXPECT_EQ(View.Compared->Other, other);
  EXPECT_EQ(View.Compared->Fields, 88u + 190u);
  EXPECT_EQ(View.Compared->Differences, 1u);  // the truck's name
}

TEST_F(MainWindowBehaviourTest, CommandsThatArriveDuringAPrintJobAreIgnored) {
  Behaviour.OpenFile(Fixture("f.cal"));
  // A job whose spooler callback delivers clicks while it runs.
  class ClickingPlatform final : public PrintPlatform {
   public:
    explicit ClickingPlatform(MainWindowBehaviour& behaviour) : Behaviour(behaviour) {}
    bool ConfirmPrinter() override { return true; }
    void SetHourGlassCursor(bool) override {}
    void ShowPrintingWindow() override {}
    void HidePrintingWindow() override {}
    void ProcessPendingMessages() override {}
    void PrintJob(const std::vector<std::u32string>& lines) override {
      Printed = lines.size();
      Behaviour.LoadButtonClick();
      Behaviour.DoneButtonClick();
      MayClose = Behaviour.MayClose();
    }
    MainWindowBehaviour& Behaviour;
    std::size_t Printed = 0;
    bool MayClose = true;
  } platform(Behaviour);
  View.OnPrint = [&platform](const std::vector<std::u32string>& lines) {
    RunPrintCommand(platform, lines);
  };
  View.Answers = {std::nullopt};
  Behaviour.PrintButtonClick();
  EXPECT_EQ(platform.Printed, 106u);
  EXPECT_FALSE(platform.MayClose);
  EXPECT_TRUE(View.DialogDirectories.empty());  // no Load dialog
  EXPECT_TRUE(View.Log.empty());                // no close
  EXPECT_EQ(View.Report.Lines.size(), 106u);
  EXPECT_TRUE(Behaviour.MayClose());
  Behaviour.DoneButtonClick();
  EXPECT_EQ(View.Log, std::vector<std::string>{"close"});
}

TEST(SplashNotice, IsTheCopyrightLineOfTheLicence) {
  std::ifstream licence(LICENSE_FILE);
  std::string line;
  while (std::getline(licence, line) && !line.starts_with("Copyright"))
    continue;
  EXPECT_EQ(line, SplashNoticeWithoutSign);
  EXPECT_EQ(std::string(SplashNotice),
            "Copyright \u00A9" + line.substr(std::string("Copyright (c)").size()));
}

}  // namespace
