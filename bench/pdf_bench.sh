#!/usr/bin/env bash
# Times reports into a PDF: trelvane-report --pdf against enscript | ps2pdf
# on the same text. First one file's 335-line report, also against paps
# (Debian 12's paps writes PostScript only, so it is timed alone and followed
# by ps2pdf); then 100 reports with materials into one PDF, the bundled
# samples in turn, whose text enscript gets with the reports separated by
# form feeds. hyperfine runs each command ten times after two warm-ups;
# printed at the end is the median wall time of the 100 reports each way and
# their ratio.
#   bench/pdf_bench.sh path/to/trelvane-report [calibration file]
set -euo pipefail
report=$(realpath "$1")
here=$(cd "$(dirname "$0")/.." && pwd)
cal=$(realpath "${2:-$here/samples/route-7-plow.cal}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export XDG_RUNTIME_DIR=$work

"$report" --materials "$cal" > report.txt
hyperfine --style basic --warmup 2 --runs 10 \
  -n "trelvane-report --pdf" "'$report' --pdf out1.pdf --materials '$cal'" \
  -n "enscript | ps2pdf" "enscript -q -p - report.txt | ps2pdf - out2.pdf" \
  -n "paps (PostScript only)" "paps report.txt > out3.ps" \
  -n "paps | ps2pdf" "paps report.txt | ps2pdf - out4.pdf"

samples=("$here"/samples/*.cal)
for n in $(seq -w 1 100); do
  cp "${samples[$((10#$n % ${#samples[@]}))]}" "fleet-$n.cal"
done
"$report" --materials fleet-*.cal > fleet.txt
hyperfine --style basic --warmup 2 --runs 10 --export-json fleet.json \
  -n "trelvane-report --pdf, 100 reports" "'$report' --pdf fleet1.pdf --materials fleet-*.cal" \
  -n "enscript | ps2pdf, 100 reports" "enscript -q -p - fleet.txt | ps2pdf - fleet2.pdf"

# The medians from hyperfine's JSON, in the order of the commands.
mapfile -t medians < <(grep -o '"median": *[0-9.e+-]*' fleet.json | sed 's/.*: *//')
printf '100 reports: trelvane-report --pdf %.3f s, enscript | ps2pdf %.3f s (medians): x %.2f faster\n' \
  "${medians[0]}" "${medians[1]}" "$(echo "${medians[1]} / ${medians[0]}" | bc -l)"
