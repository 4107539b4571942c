/*
 * Carries out the main window's commands on a view that a front-end supplies. Each command passes
 * through RunCommand, which drops it during a print job, and then RunHandler, which shows an
 * exception as a message. The load button, reload, a named file and a drop all end in LoadFile.
 * LoadedFilePath is empty until a load has succeeded, and Reload and Compare do nothing while it
 * is.
 */
#include "desktop/main_window_behaviour.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <utility>
#include <variant>

#include "desktop/main_window_description.h"
#include "desktop/main_window_view.h"
#include "desktop/standard_error_text.h"
#include "report/calibration_file.h"
#include "report/display_text.h"
#include "report/field_comparison.h"
#include "report/file_info.h"
#include "report/path_text.h"
#include "report/report_composition.h"
#include "report/report_fields.h"
#include "report/size_finding.h"
#include "settings/directory_setting.h"
#include "settings/settings_store.h"
#include "settings/system_parameters.h"

namespace {

const std::string SettingKeyName = "Trelvane";
const std::string SettingValueName = "Calibration Directory";
// "File:" alone, and before the loaded file's name.
const std::string EmptyCaption = MainWindowDescription::LoadedFileLabel.Caption;

}  // namespace

MainWindowBehaviour::MainWindowBehaviour(MainWindowView& view, StoreOpener openStore)
    : View(view), OpenStore(std::move(openStore)) {}

void MainWindowBehaviour::RunHandler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    // Messages are 8-bit text; paths in them are in the file-name encoding.
    View.ShowStandardErrorBox(StandardErrorText(NativeTextAsShown(error.what())));
  }
}

// The command runs before this returns, so handlers may capture their parameters by reference. One
// given during a print job is dropped, not kept for later.
void MainWindowBehaviour::RunCommand(const std::function<void()>& command) {
  if (!PrintJobRunning())
    RunHandler(command);
}

std::string MainWindowBehaviour::ReadRememberedDirectory(const std::string& defaultDirectory) {
  // The store is opened for this one access and released on return; writing opens it anew.
  const std::unique_ptr<SettingsStore> store = OpenStore();
  return ReadDirectorySetting(*store, SettingKeyName, SettingValueName, defaultDirectory);
}

void MainWindowBehaviour::RememberDirectory(const std::string& directory) {
  const std::unique_ptr<SettingsStore> store = OpenStore();
  WriteDirectorySetting(*store, SettingKeyName, SettingValueName, directory);
}

void MainWindowBehaviour::FormCreate() {
  RunHandler([this] {
    // The splash and title come before the settings are read, so a store that fails leaves them in
    // place.
    View.ShowSplash();
    View.SetTitle(MainWindowDescription::Title);
    SystemParameters.CalibrationDirectory =
        ReadRememberedDirectory(DirectoryOfPath(View.ProgramPath()));
  });
}

void MainWindowBehaviour::ShowEmptyState() {
  View.SetLoadedFileCaption(EmptyCaption);
  View.ClearReport();
  LoadedFilePath.clear();
  View.EnableReportCommands(false);
}

void MainWindowBehaviour::ShowFileNotFound(const std::string& path) {
  View.ShowErrorBox("Error", NativeTextAsShown(FileNotFoundText(path)));
}

void MainWindowBehaviour::LoadButtonClick() {
  RunCommand([this] {
    // The window is emptied before the dialog opens, so cancelling the choice leaves no report
    // shown.
    ShowEmptyState();
    if (const std::optional<std::string> chosen =
            View.ChooseCalibrationFile(SystemParameters.CalibrationDirectory))
      LoadFile(*chosen);
  });
}

void MainWindowBehaviour::OpenFile(const std::string& path) {
  RunCommand([this, &path] { LoadFile(path); });
}

void MainWindowBehaviour::LoadFile(const std::string& path) {
  ShowEmptyState();
  if (!IsPlainExistingFile(path)) {
    ShowFileNotFound(path);
    return;
  }
  // An optional hook, called once the name has passed the check but before the directory is
  // remembered or the file read.
  if (NameChecked)
    NameChecked(path);
  // Remembered before the file is read: a file that then fails to load still sets where the next
  // dialog starts.
  SystemParameters.CalibrationDirectory = DirectoryOfPath(path);
  RememberDirectory(SystemParameters.CalibrationDirectory);
  View.SetLoadedFileCaption(EmptyCaption + " " + NativeTextAsShown(FileNameOfPath(path)));
  // If this throws, the lines after it are skipped: LoadedFilePath stays empty and the report
  // commands stay disabled.
  const std::uint64_t size =
      ShowCalibrationFile(path, View.ShowMaterialsChecked(), View.ReportLines());
  LoadedFilePath = path;
  View.EnableReportCommands(true);
  // The report stays as shown; what it shows of a file of another size is
  // not all the file's own.
  std::string finding = NativeTextAsShown(FileNameOfPath(path)) + ": ";
  if (AppendSizeFinding(finding, size))
    View.ShowWarningBox("Warning", finding + ".");
}

void MainWindowBehaviour::PrintButtonClick() {
  // Prints the lines the view shows now, without reading the file again.
  RunCommand([this] { View.PrintReport(Printing, View.ShownReportLines(), LoadedFilePath); });
}

void MainWindowBehaviour::DoneButtonClick() {
  RunCommand([this] { View.CloseWindow(); });
}

void MainWindowBehaviour::CompareActionExecute() {
  RunCommand([this] {
    if (LoadedFilePath.empty())
      return;
    // The fields of every line of a file's report, the material sections
    // included; nothing, after the Load path's message, for a name it refuses.
    const auto readFields =
        [this](const std::string& path) -> std::optional<std::vector<ReportField>> {
      if (!IsPlainExistingFile(path)) {
        ShowFileNotFound(path);
        return std::nullopt;
      }
      return ReportFields(ReadCalibrationFile(path).Record, true);
    };
    // The shown file is read anew, as the chosen one is: the view may hold
    // only part of its report.
    const std::string thisPath = LoadedFilePath;
    // Choosing a file to compare changes neither the remembered directory nor the loaded report,
    // since LoadFile is not involved.
    const std::optional<std::string> otherPath =
        View.ChooseCalibrationFile(SystemParameters.CalibrationDirectory);
    if (!otherPath)
      return;
    // The chosen file is read first; if its name is refused, the shown file is not read at all.
    const std::optional<std::vector<ReportField>> otherFields = readFields(*otherPath);
    if (!otherFields)
      return;
    const std::optional<std::vector<ReportField>> thisFields = readFields(thisPath);
    if (!thisFields)
      return;
    View.ShowComparison(thisPath, *otherPath, CompareFields(*thisFields, *otherFields));
  });
}

void MainWindowBehaviour::ReloadActionExecute() {
  RunCommand([this] {
    // Passes a copy, because LoadFile takes a reference and clears LoadedFilePath before it uses
    // the path.
    if (!LoadedFilePath.empty())
      LoadFile(std::string(LoadedFilePath));
  });
}

void MainWindowBehaviour::FilesNamed(const std::vector<std::string>& paths) {
  // OpenFile brings its own RunCommand, so a single path is not wrapped in a second one. An empty
  // list does nothing.
  if (paths.size() == 1)
    OpenFile(paths.front());
  else if (paths.size() > 1)
    RunCommand([this, &paths] {
      View.ShowStandardErrorBox(StandardErrorText(OneFileAtATimeText(paths.size(), "given")));
    });
}

void MainWindowBehaviour::FilesDropped(const std::vector<DroppedItem>& items) {
  RunCommand([this, &items] {
    const std::variant<std::string, DropRefusal> dropped = DroppedFile(items);
    // A refused drop leaves the shown report alone, since only LoadFile empties the window.
    if (const auto* refusal = std::get_if<DropRefusal>(&dropped))
      View.ShowStandardErrorBox(StandardErrorText(refusal->Message));
    else
      LoadFile(std::get<std::string>(dropped));
  });
}
