#include "app/trelvane_form.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

#include "app/compare_form.h"
#include "app/described_controls.h"
#include "app/form_font.h"
#include "app/memo_line_list.h"
#include "app/report_memo.h"
#include "app/save_pdf_command.h"
#include "app/splash_form.h"
#include "app/trelvane_application.h"
#include "desktop/main_window_description.h"
#include "desktop/main_window_view.h"
#include "printing/print_command.h"
#include "qtsupport/u32_text.h"
#include "settings/settings_store.h"

namespace MainWindow = MainWindowDescription;

namespace {

std::string LocalPath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

// The platform's file-open dialog, in the remembered directory, listing the
// calibration files. Any name may be typed, also one that does not exist:
// the caller checks it.
std::optional<QString> ChooseCalibrationFile(QWidget* parent, const QString& directory) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(
      {QStringLiteral("Calibration files (*.cal)"), QStringLiteral("All files (*)")});
  if (!directory.isEmpty())
    dialog.setDirectory(directory);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

// A modal box of plain text with the icon and one OK button.
void ShowMessageBox(QMessageBox::Icon icon, const std::string& caption, const std::string& text) {
  QMessageBox box(icon, QString::fromStdString(caption), QString::fromStdString(text),
                  QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace

class TTrelvaneForm::FormView final : public MainWindowView {
 public:
  explicit FormView(TTrelvaneForm& form) : Form(form) {}

  void ShowSplash() override { ::ShowSplash(); }
  void SetTitle(const std::string& title) override {
    Form.setWindowTitle(QString::fromStdString(title));
  }
  std::string ProgramPath() const override {
    return LocalPath(QCoreApplication::applicationFilePath());
  }
  void SetLoadedFileCaption(const std::string& caption) override {
    Form.ShowLoadedFileName(QString::fromStdString(caption));
  }
  void ClearReport() override { Form.Memo->clear(); }
  LineList& ReportLines() override {
    if (!MemoList)
      MemoList.emplace(*Form.Memo);
    return *MemoList;
  }
  std::vector<std::u32string> ShownReportLines() const override {
    return ToU32Lines(MemoLines(*Form.Memo));
  }
  bool ShowMaterialsChecked() const override { return Form.ShowMaterialsCheckbox->isChecked(); }
  void EnableReportCommands(bool enabled) override {
    for (QAction* action : {Form.CompareAction, Form.SavePdfAction, Form.ReloadAction})
      action->setEnabled(enabled);
  }
  std::optional<std::string> ChooseCalibrationFile(const std::string& directory) override {
    const std::optional<QString> chosen =
        Form.ChooseFile(&Form, QFile::decodeName(directory.c_str()));
    return chosen ? std::optional(LocalPath(*chosen)) : std::nullopt;
  }
  void ShowErrorBox(const std::string& caption, const std::string& text) override {
    ShowMessageBox(QMessageBox::Critical, caption, text);
  }
  void ShowStandardErrorBox(const std::string& text) override {
    ::ShowStandardErrorBox(QString::fromStdString(text));
  }
  void ShowWarningBox(const std::string& caption, const std::string& text) override {
    ShowMessageBox(QMessageBox::Warning, caption, text);
  }
  void PrintReport(PrintCommandFlow& flow, const std::vector<std::u32string>& lines,
                   const std::string& calibrationPath) override {
    ::PrintReport(flow, lines, calibrationPath);
  }
  void ShowComparison(const std::string& thisPath, const std::string& otherPath,
                      std::vector<ComparedField> fields) override {
    (new TCompareForm(&Form, thisPath, otherPath, std::move(fields)))->show();
  }
  void CloseWindow() override { Form.close(); }

 private:
  TTrelvaneForm& Form;
  std::optional<MemoLineList> MemoList;  // the report view as a line list
};

TTrelvaneForm::TTrelvaneForm(FileChooser chooseFile)
    : View(std::make_unique<FormView>(*this)),
      Behaviour(*View, MakeUserSettingsStore),
      ChooseFile(chooseFile ? std::move(chooseFile) : FileChooser(::ChooseCalibrationFile)) {
  // The splash comes first: the window's controls are made once it is
  // closed, so that it appears without waiting for them.
  Behaviour.FormCreate();
  CreateControls();
  // The view's face is loaded once the splash is up: finding a face costs
  // start-up time that the splash need not wait for. Its size is asked in
  // points, as the view's characters have always been measured.
  QFont memoFont(TextOf(MainWindow::MemoFont.Face), MainWindow::MemoFont.Points);
  memoFont.setStyleHint(QFont::TypeWriter);
  memoFont.setFixedPitch(true);
  Memo->setFont(memoFont);
}

void TTrelvaneForm::CreateControls() {
  setObjectName(QStringLiteral("TrelvaneForm"));
  setFont(FormFont());
  resize(SizeOf(MainWindow::ClientSize));
  setMinimumSize(SizeOf(MainWindow::ClientSize));
  CreateReportPanel();
  CreateBottomPanel();
  auto* windowLayout = new QVBoxLayout(this);
  windowLayout->setContentsMargins(0, 0, 0, 0);
  windowLayout->setSpacing(0);
  windowLayout->addWidget(MainPanel, 1);
  windowLayout->addWidget(BottomPanel);
  SetKeyboardOrderAndNames();
  ConnectCommands();
  // Files are dropped on the window; the read-only report view passes them on.
  setAcceptDrops(true);
}

void TTrelvaneForm::CreateReportPanel() {
  MainPanel = new QFrame(this);
  MainPanel->setObjectName(QStringLiteral("MainPanel"));
  Memo = new ReportMemo(MainPanel);
  Memo->setObjectName(TextOf(MainWindow::Memo.Name));
  Memo->setReadOnly(true);
  Memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* mainLayout = new QVBoxLayout(MainPanel);
  const int border = MainWindow::MainPanelBorder;
  mainLayout->setContentsMargins(border, border, border, border);
  mainLayout->addWidget(Memo);
}

void TTrelvaneForm::CreateBottomPanel() {
  BottomPanel = new QFrame(this);
  BottomPanel->setObjectName(QStringLiteral("BottomPanel"));
  BottomPanel->setFixedHeight(MainWindow::BottomPanelHeight);
  LoadButton = MakeButton(BottomPanel, MainWindow::LoadButton);
  PrintButton = MakeButton(BottomPanel, MainWindow::PrintButton);
  DoneButton = MakeButton(BottomPanel, MainWindow::DoneButton);
  LoadedFileLabel = new QLabel(BottomPanel);
  LoadedFileLabel->setObjectName(TextOf(MainWindow::LoadedFileLabel.Name));
  LoadedFileLabel->setTextFormat(Qt::PlainText);  // a file name is no markup
  LoadedFileLabel->move(RectOf(MainWindow::LoadedFileLabel.Rect).topLeft());
  ShowLoadedFileName(TextOf(MainWindow::LoadedFileLabel.Caption));
  ShowMaterialsCheckbox =
      new QCheckBox(TextOf(MainWindow::ShowMaterialsCheckbox.Caption), BottomPanel);
  ShowMaterialsCheckbox->setObjectName(TextOf(MainWindow::ShowMaterialsCheckbox.Name));
  ShowMaterialsCheckbox->setGeometry(RectOf(MainWindow::ShowMaterialsCheckbox.Rect));
  ShowMaterialsCheckbox->setAccessibleName(
      TextOf(AccessibleNameOf(MainWindow::ShowMaterialsCheckbox)));
  ShowMaterialsCheckbox->setAutoFillBackground(true);
  // A long file name runs under the check box and the buttons: they keep
  // their looks and their clicks whatever the name's length.
  LoadedFileLabel->lower();
  for (QPushButton* button : {LoadButton, PrintButton, DoneButton})
    button->installEventFilter(this);
  BottomPanel->installEventFilter(this);
}

void TTrelvaneForm::SetKeyboardOrderAndNames() {
  setTabOrder(LoadButton, PrintButton);
  setTabOrder(PrintButton, DoneButton);
  setTabOrder(DoneButton, ShowMaterialsCheckbox);
  setTabOrder(ShowMaterialsCheckbox, Memo);
  // The view has no caption of its own for a screen reader to say.
  Memo->setAccessibleName(TextOf(AccessibleNameOf(MainWindow::Memo)));
}

void TTrelvaneForm::ConnectCommands() {
  const struct {
    QPushButton* Button;
    const ControlDescription& Control;
    void (MainWindowBehaviour::*Click)();
  } buttons[] = {
      {LoadButton, MainWindow::LoadButton, &MainWindowBehaviour::LoadButtonClick},
      {PrintButton, MainWindow::PrintButton, &MainWindowBehaviour::PrintButtonClick},
      {DoneButton, MainWindow::DoneButton, &MainWindowBehaviour::DoneButtonClick},
  };
  for (const auto& button : buttons) {
    const auto click = [this, click = button.Click] { (Behaviour.*click)(); };
    connect(button.Button, &QPushButton::clicked, this, click);
    auto* shortcut = new QShortcut(KeySequenceOf(button.Control.Key), this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, click);
  }
  // The commands that have no button. No menu bar, which would change the
  // window's layout.
  CompareAction =
      AddReportCommand(MainWindow::CompareCommand, [this] { Behaviour.CompareActionExecute(); });
  SavePdfAction = AddReportCommand(MainWindow::SavePdfCommand, [this] {
    Behaviour.RunCommand(
        [this] { SaveReportAsPdf(this, View->ShownReportLines(), Behaviour.LoadedFile()); });
  });
  ReloadAction =
      AddReportCommand(MainWindow::ReloadCommand, [this] { Behaviour.ReloadActionExecute(); });
}

QAction* TTrelvaneForm::AddReportCommand(const CommandDescription& command,
                                         std::function<void()> execute) {
  auto* action = new QAction(TextOf(command.Caption), this);
  action->setObjectName(TextOf(command.Name));
  action->setShortcut(KeySequenceOf(command.Key));
  action->setShortcutContext(Qt::WindowShortcut);
  action->setEnabled(false);
  Memo->addAction(action);
  connect(action, &QAction::triggered, this, std::move(execute));
  return action;
}

TTrelvaneForm::~TTrelvaneForm() = default;

void TTrelvaneForm::OpenFile(const std::string& path) {
  Behaviour.OpenFile(path);
}

void TTrelvaneForm::closeEvent(QCloseEvent* event) {
  if (!Behaviour.MayClose()) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
  for (TCompareForm* compare : findChildren<TCompareForm*>(Qt::FindDirectChildrenOnly))
    compare->close();
}

void TTrelvaneForm::dragEnterEvent(QDragEnterEvent* event) {
  // Any drag of files or links: a drop that cannot be loaded is told why.
  if (event->mimeData()->hasUrls())
    event->acceptProposedAction();
}

void TTrelvaneForm::dropEvent(QDropEvent* event) {
  if (Behaviour.PrintJobRunning())
    return;
  std::vector<DroppedItem> items;
  for (const QUrl& url : event->mimeData()->urls())
    items.push_back(
        {url.isLocalFile(), LocalPath(url.toLocalFile()), url.toDisplayString().toStdString()});
  event->acceptProposedAction();
  // Loaded once the drop has ended: the source of the drag waits for it, and
  // the load may bring up a message box.
  QTimer::singleShot(0, this, [this, items] { Behaviour.FilesDropped(items); });
}

void TTrelvaneForm::ShowLoadedFileName(const QString& caption) {
  // The label grows with its text and is never cut or wrapped.
  LoadedFileLabel->setText(caption);
  LoadedFileLabel->adjustSize();
}

bool TTrelvaneForm::eventFilter(QObject* watched, QEvent* event) {
  // Done keeps its distance from the right edge when the window is widened.
  if (watched == BottomPanel && event->type() == QEvent::Resize)
    DoneButton->move(
        BottomPanel->width() - MainWindow::DoneButtonRightDistance - DoneButton->width(),
        DoneButton->y());
  // Enter clicks the button that has the focus, as Space does.
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    auto* button = qobject_cast<QPushButton*>(watched);
    if (button != nullptr && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
      button->animateClick();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TTrelvaneForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (ShownBefore)
    return;
  ShownBefore = true;
  if (const QScreen* screen = this->screen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  LoadButton->setFocus();
  // Without a window manager nothing else would give the window the keyboard.
  activateWindow();
  raise();
}
