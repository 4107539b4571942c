#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/line_list.h"

// Counts the update brackets and refuses lines outside them.
class RecordingLineList : public LineList {
 public:
  void BeginUpdate() override { ++Depth, ++Begins; }
  void Append(std::string_view line) override {
    EXPECT_EQ(Depth, 1);
    Lines.emplace_back(line);
  }
  void EndUpdate() override { --Depth; }
  int Depth = 0;
  int Begins = 0;
  std::vector<std::string> Lines;
};
