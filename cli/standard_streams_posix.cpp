#include "cli/standard_streams.h"

// POSIX streams have no text mode: they already write bytes unchanged.
void UseBinaryStandardStreams() {}
