#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/main_window_behaviour.h"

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

  // Runs FormCreate, which shows the splash window first.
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

  // Called when a chosen name has passed its check, before the file is read;
  // tests use it to change the file in that moment.
  std::function<void(const std::string& path)>& NameChecked = Behaviour.NameChecked;

  void FormCreate();
  void LoadButtonClick();
  void DoneButtonClick();
  void PrintButtonClick();
  void CompareActionExecute();
  void SavePdfActionExecute();
  void ReloadActionExecute();

  // Loads the file at path (the name's bytes, a full path) as Load does with
  // a name chosen in its dialog: the name checked, the directory remembered,
  // the report built with Show Materials as it stands. LoadFile lets errors
  // travel to the caller; OpenFile shows them as a handler does.
  void LoadFile(const std::string& path);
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
  void ShowLoadedFileName(const QString& caption);

  FileChooser ChooseFile;
  bool ShownBefore = false;
};

// The one main window, from its creation to the end of the program.
extern TTrelvaneForm* TrelvaneForm;
