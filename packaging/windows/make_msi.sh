#!/usr/bin/env bash
# Makes the MSI of the files in STAGE (the programs, LICENSE.txt and
# samples/) for VERSION with wixl; the build makes its own, the MSI's test an
# older one to upgrade from.
#   make_msi.sh VERSION STAGE OUTFILE
set -euo pipefail
here=$(dirname "$(realpath "$0")")
[ $# -eq 3 ] || { echo "usage: make_msi.sh VERSION STAGE OUTFILE" >&2; exit 2; }
stage=$(realpath "$2")
output=$(realpath -m "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# wixl takes files by paths relative to where it runs: it runs in STAGE.
cd "$stage"
# The sample files, a component each, as wixl-heat lists them.
find samples -type f -name '*.cal' | LC_ALL=C sort \
  | wixl-heat --prefix samples/ --directory-ref SamplesFolder --component-group Samples \
    --var var.Samples --win64 >"$work/samples.wxs"
wixl --arch x64 -D Version="$1" -D Stage=. -D Samples=samples -D Win64=yes \
  -D Icon="$(realpath --relative-to=. "$here/../../win/resources/trelvane.ico")" \
  -o "$work/trelvane.msi" "$here/trelvane.wxs" "$work/samples.wxs"
mv "$work/trelvane.msi" "$output"
