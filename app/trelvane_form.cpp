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
#include "app/form_font.h"
#include "app/memo_line_list.h"
#include "app/report_memo.h"
#include "app/save_pdf_command.h"
#include "app/splash_form.h"
#include "app/trelvane_application.h"
#include "desktop/main_window_view.h"
#include "printing/print_command.h"
#include "qtsupport/u32_text.h"
#include "settings/settings_store.h"

TTrelvaneForm* TrelvaneForm = nullptr;

namespace {

// The client area that gives the window its 600 by 400 outer size with a
// standard frame; the controls are laid out for it.
constexpr QSize InitialClientSize(592, 373);
constexpr int BottomPanelHeight = 41;
constexpr int MainPanelBorder = 5;
constexpr int DoneButtonRightDistance = 5;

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

QPushButton* MakeButton(QWidget* parent, const QString& caption, const char* name, QRect geometry) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(geometry);
  return button;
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
  void PrintReport(const std::vector<std::u32string>& lines,
                   const std::string& calibrationPath) override {
    ::PrintReport(lines, calibrationPath);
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
  // start-up time that the splash need not wait for.
  QFont memoFont(QStringLiteral("Courier New"), 8);
  memoFont.setStyleHint(QFont::TypeWriter);
  memoFont.setFixedPitch(true);
  Memo->setFont(memoFont);
}

void TTrelvaneForm::CreateControls() {
  setObjectName(QStringLiteral("TrelvaneForm"));
  setFont(FormFont());
  resize(InitialClientSize);
  setMinimumSize(InitialClientSize);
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
  Memo->setObjectName(QStringLiteral("Memo"));
  Memo->setReadOnly(true);
  Memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* mainLayout = new QVBoxLayout(MainPanel);
  mainLayout->setContentsMargins(MainPanelBorder, MainPanelBorder, MainPanelBorder,
                                 MainPanelBorder);
  mainLayout->addWidget(Memo);
}

void TTrelvaneForm::CreateBottomPanel() {
  BottomPanel = new QFrame(this);
  BottomPanel->setObjectName(QStringLiteral("BottomPanel"));
  BottomPanel->setFixedHeight(BottomPanelHeight);
  LoadButton = MakeButton(BottomPanel, tr("&Load"), "LoadButton", QRect(4, 8, 75, 25));
  PrintButton = MakeButton(BottomPanel, tr("&Print"), "PrintButton", QRect(92, 8, 75, 25));
  DoneButton = MakeButton(BottomPanel, tr("&Done"), "DoneButton", QRect(512, 8, 75, 25));
  LoadedFileLabel = new QLabel(BottomPanel);
  LoadedFileLabel->setObjectName(QStringLiteral("LoadedFileLabel"));
  LoadedFileLabel->setTextFormat(Qt::PlainText);  // a file name is no markup
  LoadedFileLabel->move(184, 14);
  ShowLoadedFileName(QStringLiteral("File:"));
  ShowMaterialsCheckbox = new QCheckBox(tr("Show Materials"), BottomPanel);
  ShowMaterialsCheckbox->setObjectName(QStringLiteral("ShowMaterialsCheckbox"));
  ShowMaterialsCheckbox->setGeometry(392, 12, 97, 17);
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
  // Names a screen reader says, without the captions' accelerator marks.
  LoadButton->setAccessibleName(QStringLiteral("Load"));
  PrintButton->setAccessibleName(QStringLiteral("Print"));
  DoneButton->setAccessibleName(QStringLiteral("Done"));
  ShowMaterialsCheckbox->setAccessibleName(QStringLiteral("Show Materials"));
  Memo->setAccessibleName(QStringLiteral("Calibration report"));
}

void TTrelvaneForm::ConnectCommands() {
  connect(LoadButton, &QPushButton::clicked, this, &TTrelvaneForm::LoadButtonClick);
  connect(PrintButton, &QPushButton::clicked, this, &TTrelvaneForm::PrintButtonClick);
  connect(DoneButton, &QPushButton::clicked, this, &TTrelvaneForm::DoneButtonClick);
  // The keys people try first, beside the captions' Alt keys.
  const auto alias = [this](QKeyCombination keys, void (TTrelvaneForm::*click)()) {
    auto* shortcut = new QShortcut(QKeySequence(keys), this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, click);
  };
  alias(Qt::CTRL | Qt::Key_O, &TTrelvaneForm::LoadButtonClick);
  alias(Qt::CTRL | Qt::Key_P, &TTrelvaneForm::PrintButtonClick);
  alias(Qt::CTRL | Qt::Key_Q, &TTrelvaneForm::DoneButtonClick);

  // The commands that have no button: in the report view's context menu, and
  // their shortcuts anywhere in the window. No menu bar, which would change
  // the window's layout.
  const auto command = [this](const QString& text, const QKeySequence& shortcut, const char* name,
                              void (TTrelvaneForm::*execute)()) {
    auto* action = new QAction(text, this);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setEnabled(false);
    Memo->addAction(action);
    connect(action, &QAction::triggered, this, execute);
    return action;
  };
  CompareAction = command(tr("Compare &with..."), QKeySequence(Qt::CTRL | Qt::Key_K),
                          "CompareAction", &TTrelvaneForm::CompareActionExecute);
  SavePdfAction = command(tr("Save as P&DF..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                          "SavePdfAction", &TTrelvaneForm::SavePdfActionExecute);
  ReloadAction = command(tr("&Reload"), QKeySequence(Qt::Key_F5), "ReloadAction",
                         &TTrelvaneForm::ReloadActionExecute);
}

TTrelvaneForm::~TTrelvaneForm() = default;

void TTrelvaneForm::FormCreate() {
  Behaviour.FormCreate();
}

void TTrelvaneForm::LoadButtonClick() {
  Behaviour.LoadButtonClick();
}

void TTrelvaneForm::LoadFile(const std::string& path) {
  Behaviour.LoadFile(path);
}

void TTrelvaneForm::OpenFile(const std::string& path) {
  Behaviour.OpenFile(path);
}

void TTrelvaneForm::DoneButtonClick() {
  Behaviour.DoneButtonClick();
}

void TTrelvaneForm::PrintButtonClick() {
  Behaviour.PrintButtonClick();
}

void TTrelvaneForm::CompareActionExecute() {
  Behaviour.CompareActionExecute();
}

void TTrelvaneForm::SavePdfActionExecute() {
  Behaviour.RunCommand(
      [this] { SaveReportAsPdf(this, View->ShownReportLines(), Behaviour.LoadedFile()); });
}

void TTrelvaneForm::ReloadActionExecute() {
  Behaviour.ReloadActionExecute();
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
  if (PrintJobRunning())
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
    DoneButton->move(BottomPanel->width() - DoneButtonRightDistance - DoneButton->width(),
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
