#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/main_window_behaviour.h"
#include "desktop/window_description.h"

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The main window: the report view and the Load, Print and Done commands,
// and in the report view's context menu Compare with..., Save as PDF... and
// Reload. A calibration file dropped on the window is loaded. What the
// commands do is the shared behaviour's; the window creates the controls and
// forwards their events.
class TTrelvaneForm : public QWidget {
  Q_OBJECT

  // The view the shared behaviour drives: this window's controls and dialogs.
  class FormView;
  std::unique_ptr<FormView> View;
  MainWindowBehaviour Behaviour;

 public:
  // Asks for a calibration file, starting in the given directory; nothing
  // when the user cancels. The full path of the chosen name otherwise.
  using FileChooser =
      std::function<std::optional<QString>(QWidget* parent, const QString& directory)>;

  // Runs the behaviour's FormCreate, which shows the splash window first.
  explicit TTrelvaneForm(FileChooser chooseFile = {});
  ~TTrelvaneForm() override;

  QFrame* BottomPanel;
  QFrame* MainPanel;
  QPlainTextEdit* Memo;
  QPushButton* LoadButton;
  QPushButton* PrintButton;
  QPushButton* DoneButton;
  QLabel* LoadedFileLabel;
  QCheckBox* ShowMaterialsCheckbox;

  // The report view's commands besides Copy and Select All, with their
  // shortcuts; enabled while the view shows a report.
  QAction* CompareAction;
  QAction* SavePdfAction;
  QAction* ReloadAction;

  // Loads the file at path (the name's bytes, a full path) as Load does with
  // a name chosen in its dialog, an error shown as a handler shows it.
  void OpenFile(const std::string& path);

  // The file whose report the view shows; empty while it shows none.
  const std::string& LoadedFile() const { return Behaviour.LoadedFile(); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The window's controls, made in a few steps: the report view's panel, the
  // bottom strip, the keyboard's order and the names a screen reader says,
  // and the commands with their keys.
  void CreateControls();
  void CreateReportPanel();
  void CreateBottomPanel();
  void SetKeyboardOrderAndNames();
  void ConnectCommands();
  // A command in the report view's context menu, with its key anywhere in
  // the window.
  QAction* AddReportCommand(const CommandDescription& command, std::function<void()> execute);
  void ShowLoadedFileName(const QString& caption);

  FileChooser ChooseFile;
  bool ShownBefore = false;
};
