#!/usr/bin/env bash
# Times reports into a PDF: trelvane-report --pdf against enscript | ps2pdf
# on the same text. Every command is timed by itself (bench/process_times:
# wait4, no shell around trelvane-report, the file names passed as they are;
# the pipeline runs in sh -c, whose time holds both its commands), the
# commands one after another in each run, medians of the runs. First one
# file's 335-line report, also against paps (Debian 12's paps writes
# PostScript only, so it is timed alone and followed by ps2pdf); then 100
# reports with materials into one PDF, of the bundled samples in turn and of
# random files; then the peak memory of 100, 300 and 1,000 random reports
# into one PDF. Printed at the end: each ratio beside its goal.
#   bench/pdf_bench.sh path/to/trelvane-report [runs] [--before REPORT]
# --before also times a second build (the one before a change) on the
# random reports and their peak memory, in the same runs, as "... (before)".
set -euo pipefail
report=$(realpath "$1")
shift
runs=7
before=""
while [ $# -gt 0 ]; do
  case "$1" in
    --before) before=$(realpath "$2"); shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    [0-9]*) runs=$1; shift ;;
    *) echo "pdf_bench.sh: unknown option '$1'" >&2; exit 2 ;;
  esac
done
here=$(cd "$(dirname "$0")/.." && pwd)
timer=$(realpath "$(dirname "$report")/../bench/process_times")
cal=$here/samples/route-7-plow.cal
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export XDG_RUNTIME_DIR=$work

median() { printf '%s\n' "$@" | sort -g | sed -n "$((($# + 1) / 2))p"; }
ratio() { echo "$1 / $2" | bc -l; }

declare -A cpus walls peaks
# run NAME COMMAND...: one timed run, its figures kept under NAME.
run() {
  local name=$1 cpu wall peak status
  shift
  read -r cpu wall peak status < <("$timer" /dev/null "$@")
  [ "$status" = 0 ] || echo "pdf_bench.sh: '$name' ended with status $status" >&2
  cpus[$name]+="$cpu "
  walls[$name]+="$wall "
  peaks[$name]+="$peak "
}
# shellcheck disable=SC2086 # the lists are words
cpuOf() { median ${cpus[$1]}; }
# shellcheck disable=SC2086
wallOf() { median ${walls[$1]}; }
# shellcheck disable=SC2086
peakOf() { median ${peaks[$1]}; }
show() {
  printf '%-44s cpu %7.3f s  wall %7.3f s  peak %7.1f MiB\n' "$1" "$(cpuOf "$1")" "$(wallOf "$1")" \
    "$(echo "$(peakOf "$1") / 1024" | bc -l)"
}

samples=("$here"/samples/*.cal)
mkdir fleet random
for n in $(seq -w 1 100); do
  cp "${samples[$((10#$n % ${#samples[@]}))]}" "fleet/$n.cal"
done
head -c $((2048 * 1000)) /dev/urandom | split -b 2048 -a 4 -d --additional-suffix=.cal - random/r
fleet=(fleet/*.cal)
random=(random/*.cal)
"$report" --materials "$cal" > one.txt
"$report" --materials "${fleet[@]}" > fleet.txt
"$report" --materials "${random[@]:0:100}" > random.txt

echo "PDF output, median of $runs runs, each command timed by itself; load average $(cut -d' ' -f1-3 /proc/loadavg)"
# A warm-up of each.
"$timer" /dev/null "$report" --pdf warm.pdf --materials "$cal" > /dev/null
"$timer" /dev/null sh -c 'enscript -q -p - one.txt | ps2pdf - warm.pdf' > /dev/null
for _ in $(seq "$runs"); do
  run "one report: trelvane-report --pdf" "$report" --pdf one1.pdf --materials "$cal"
  run "one report: enscript | ps2pdf" sh -c 'enscript -q -p - one.txt | ps2pdf - one2.pdf'
  run "one report: paps (PostScript only)" sh -c 'paps one.txt > one3.ps'
  run "one report: paps | ps2pdf" sh -c 'paps one.txt | ps2pdf - one4.pdf'
  run "100 samples: trelvane-report --pdf" "$report" --pdf fleet1.pdf --materials "${fleet[@]}"
  run "100 samples: enscript | ps2pdf" sh -c 'enscript -q -p - fleet.txt | ps2pdf - fleet2.pdf'
  run "100 random: trelvane-report --pdf" "$report" --pdf random1.pdf --materials "${random[@]:0:100}"
  [ -n "$before" ] && run "100 random: trelvane-report --pdf (before)" "$before" --pdf random3.pdf \
    --materials "${random[@]:0:100}"
  run "100 random: enscript | ps2pdf" sh -c 'enscript -q -p - random.txt | ps2pdf - random2.pdf'
done
names=("one report: trelvane-report --pdf" "one report: enscript | ps2pdf"
  "one report: paps (PostScript only)" "one report: paps | ps2pdf"
  "100 samples: trelvane-report --pdf" "100 samples: enscript | ps2pdf"
  "100 random: trelvane-report --pdf" "100 random: enscript | ps2pdf")
[ -n "$before" ] && names+=("100 random: trelvane-report --pdf (before)")
for name in "${names[@]}"; do
  show "$name"
done

# Peak memory by the number of reports in one PDF.
builds=("")
[ -n "$before" ] && builds+=(" (before)")
for _ in 1 2 3; do
  for count in 100 300 1000; do
    for build in "${builds[@]}"; do
      program=$report
      [ -n "$build" ] && program=$before
      run "peak, $count random reports$build" "$program" --pdf "many$count.pdf" --materials \
        "${random[@]:0:$count}"
    done
  done
done
for build in "${builds[@]}"; do
  for count in 100 300 1000; do
    show "peak, $count random reports$build"
  done
done

faster() { ratio "$(wallOf "$1: enscript | ps2pdf")" "$(wallOf "$1: trelvane-report --pdf")"; }
fasterCpu() { ratio "$(cpuOf "$1: enscript | ps2pdf")" "$(cpuOf "$1: trelvane-report --pdf")"; }
verdict() { [ "$(echo "$1" | bc -l)" = 1 ] && echo met || echo "NOT met"; }
echo
echo "Goals (wall time, medians):"
value=$(faster "100 random")
printf '%-56s x %5.2f faster (CPU x %5.2f)   goal at least x 5   %s\n' \
  "--pdf of 100 random reports against enscript | ps2pdf" "$value" "$(fasterCpu "100 random")" \
  "$(verdict "$value >= 5")"
printf '%-56s x %5.2f faster (CPU x %5.2f)   (no goal)\n' \
  "--pdf of 100 sample reports against enscript | ps2pdf" "$(faster "100 samples")" \
  "$(fasterCpu "100 samples")"
# The peak memory for 300 and 1,000 reports, and what each report adds.
for build in "${builds[@]}"; do
  peak300=$(echo "$(peakOf "peak, 300 random reports$build") / 1024" | bc -l)
  peak1000=$(echo "$(peakOf "peak, 1000 random reports$build") / 1024" | bc -l)
  growth=$(echo "($peak1000 - $peak300) / 700" | bc -l)
  printf '%-56s %7.1f MiB for 300, %7.1f MiB for 1,000   goal at most 64 MiB %s (%.3f MiB more a report)\n' \
    "--pdf peak memory, random reports$build" "$peak300" "$peak1000" \
    "$(verdict "$peak300 <= 64 && $peak1000 <= 64")" "$growth"
done
if [ -n "$before" ]; then
  printf '%-56s CPU %.3f s, before %.3f s\n' "--pdf of 100 random reports" \
    "$(cpuOf "100 random: trelvane-report --pdf")" "$(cpuOf "100 random: trelvane-report --pdf (before)")"
fi
