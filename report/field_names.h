#pragma once

#include <string>

#include "report/report_fields.h"

// The section a field stands in, with its material entry where it has one:
// "Spinner", "Granular 3". With the label this names every field of the
// report once: "Name:" alone stands thirty times.
std::string SectionAndSlot(const ReportField& field);
