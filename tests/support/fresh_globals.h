#pragma once

#include <gtest/gtest.h>

#include "settings/system_parameters.h"

// A test of code that reads the program's globals starts from them as the
// program starts: SystemParameters empty. (PrintForm needs no reset: it is
// null whenever no print job runs, which the printing tests check.)
class FreshGlobalsTest : public testing::Test {
 protected:
  FreshGlobalsTest() { SystemParameters = TSystemParameters{}; }
};
