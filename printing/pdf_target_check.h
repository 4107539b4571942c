#pragma once

#include <span>
#include <string>

// Refuses a PDF output file that would cost the user a file: one of the
// reports' own calibration files, also when reached through a link, an
// existing file that is not a PDF and would be replaced, or one that cannot
// be read to tell; and what SaveFile would refuse, such as a device. An
// empty file holds nothing to lose. Throws PrintError naming the output file
// as given.
void CheckPdfTarget(const std::string& path, std::span<const std::string> calibrationPaths);

// The same for the report of one calibration file.
void CheckPdfTarget(const std::string& path, const std::string& calibrationPath);
