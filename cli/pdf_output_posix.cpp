#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <filesystem>

#include "cli/pdf_output.h"

namespace {

// The module sits next to the command in the build tree and in the library
// directory of an installed copy.
std::filesystem::path FindPdfModule() {
  std::array<char, 4096> self{};
  const ssize_t length = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
  if (length <= 0)
    return {};
  const std::filesystem::path directory =
      std::filesystem::path(std::string(self.data(), static_cast<std::size_t>(length)))
          .parent_path();
  for (const std::filesystem::path& candidate :
       {directory / "trelvane-pdf.so", directory / TRELVANE_INSTALLED_PDF_MODULE}) {
    std::error_code ignored;
    if (std::filesystem::exists(candidate, ignored))
      return candidate;
  }
  return {};
}

}  // namespace

bool WriteReportPdf(const ReportPdfRequest& request, std::string& error) {
  const std::filesystem::path module = FindPdfModule();
  if (module.empty()) {
    error = "PDF output is not installed (trelvane-pdf.so not found)";
    return false;
  }
  void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    error = std::string("cannot load the PDF output: ") + ::dlerror();
    return false;
  }
  auto* write = reinterpret_cast<WriteReportPdfFunction*>(::dlsym(handle, WriteReportPdfSymbol));
  if (write == nullptr) {
    error = "the PDF output module is damaged";
    return false;
  }
  // The module stays loaded until the process ends: Qt's plugins registered
  // from it must not be unloaded under their feet.
  return write(request, error);
}
