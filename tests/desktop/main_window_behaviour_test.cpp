// The main window's behaviour, shared by the front-ends: its rules, each
// once, on a view that records what it is told.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "desktop/splash_window_description.h"
#include "desktop/standard_error_text.h"
#include "settings/system_parameters.h"
#include "tests/desktop/recording_view.h"
#include "tests/settings/faulty_store.h"

namespace {

// The directory is checked in three places after start-up: the global, the store, and the
// directory that the next Load dialog is offered. Each case has its own starting settings, and the
// dialog is cancelled so that no load can change the directory.
TEST_F(MainWindowBehaviourTest, StartUpShowsTheSplashFirstThenTheTitleAndReadsTheDirectory) {
  const std::string programDirectory = DirectoryOfPath(View.Program);
  const struct {
    const char* What;
    std::optional<std::string> Remembered;
    std::string Directory;  // offered by the next Load, and stored
  } cases[] = {
      // The program's own directory, stored as the default.
      {"the first run", std::nullopt, programDirectory},
      {"a remembered directory", "/srv/calibration/", "/srv/calibration/"},
      {"the root directory", "/", "/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    // Clears what the case before has stored, so a case with nothing remembered is a first run
    // wherever it stands in the table.
    Settings.Keys.clear();
    if (c.Remembered)
      Settings.Keys["\\Software\\Quenlow\\Trelvane\\directories"]["Calibration Directory"] = {
          ValueType::String, *c.Remembered};
    // The view adds to its log and does not reset it; without this the second case would find four
    // entries, not two.
    View.Log.clear();
    Behaviour.FormCreate();
    EXPECT_EQ(View.Log, (std::vector<std::string>{"splash", "title Trelvane v2.0"}));
    EXPECT_EQ(SystemParameters.CalibrationDirectory, c.Directory);
    EXPECT_EQ(Stored(), c.Directory);
    View.Answers = {std::nullopt};
    Behaviour.LoadButtonClick();
    // The view notes the directory before it takes the answer, so even a cancelled dialog leaves
    // an entry here.
    EXPECT_EQ(View.DialogDirectories.back(), c.Directory);
  }
}

// What the store refuses is fixed when a store is made, so each case builds its own settings, view
// and behaviour and does not use the fixture's.
TEST_F(MainWindowBehaviourTest, AStartUpErrorIsShownAndTheDirectoryStaysEmpty) {
  const struct {
    const char* What;
    std::set<StoreOperation> Refused;
    std::optional<StoredValue> Planted;
    std::string Message;
  } cases[] = {
      {"a remembered value that is no string",
       {},
       StoredValue{ValueType::Other, "*"},
       "Invalid data type for 'Calibration Directory'"},
      {"an application key that cannot be made",
       {StoreOperation::CanOpenKey, StoreOperation::CreateKey},
       std::nullopt,
       "Failed to create key \\Software\\Quenlow\\Trelvane."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    MemorySettings settings;
    if (c.Planted)
      settings.Keys["\\Software\\Quenlow\\Trelvane\\directories"]["Calibration Directory"] =
          *c.Planted;
    RecordingView view;
    // A new view has an empty program path; start-up takes the default directory from this one.
    view.Program = View.Program;
    // Every store wraps the same settings, so a planted value is there whichever store reads it.
    // The refusals come from the table, which outlives this object.
    MainWindowBehaviour behaviour(
        view, [&] { return std::make_unique<FaultyStore>(settings.Open(), c.Refused); });
    behaviour.FormCreate();
    // The splash and the title come before the directory is read.
    EXPECT_EQ(view.Log, (std::vector<std::string>{"splash", "title Trelvane v2.0"}));
    EXPECT_EQ(view.Boxes, (std::vector<Box>{{"standard", c.Message}}));
    // The global is still empty: neither error lets the program's directory stand in as a default.
    EXPECT_TRUE(SystemParameters.CalibrationDirectory.empty());
  }
}

// The caption carries the bare file name, while the loaded file is kept with its full path, which
// Reload needs.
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
  // Ticking the box does not touch the report already shown, so the count is still 106. Only the
  // reload below builds it again, with 229 more lines, which makes 335.
  EXPECT_EQ(View.Report.Lines.size(), 106u);
  Behaviour.ReloadActionExecute();
  EXPECT_EQ(View.Report.Lines.size(), 335u);
  View.Answers = {std::nullopt};
  Behaviour.LoadButtonClick();
  EXPECT_EQ(View.DialogDirectories.back(), DirectoryOfPath(path));
}

// The figures come from the record's 2048 bytes: 2048 - 1344 = 704 missing, and 2100 - 2048 = 52
// left over. A file of exactly 2048 gives no box. In every case the report is shown and the file
// counts as loaded.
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
    // Not made with Fixture, since that also sets a truck name at 0x00B, which lies past the end
    // of the file of 0 bytes.
    const std::string path = Dir.Write("Route 7.cal", CalibrationBytes(c.Size).Bytes);
    View.Boxes.clear();
    Behaviour.OpenFile(path);
    EXPECT_EQ(View.Boxes, c.Boxes);
    EXPECT_TRUE(View.CommandsEnabled);
    EXPECT_EQ(Behaviour.LoadedFile(), path);
  }
}

TEST_F(MainWindowBehaviourTest, ANameThatIsNotFoundOrACancelLeavesTheEmptyStateAndStoresNothing) {
  // A report is loaded first, so the first case has a caption, lines and enabled commands to lose.
  // The later cases start from the state the one before has left.
  View.Answers = {Fixture("a.cal")};
  Behaviour.LoadButtonClick();
  const std::optional<std::string> before = Stored();
  const std::string directoryBefore = SystemParameters.CalibrationDirectory;
  // These two make the refusals mean something: "Route 8" would be found if ".cal" were added,
  // both wildcards have a file to match, and "sub.cal" is refused although the name exists.
  Fixture("Route 8.cal");
  std::filesystem::create_directory(Dir / "sub.cal");
  const struct {
    const char* What;
    std::optional<std::string> Answer;  // none: the dialog is cancelled
  } cases[] = {
      {"a cancelled dialog", std::nullopt},
      {"no such file", Dir / "missing.cal"},
      {"a name without its extension", Dir / "Route 8"},  // not completed with ".cal"
      {"a directory", Dir / "sub.cal"},
      {"a wildcard", Dir / "*.cal"},
      {"a single-character wildcard", Dir / "Route ?.cal"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    View.Answers = {c.Answer};
    View.Boxes.clear();
    Behaviour.LoadButtonClick();
    ExpectEmptyState();
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(SystemParameters.CalibrationDirectory, directoryBefore);
    // Both outcomes empty the view, but only a name that was given is reported; a cancel is
    // silent.
    if (c.Answer)
      EXPECT_EQ(View.Boxes, (std::vector<Box>{{"Error", "File <" + *c.Answer + "> not found"}}));
    else
      EXPECT_TRUE(View.Boxes.empty());
  }
}

TEST_F(MainWindowBehaviourTest, AnErrorSkipsTheRestOfTheHandlerAndReachesTheStandardErrorBox) {
  // A store that refuses to write: the load stops after the directory.
  MainWindowBehaviour refusing(View, [this] {
    // Only the write is refused, so the key still opens and the error comes from setting the
    // value.
    return std::make_unique<FaultyStore>(Settings.Open(),
                                         std::set<StoreOperation>{StoreOperation::WriteString});
  });
  const std::string path = Fixture("b.cal");
  refusing.OpenFile(path);
  EXPECT_EQ(View.Boxes,
            (std::vector<Box>{{"standard", "Failed to set data for 'Calibration Directory'"}}));
  // The global directory below has changed already, but the caption has no name and the report no
  // lines: the write comes after the first and before the other two.
  EXPECT_EQ(View.Caption, "File:");
  EXPECT_TRUE(View.Report.Lines.empty());
  EXPECT_EQ(SystemParameters.CalibrationDirectory, DirectoryOfPath(path));
}

// A drop ends in one of three ways: loaded without a box, tried and not found, or refused before
// any load is tried.
TEST_F(MainWindowBehaviourTest, ADropLoadsOneLocalFileAndRefusesAnythingElse) {
  const std::string path = Fixture("c.cal");
  const std::string gone = Dir / "gone.cal";
  const struct {
    const char* What;
    // An item says whether it is a local file, then gives its path, then the text by which a
    // refusal names it.
    std::vector<DroppedItem> Items;
    std::vector<Box> Boxes;  // none: loaded
  } cases[] = {
      {"one file", {{true, path, path}}, {}},
      {"two files",
       {{true, path, path}, {true, path, path}},
       {{"standard", "Only one calibration file can be opened at a time; 2 were dropped."}}},
      {"a web address",
       {{false, "", "https://example.org/c.cal"}},
       {{"standard",
         "Only a file on this computer can be opened, not https://example.org/c.cal."}}},
      {"nothing",
       {},
       {{"standard", "Only one calibration file can be opened at a time; 0 were dropped."}}},
      // As Load reports a name it does not find.
      {"a file that is gone", {{true, gone, gone}}, {{"Error", "File <" + gone + "> not found"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    // Each case starts with this file loaded, so a refused drop has something to leave alone.
    Behaviour.OpenFile(path);
    View.Boxes.clear();
    // Only the lines are emptied, behind the behaviour's back, so 106 lines afterwards can come
    // from nothing but the drop's own load.
    View.Report.Lines.clear();
    Behaviour.FilesDropped(c.Items);
    EXPECT_EQ(View.Boxes, c.Boxes);
    // An "Error" box means that the load was tried and emptied the view. A "standard" box means
    // that it was never started, so the earlier file is still the loaded one.
    if (c.Boxes.empty())
      EXPECT_EQ(View.Report.Lines.size(), 106u);
    else if (c.Boxes.front().Caption == "Error")
      ExpectEmptyState();
    else  // a refused drop changes nothing
      EXPECT_EQ(Behaviour.LoadedFile(), path);
  }
}

// No name at all is an ordinary start and gives no box, unlike an empty drop, which is refused
// with a count of 0.
TEST_F(MainWindowBehaviourTest, FilesNamedOnTheCommandLineAreOneToLoadOrRefusedAsADropIs) {
  const std::string path = Fixture("d.cal");
  const struct {
    std::vector<std::string> Paths;
    std::string Loaded;
    std::vector<Box> Boxes;
  } cases[] = {
      {{}, "", {}},
      {{path}, path, {}},
      {{path, path},
       "",
       {{"standard", "Only one calibration file can be opened at a time; 2 were given."}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Paths.size());
    // A new view and behaviour for each case, so an empty loaded file means that nothing was ever
    // loaded.
    RecordingView view;
    MainWindowBehaviour behaviour(view, [this] { return Settings.Open(); });
    behaviour.FilesNamed(c.Paths);
    EXPECT_EQ(behaviour.LoadedFile(), c.Loaded);
    EXPECT_EQ(view.Boxes, c.Boxes);
  }
}

TEST_F(MainWindowBehaviourTest, CompareReadsBothFilesAnewAndRefusesNamesAsLoadDoes) {
  const std::string shown = Fixture("d.cal", "Route 7");
  const std::string other = Fixture("e.cal", "Route 9");
  Behaviour.OpenFile(shown);
  const std::string missing = Dir / "missing.cal";
  // Each Compare takes one answer: the first call gets the missing name, the second the real file.
  View.Answers = {missing, other};
  Behaviour.CompareActionExecute();
  EXPECT_EQ(View.Boxes, (std::vector<Box>{{"Error", "File <" + missing + "> not found"}}));
  EXPECT_FALSE(View.Compared);
  EXPECT_EQ(Behaviour.LoadedFile(), shown);  // the report stays
  EXPECT_EQ(View.Report.Lines.size(), 106u);
  Behaviour.CompareActionExecute();
  // An assertion that stops the test, because the lines below read through the optional.
  ASSERT_TRUE(View.Compared);
  EXPECT_EQ(View.Compared->This, shown);
  EXPECT_EQ(View.Compared->Other, other);
  // Every field of the report with materials, although the view shows none.
  EXPECT_EQ(View.Compared->Fields, 88u + 190u);
  EXPECT_EQ(View.Compared->Differences, 1u);  // the truck's name
}

// The file is written again under the same path with another truck name, so "Route 9" in the
// report can only come from a new read.
TEST_F(MainWindowBehaviourTest, ReloadReadsTheFileAnewAndAFileGoneSinceIsNotFound) {
  const std::string path = Fixture("f.cal", "Route 7");
  Behaviour.OpenFile(path);
  const std::optional<std::string> stored = Stored();
  Fixture("f.cal", "Route 9");
  Behaviour.ReloadActionExecute();
  // Stops the test before the third line is read from a report that is too short.
  ASSERT_GT(View.Report.Lines.size(), 2u);
  EXPECT_TRUE(View.Report.Lines[2].ends_with("Route 9"));
  EXPECT_TRUE(View.DialogDirectories.empty());  // no dialog

  std::filesystem::remove(path);
  Behaviour.ReloadActionExecute();
  EXPECT_EQ(View.Boxes, (std::vector<Box>{{"Error", "File <" + path + "> not found"}}));
  ExpectEmptyState();  // nothing left to reload
  EXPECT_EQ(Stored(), stored);
}

// Everything runs inside one call: PrintButtonClick reaches OnPrint through the view, OnPrint runs
// the flow, and the flow calls PrintJob, which clicks the other buttons before it returns.
TEST_F(MainWindowBehaviourTest, CommandsThatArriveDuringAPrintJobAreIgnored) {
  const std::string path = Fixture("g.cal");
  Behaviour.OpenFile(path);
  // A job whose spooler callback delivers clicks while it runs.
  class ClickingPlatform final : public PrintPlatform {
   public:
    explicit ClickingPlatform(MainWindowBehaviour& behaviour) : Behaviour(behaviour) {}
    // Agrees at once, so the flow goes on to the job.
    bool ConfirmPrinter() override { return true; }
    void SetHourGlassCursor(bool) override {}
    void ShowPrintingWindow() override {}
    void HidePrintingWindow() override {}
    void ProcessPendingMessages() override {}
    void PrintJob(const std::vector<std::u32string>& lines) override {
      Printed = lines.size();
      Running = Behaviour.PrintJobRunning();
      // Each click would leave its own trace if it got through: a dialog directory, a "close" in
      // the log, or a second print.
      Behaviour.LoadButtonClick();
      Behaviour.DoneButtonClick();
      Behaviour.PrintButtonClick();
      MayClose = Behaviour.MayClose();
    }
    MainWindowBehaviour& Behaviour;
    // These start as the opposite of what is expected below, so a job that never runs fails the
    // test.
    std::size_t Printed = 0;
    bool Running = false;
    bool MayClose = true;
  } platform(Behaviour);
  int prints = 0;
  View.OnPrint = [&](PrintCommandFlow& flow, const std::vector<std::u32string>& lines) {
    ++prints;
    flow.Run(platform, lines);
  };
  View.Answers = {std::nullopt};
  Behaviour.PrintButtonClick();
  EXPECT_EQ(prints, 1);
  EXPECT_EQ(View.PrintedFile, path);  // for the PDF's name, and never to write over it
  EXPECT_EQ(platform.Printed, 106u);
  EXPECT_TRUE(platform.Running);
  EXPECT_FALSE(platform.MayClose);
  EXPECT_TRUE(View.DialogDirectories.empty());  // no Load dialog
  EXPECT_TRUE(View.Log.empty());                // no close
  EXPECT_EQ(View.Report.Lines.size(), 106u);
  EXPECT_FALSE(Behaviour.PrintJobRunning());
  EXPECT_TRUE(Behaviour.MayClose());
  // The same click now closes the window, which shows that it was the running job that held it
  // back.
  Behaviour.DoneButtonClick();
  EXPECT_EQ(View.Log, std::vector<std::string>{"close"});
}

// The last character is compared with the full stop, 0x2E. The "e" (0x65) and the "9" (0x39) sort
// after it and get one; the quote (0x27) and "!" (0x21) sort before it and do not. An empty text
// has no last character and stays empty.
TEST(StandardErrorText, AddsAFullStopAfterACharacterThatSortsAfterIt) {
  const struct {
    const char* Message;
    const char* Shown;
  } cases[] = {
      {"Failed to create key \\Software\\Quenlow\\Trelvane",
       "Failed to create key \\Software\\Quenlow\\Trelvane."},
      {"Invalid data type for 'Calibration Directory'",
       "Invalid data type for 'Calibration Directory'"},
      {"Done.", "Done."},
      {"What!", "What!"},
      {"File 9", "File 9."},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StandardErrorText(c.Message), c.Shown);
}

TEST(SplashNotice, IsTheCopyrightLineOfTheLicence) {
  std::ifstream licence(LICENSE_FILE);
  std::string line;
  while (std::getline(licence, line) && !line.starts_with("Copyright"))
    continue;
  EXPECT_EQ(line, SplashWindowDescription::NoticeWithoutSign);
  EXPECT_EQ(std::string(SplashWindowDescription::Notice),
            "Copyright \u00A9" + line.substr(std::string("Copyright (c)").size()));
}

}  // namespace
