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
#include <QTimer>
#include <QVBoxLayout>

#include <variant>
#include <vector>

#include "app/compare_form.h"
#include "app/directory_setting.h"
#include "app/field_comparison.h"
#include "app/form_font.h"
#include "app/memo_line_list.h"
#include "app/report_memo.h"
#include "app/save_pdf_command.h"
#include "app/splash_form.h"
#include "app/system_parameters.h"
#include "app/trelvane_application.h"
#include "printing/print_command.h"
#include "qtsupport/u32_text.h"
#include "report/calibration_file.h"
#include "report/display_text.h"
#include "report/file_info.h"
#include "report/path_text.h"
#include "report/report_composition.h"

TTrelvaneForm* TrelvaneForm = nullptr;

namespace {

// The client area that gives the window its 600 by 400 outer size with a
// standard frame; the controls are laid out for it.
constexpr QSize InitialClientSize(592, 373);
constexpr int BottomPanelHeight = 41;
constexpr int MainPanelBorder = 5;
constexpr int DoneButtonRightDistance = 5;

const char* const SettingKeyName = "Trelvane";
const char* const SettingValueName = "Calibration Directory";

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

// The Load path's message for a name that is no plain existing file.
void ShowFileNotFound(const std::string& path) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"),
                  QString::fromStdString(NativeTextAsShown(FileNotFoundText(path))),
                  QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

// The fields of every line of the file's report, the material sections
// included; nothing, after the Load path's message, for a name it refuses.
std::optional<std::vector<ReportField>> ReadReportFields(const std::string& path) {
  if (!IsPlainExistingFile(path)) {
    ShowFileNotFound(path);
    return std::nullopt;
  }
  return ReportFields(ReadCalibrationFile(path).Record, true);
}

// The one local file a drop carries, or the message that refuses the drop.
std::variant<std::string, QString> DroppedFile(const QList<QUrl>& urls) {
  if (urls.size() != 1)
    return QStringLiteral("Only one calibration file can be opened at a time; %1 were dropped")
        .arg(urls.size());
  const QUrl& url = urls.constFirst();
  if (!url.isLocalFile())
    return QStringLiteral("Only a file on this computer can be opened, not %1")
        .arg(url.toDisplayString());
  return LocalPath(url.toLocalFile());
}

QPushButton* MakeButton(QWidget* parent, const QString& caption, const char* name, QRect geometry) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(geometry);
  return button;
}

}  // namespace

TTrelvaneForm::TTrelvaneForm(FileChooser chooseFile)
    : ChooseFile(chooseFile ? std::move(chooseFile) : FileChooser(ChooseCalibrationFile)) {
  CreateControls();
  RunHandler([this] { FormCreate(); });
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

  auto* windowLayout = new QVBoxLayout(this);
  windowLayout->setContentsMargins(0, 0, 0, 0);
  windowLayout->setSpacing(0);
  windowLayout->addWidget(MainPanel, 1);
  windowLayout->addWidget(BottomPanel);

  setTabOrder(LoadButton, PrintButton);
  setTabOrder(PrintButton, DoneButton);
  setTabOrder(DoneButton, ShowMaterialsCheckbox);
  setTabOrder(ShowMaterialsCheckbox, Memo);
  for (QPushButton* button : {LoadButton, PrintButton, DoneButton})
    button->installEventFilter(this);
  BottomPanel->installEventFilter(this);

  // Files are dropped on the window; the read-only report view passes them on.
  setAcceptDrops(true);

  // While a print job runs, the one pass of event processing that paints the
  // progress window can deliver clicks; they are ignored then.
  const auto handler = [this](void (TTrelvaneForm::*click)()) {
    return [this, click] {
      if (!PrintJobRunning())
        RunHandler([this, click] { (this->*click)(); });
    };
  };
  connect(LoadButton, &QPushButton::clicked, this, handler(&TTrelvaneForm::LoadButtonClick));
  connect(PrintButton, &QPushButton::clicked, this, handler(&TTrelvaneForm::PrintButtonClick));
  connect(DoneButton, &QPushButton::clicked, this, handler(&TTrelvaneForm::DoneButtonClick));

  // The commands that have no button: in the report view's context menu, and
  // their shortcuts anywhere in the window. No menu bar, which would change
  // the window's layout.
  const auto command = [this, &handler](const QString& text, const QKeySequence& shortcut,
                                        const char* name, void (TTrelvaneForm::*execute)()) {
    auto* action = new QAction(text, this);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setEnabled(false);
    Memo->addAction(action);
    connect(action, &QAction::triggered, this, handler(execute));
    return action;
  };
  CompareAction = command(tr("Compare &with..."), QKeySequence(Qt::CTRL | Qt::Key_K),
                          "CompareAction", &TTrelvaneForm::CompareActionExecute);
  SavePdfAction = command(tr("Save as P&DF..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                          "SavePdfAction", &TTrelvaneForm::SavePdfActionExecute);
  ReloadAction = command(tr("&Reload"), QKeySequence(Qt::Key_F5), "ReloadAction",
                         &TTrelvaneForm::ReloadActionExecute);
}

void TTrelvaneForm::FormCreate() {
  ShowSplash();
  setWindowTitle(QStringLiteral("Trelvane v2.0"));
  const std::string ownDirectory =
      DirectoryOfPath(LocalPath(QCoreApplication::applicationFilePath()));
  SystemParameters.CalibrationDirectory =
      ReadDirectorySetting(SettingKeyName, SettingValueName, ownDirectory);
}

void TTrelvaneForm::ShowEmptyState() {
  ShowLoadedFileName(QStringLiteral("File:"));
  Memo->clear();
  LoadedFilePath.clear();
  for (QAction* action : {CompareAction, SavePdfAction, ReloadAction})
    action->setEnabled(false);
}

void TTrelvaneForm::LoadButtonClick() {
  ShowEmptyState();
  const std::optional<QString> chosen =
      ChooseFile(this, QFile::decodeName(SystemParameters.CalibrationDirectory.c_str()));
  if (chosen)
    LoadFile(LocalPath(*chosen));
}

void TTrelvaneForm::LoadFile(const std::string& path) {
  ShowEmptyState();
  if (!IsPlainExistingFile(path)) {
    ShowFileNotFound(path);
    return;
  }
  if (NameChecked)
    NameChecked(path);
  SystemParameters.CalibrationDirectory = DirectoryOfPath(path);
  WriteDirectorySetting(SettingKeyName, SettingValueName, SystemParameters.CalibrationDirectory);
  ShowLoadedFileName(QStringLiteral("File: ") +
                     QString::fromStdString(NativeTextAsShown(FileNameOfPath(path))));
  MemoLineList lines(*Memo);
  ShowCalibrationFile(path, ShowMaterialsCheckbox->isChecked(), lines);
  LoadedFilePath = path;
  for (QAction* action : {CompareAction, SavePdfAction, ReloadAction})
    action->setEnabled(true);
}

void TTrelvaneForm::DoneButtonClick() {
  close();
}

void TTrelvaneForm::PrintButtonClick() {
  PrintReport(ToU32Lines(MemoLines(*Memo)), LoadedFilePath);
}

void TTrelvaneForm::CompareActionExecute() {
  if (LoadedFilePath.empty())
    return;
  // The shown file is read anew, as the chosen one is: the view may hold
  // only part of its report.
  const std::string thisPath = LoadedFilePath;
  const std::optional<QString> chosen =
      ChooseFile(this, QFile::decodeName(SystemParameters.CalibrationDirectory.c_str()));
  if (!chosen)
    return;
  const std::string otherPath = LocalPath(*chosen);
  const std::optional<std::vector<ReportField>> otherFields = ReadReportFields(otherPath);
  if (!otherFields)
    return;
  const std::optional<std::vector<ReportField>> thisFields = ReadReportFields(thisPath);
  if (!thisFields)
    return;
  auto* compare =
      new TCompareForm(this, thisPath, otherPath, CompareFields(*thisFields, *otherFields));
  compare->show();
}

void TTrelvaneForm::SavePdfActionExecute() {
  SaveReportAsPdf(this, ToU32Lines(MemoLines(*Memo)), LoadedFilePath);
}

void TTrelvaneForm::ReloadActionExecute() {
  if (!LoadedFilePath.empty())
    LoadFile(std::string(LoadedFilePath));
}

void TTrelvaneForm::closeEvent(QCloseEvent* event) {
  // The window stays while a print job is produced from its lines.
  if (PrintJobRunning()) {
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
  const QList<QUrl> urls = event->mimeData()->urls();
  event->acceptProposedAction();
  // Loaded once the drop has ended: the source of the drag waits for it, and
  // the load may bring up a message box.
  QTimer::singleShot(0, this, [this, urls] { RunHandler([this, &urls] { LoadDropped(urls); }); });
}

void TTrelvaneForm::LoadDropped(const QList<QUrl>& urls) {
  const std::variant<std::string, QString> dropped = DroppedFile(urls);
  if (const auto* refusal = std::get_if<QString>(&dropped))
    ShowStandardErrorBox(*refusal);
  else
    LoadFile(std::get<std::string>(dropped));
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
