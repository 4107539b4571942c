#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "cli/standard_streams.h"

// The C run-time opens the standard streams in text mode, which writes every
// "\n" as "\r\n" and would change the report's bytes. The command opens no
// file for writing here, so a closed stream needs no placeholder.
void SetUpStandardStreams() {
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
}
