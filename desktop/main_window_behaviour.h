#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/dropped_files.h"
#include "printing/print_command_flow.h"

class MainWindowView;
class SettingsStore;

// What the main window does, written once for every front-end: the start-up
// steps, Load with its checks and messages, the remembered directory, Print,
// Done, and the commands beyond them (a file named at start, a drop, Compare
// with..., Reload). A front-end creates its controls, implements the view and
// forwards its events to the handlers here.
//
// Each handler runs to completion. An error it raises skips the rest of it
// and is shown in the standard error box; the program carries on. While a
// print job is produced, the commands that arrive are ignored.
class MainWindowBehaviour {
 public:
  using StoreOpener = std::function<std::unique_ptr<SettingsStore>()>;

  // openStore gives the user's settings store, one for each operation.
  MainWindowBehaviour(MainWindowView& view, StoreOpener openStore);

  // Start-up: the splash, the title, the remembered directory.
  void FormCreate();
  // Load: the empty state, the file dialog, then LoadFile for a chosen name.
  void LoadButtonClick();
  void PrintButtonClick();
  void DoneButtonClick();
  void CompareActionExecute();
  void ReloadActionExecute();
  // Loads the file at path (a full path) as Load does with a name chosen in
  // its dialog.
  void OpenFile(const std::string& path);
  // The files named on the command line (full paths): one is opened, several
  // are refused as a drop of several is.
  void FilesNamed(const std::vector<std::string>& paths);
  void FilesDropped(const std::vector<DroppedItem>& items);
  // Whether a print job is being produced now; the window may close only
  // when none is.
  bool PrintJobRunning() const { return Printing.JobRunning(); }
  bool MayClose() const { return !PrintJobRunning(); }

  // Runs a front-end's own command as the handlers run: ignored during a
  // print job, an error shown in the standard error box.
  void RunCommand(const std::function<void()>& command);

  // The file whose report the view shows; empty while it shows none.
  const std::string& LoadedFile() const { return LoadedFilePath; }

  // Called when a chosen name has passed its check, before the file is read;
  // tests use it to change the file in that moment.
  std::function<void(const std::string& path)> NameChecked;

 private:
  void RunHandler(const std::function<void()>& handler);
  // The load itself, without the handler's error box: the name checked, the
  // directory remembered, the report built with Show Materials as it stands.
  void LoadFile(const std::string& path);
  void ShowEmptyState();
  void ShowFileNotFound(const std::string& path);
  std::string ReadRememberedDirectory(const std::string& defaultDirectory);
  void RememberDirectory(const std::string& directory);

  MainWindowView& View;
  StoreOpener OpenStore;
  // Print never writes into it; Reload and Compare read it.
  std::string LoadedFilePath;
  PrintCommandFlow Printing;
};
