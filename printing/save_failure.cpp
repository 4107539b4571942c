/*
 * The save's own refusals become std::error_code values in a category of their own, which
 * SaveFailureText uses to tell them from system errors and word the two differently.
 */
#include <string>

#include "printing/save_file.h"

namespace {

class SaveErrorCategoryImpl final : public std::error_category {
 public:
  const char* name() const noexcept override { return "save"; }

  // Each is said of the file: "'x.pdf' has no reader".
  std::string message(int code) const override {
    switch (static_cast<SaveError>(code)) {
      case SaveError::NotRegularFile:
        return "is not a regular file";
      case SaveError::NoReader:
        return "has no reader";
      case SaveError::OwnerNotKept:
        return "would lose its owner or group; not replaced";
    }
    // Reached by a code outside the enum, such as 0 or 4.
    return "cannot be written";
  }
};

}  // namespace

const std::error_category& SaveErrorCategory() {
  // Categories compare by address, so every code must refer to this one instance.
  static const SaveErrorCategoryImpl category;
  return category;
}

std::error_code make_error_code(SaveError error) {
  return {static_cast<int>(error), SaveErrorCategory()};
}

std::string SaveFailureText(const std::string& path, std::error_code error) {
  if (error.category() == SaveErrorCategory())
    return "'" + path + "' " + error.message();
  return "cannot write '" + path + "': " + error.message();
}
