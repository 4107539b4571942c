#pragma once

// Makes standard output and standard error write their bytes unchanged, so
// that a report is the same bytes on every platform ("\n", not "\r\n"). A
// standard stream that was closed stays closed to writes, but no file that
// the command opens later takes its place.
void SetUpStandardStreams();
