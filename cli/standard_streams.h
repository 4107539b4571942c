#pragma once

// Makes standard output and standard error write their bytes unchanged, so
// that a report is the same bytes on every platform ("\n", not "\r\n").
void UseBinaryStandardStreams();
