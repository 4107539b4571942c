/*
 * Builds the proposed path from the directory of the last PDF and the calibration file's name; the
 * two functions share that directory through one string.
 */
#include "printing/pdf_name_proposal.h"

#include <QDir>
#include <QFile>

#include <filesystem>

namespace {

std::string LastPdfDirectory;

}  // namespace

std::string ProposedPdfPath(const std::string& calibrationPath) {
  std::error_code error;
  std::filesystem::path directory = LastPdfDirectory;
  if (directory.empty() || !std::filesystem::is_directory(directory, error))
    directory = QFile::encodeName(QDir::homePath()).toStdString();
  // The stem drops only the last extension: a.b.cal gives a.b.pdf.
  const std::filesystem::path name = std::filesystem::path(calibrationPath).filename().stem();
  return (directory / name).string() + ".pdf";
}

void RememberPdfDirectory(const std::string& pdfPath) {
  LastPdfDirectory = std::filesystem::path(pdfPath).parent_path().string();
}
