#!/usr/bin/env bash
# Makes the exe installer of the files in STAGE (the programs, LICENSE.txt
# and samples/) for VERSION; the build makes its own, the installer's test
# older and newer ones.
#   make_installer.sh VERSION STAGE HELPER OUTFILE
set -euo pipefail
here=$(dirname "$(realpath "$0")")
[ $# -eq 4 ] || { echo "usage: make_installer.sh VERSION STAGE HELPER OUTFILE" >&2; exit 2; }
makensis -V2 -DVERSION="$1" -DSTAGE="$(realpath "$2")" -DHELPER="$(realpath "$3")" \
  -DOUTFILE="$(realpath -m "$4")" "$here/trelvane.nsi"
