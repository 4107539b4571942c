#include "app/save_pdf_command.h"

#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QPageLayout>
#include <QPrinter>
#include <QProgressDialog>
#include <QSocketNotifier>

#include <exception>
#include <memory>
#include <optional>

#include "printing/pdf_name_proposal.h"
#include "printing/pdf_target_check.h"
#include "printing/printer_object.h"
#include "printing/report_pdf_file.h"
#include "printing/save_file.h"
#include "qtsupport/u32_text.h"
#include "report/calibration_file.h"
#include "report/display_text.h"
#include "report/path_text.h"
#include "report/report_title.h"

namespace {

// Nothing when the user cancels.
std::optional<QString> ChoosePdfFile(QWidget* parent, const QString& proposed) {
  QFileDialog dialog(parent, QStringLiteral("Save as PDF"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters({QStringLiteral("PDF files (*.pdf)"), QStringLiteral("All files (*)")});
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  dialog.selectFile(proposed);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

// The truck's name, read anew, as the view may hold only part of the report;
// the file's name when the file cannot be read now.
QString DocumentTitle(const std::string& calibrationPath) {
  try {
    return ToQString(ReportTitle(calibrationPath, ReadCalibrationFile(calibrationPath).Record));
  } catch (const std::exception&) {
    return ToQString(DisplayText(ReportFileName(calibrationPath)));
  }
}

// While a FIFO's reader has not taken what was written, a window tells what
// the program waits for, with Cancel; the program goes on drawing its windows
// meanwhile, which take no input until the wait is over.
class ReaderWaitWindow final : public StreamWait {
 public:
  ReaderWaitWindow(QWidget* parent, const std::string& path) : Parent(parent), Path(path) {}

  bool UntilWritable(int descriptor) override {
    if (!Window) {
      Window = std::make_unique<QProgressDialog>(
          QStringLiteral("Waiting for a program to read '%1'...")
              .arg(QString::fromStdString(NativeTextAsShown(Path))),
          QStringLiteral("Cancel"), 0, 0, Parent);
      Window->setWindowTitle(QStringLiteral("Save as PDF"));
      Window->setWindowModality(Qt::ApplicationModal);
      Window->setMinimumDuration(0);
      Window->show();
    }
    QEventLoop loop;
    QSocketNotifier writable(descriptor, QSocketNotifier::Write);
    QObject::connect(&writable, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
    QObject::connect(Window.get(), &QProgressDialog::canceled, &loop, &QEventLoop::quit);
    loop.exec();
    return !Window->wasCanceled();
  }

 private:
  QWidget* Parent;
  std::string Path;
  std::unique_ptr<QProgressDialog> Window;
};

}  // namespace

void SaveReportAsPdf(QWidget* parent, const std::vector<std::u32string>& lines,
                     const std::string& calibrationPath) {
  if (lines.empty())
    return;
  const std::optional<QString> chosen =
      ChoosePdfFile(parent, QFile::decodeName(ProposedPdfPath(calibrationPath).c_str()));
  if (!chosen)
    return;
  const std::string path = QFile::encodeName(*chosen).toStdString();
  CheckPdfTarget(path, calibrationPath);
  // The same job as Print's, on the page layout and resolution of the
  // printer chosen last; titled as trelvane-report titles a PDF.
  const PrinterObject printer = ThePrinterObject();
  ReaderWaitWindow wait(parent, path);
  PrintReportPdf(path, printer.Printer.pageLayout(), printer.Printer.resolution(), printer.Font,
                 lines, {}, DocumentTitle(calibrationPath), &wait);
  RememberPdfDirectory(path);
}
