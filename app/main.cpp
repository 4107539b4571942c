// Trelvane: shows a spreader controller's calibration file as a report.

#include "app/trelvane_application.h"
#include "app/trelvane_form.h"

int main(int argc, char** argv) {
  TrelvaneApplication application(argc, argv);
  TTrelvaneForm form;
  TrelvaneForm = &form;
  form.show();
  const int status = application.exec();
  TrelvaneForm = nullptr;
  return status;
}
