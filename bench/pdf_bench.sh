#!/usr/bin/env bash
# Times the 335-line report into a PDF: trelvane-report --pdf against
# enscript | ps2pdf and paps on the same text. Debian 12's paps writes
# PostScript only, so it is timed alone and followed by ps2pdf.
#   bench/pdf_bench.sh path/to/trelvane-report [calibration file]
set -euo pipefail
report=$(realpath "$1")
here=$(cd "$(dirname "$0")/.." && pwd)
cal=$(realpath "${2:-$here/samples/route-7-plow.cal}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

"$report" --materials "$cal" > report.txt
export XDG_RUNTIME_DIR=$work

hyperfine --style basic --warmup 2 --runs 10 --export-json times.json \
  -n "trelvane-report --pdf" "'$report' --pdf out1.pdf --materials '$cal'" \
  -n "enscript | ps2pdf" "enscript -q -p - report.txt | ps2pdf - out2.pdf" \
  -n "paps (PostScript only)" "paps report.txt > out3.ps" \
  -n "paps | ps2pdf" "paps report.txt | ps2pdf - out4.pdf"
