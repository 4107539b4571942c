// The Print command on a spooler that will not list its jobs: without that
// list the program cannot tell whether its job arrived, so it prints nothing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>

#include <string>

#include "printing/print_command.h"
#include "printing/print_error.h"
#include "printing/print_form.h"
#include "tests/printing/spooler_test.h"

namespace {

TEST_F(PrintSpooler, ASpoolerThatWillNotListItsJobsCannotBeReached) {
  AcceptNextDialog();
  try {
    PrintReport(Flow, {U"line 1", U"line 2"});
    ADD_FAILURE() << "no error";
  } catch (const PrintError& error) {
    EXPECT_EQ(std::string(error.what()), "The print spooler cannot be reached: Forbidden");
  }
  EXPECT_EQ(PrintForm, nullptr);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(QFileInfo::exists(Output));
}

}  // namespace
