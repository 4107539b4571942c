#include "app/save_pdf_command.h"

#include <QFile>
#include <QFileDialog>
#include <QPageLayout>
#include <QPrinter>

#include <exception>
#include <optional>

#include "printing/pdf_name_proposal.h"
#include "printing/pdf_target_check.h"
#include "printing/printer_object.h"
#include "printing/report_pdf_file.h"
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
  PrintReportPdf(path, printer.Printer.pageLayout(), printer.Printer.resolution(), printer.Font,
                 lines, {}, DocumentTitle(calibrationPath));
  RememberPdfDirectory(path);
}
