#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The main window: the report view and the Load, Print and Done commands.
class TTrelvaneForm : public QWidget {
  Q_OBJECT

 public:
  // Asks for a calibration file, starting in the given directory; nothing
  // when the user cancels. The full path of the chosen name otherwise.
  using FileChooser =
      std::function<std::optional<QString>(QWidget* parent, const QString& directory)>;

  // Runs FormCreate, which shows the splash window first.
  explicit TTrelvaneForm(FileChooser chooseFile = {});

  QFrame* BottomPanel;
  QFrame* MainPanel;
  QPlainTextEdit* Memo;
  QPushButton* LoadButton;
  QPushButton* PrintButton;
  QPushButton* DoneButton;
  QLabel* LoadedFileLabel;
  QCheckBox* ShowMaterialsCheckbox;

  // The file whose report the view shows, empty while it shows none: the
  // Print command must never print into it.
  std::string LoadedFilePath;

  // Called when a chosen name has passed its check, before the file is read;
  // tests use it to change the file in that moment.
  std::function<void(const std::string& path)> NameChecked;

  void FormCreate();
  void LoadButtonClick();
  void DoneButtonClick();
  void PrintButtonClick();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void CreateControls();
  void ShowLoadedFileName(const QString& caption);

  FileChooser ChooseFile;
  bool ShownBefore = false;
};

// The one main window, from its creation to the end of the program.
extern TTrelvaneForm* TrelvaneForm;
