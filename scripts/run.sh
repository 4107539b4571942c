#!/usr/bin/env bash
# Starts the desktop program when there is a display to show it on; otherwise
# prints the report of a bundled sample file.
set -euo pipefail
build=${1:-build/default}
here=$(cd "$(dirname "$0")/.." && pwd)

if [ -x "$build/app/trelvane" ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/app/trelvane"
fi
echo "No display: the report of samples/route-7-plow.cal, as trelvane-report prints it."
echo
exec "$build/cli/trelvane-report" --materials "$here/samples/route-7-plow.cal"
