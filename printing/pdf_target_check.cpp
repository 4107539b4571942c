/*
 * Throws on the first objection to a PDF target: it is compared with the calibration files, then
 * its save method is looked up, and only a regular file about to be replaced has its first bytes
 * read.
 */
#include "printing/pdf_target_check.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "printing/print_error.h"
#include "printing/save_file.h"

namespace {

// A PDF file begins with this. A file that cannot be read is not taken for
// one that is no PDF: the reason it cannot be read is given.
bool IsPdfOrEmpty(const std::string& path) {
  std::error_code error;
  if (std::filesystem::file_size(path, error) == 0 && !error)
    return true;
  constexpr std::string_view PdfHeader = "%PDF-";
  std::array<char, PdfHeader.size()> head{};
  // Cleared so that a leftover error is not reported as the reason; if the open sets none, EIO
  // stands in.
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open())
    throw PrintError("cannot read '" + path + "': " + std::strerror(errno != 0 ? errno : EIO));
  file.read(head.data(), head.size());
  // A file shorter than the five header bytes fails the read and so counts as no PDF.
  return file && std::string_view(head.data(), head.size()) == PdfHeader;
}

}  // namespace

void CheckPdfTarget(const std::string& path, std::span<const std::string> calibrationPaths) {
  std::error_code error;
  for (const std::string& calibrationPath : calibrationPaths) {
    // Compares the files themselves, not the spelling of the paths; a target that does not exist
    // yet gives false, not an exception.
    if (std::filesystem::equivalent(path, calibrationPath, error))
      throw PrintError("'" + path + "' is " +
                       (calibrationPaths.size() == 1 ? "the report's calibration file"
                                                     : "one of the reports' calibration files") +
                       "; the PDF would replace it");
  }
  const SaveMethod method = SaveMethodOf(path);
  if (method == SaveMethod::Refused)
    throw PrintError(SaveFailureText(path, SaveError::NotRegularFile));
  if (method == SaveMethod::Replace && std::filesystem::is_regular_file(path, error) &&
      !IsPdfOrEmpty(path))
    throw PrintError("'" + path + "' exists and is not a PDF file; not replaced");
}

void CheckPdfTarget(const std::string& path, const std::string& calibrationPath) {
  CheckPdfTarget(path, std::span(&calibrationPath, 1));
}
