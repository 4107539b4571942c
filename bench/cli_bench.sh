#!/usr/bin/env bash
# Times trelvane-report over 10,000 calibration files in one call, against
# the floor: a plain C loop that stats, opens, reads and closes each file and
# writes its bytes (bench/file_read_floor.c), and against cat for wall time.
# Every command is timed by itself (bench/process_times: wait4, no shell, the
# file names passed as they are, not expanded from a glob inside the timing).
# A run is the floor, cat and the command one after another, so that all see
# the same machine; runs with the output to /dev/null alternate with runs
# with the output to a new file beside the inputs (the report is ten times its
# input, and a real file makes the kernel copy it). Printed for each command:
# the median CPU time (user + system) and wall time, its CPU time as a
# multiple of the floor's and its wall time as a multiple of cat's: each the
# median of its runs' ratios to the floor and cat of the same run, so that a
# machine whose speed drifts from run to run does not tilt a ratio. Then each
# goal beside its ratio, and the ratios the export and comparison are held to.
#   bench/cli_bench.sh REPORT [--before REPORT] [--count N] [--runs N]
# --before times a second build (the one before a change) in the same runs,
# so that before and after come from one run.
set -euo pipefail
report=$(realpath "$1")
shift
before=""
count=10000
runs=7
while [ $# -gt 0 ]; do
  case "$1" in
    --before) before=$(realpath "$2"); shift 2 ;;
    --count) count=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    *) echo "cli_bench.sh: unknown option '$1'" >&2; exit 2 ;;
  esac
done
bench=$(realpath "$(dirname "$report")/../bench")
floor=$bench/file_read_floor
timer=$bench/process_times
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Distinct contents, so no two reports are alike.
mkdir "$work/random" "$work/fleet"
head -c $((2048 * count)) /dev/urandom | split -b 2048 -a 5 -d --additional-suffix=.cal - "$work/random/f"
head -c 2048 /dev/urandom > "$work/random/reference.cal"
# A fleet: the sample with its truck number, blast seconds and the spinner's
# maximum trim PWM changed.
cp "$here/samples/route-7-plow.cal" "$work/fleet/reference.cal"
(cd "$work/fleet" && perl -e '
  my ($reference, $count) = @ARGV;
  open(my $in, "<:raw", $reference) or die; local $/; my $bytes = <$in>; close $in;
  for my $n (0 .. $count - 1) {
    my $b = $bytes;
    substr($b, 0x0B + 8, 5) = sprintf("%05d", $n);
    substr($b, 0x28, 1) = chr($n % 7 + 5);
    substr($b, 0x8C, 2) = pack("v", 800 + $n % 100);
    open(my $out, ">:raw", sprintf("f%05d.cal", $n)) or die; print $out $b; close $out;
  }' reference.cal "$count")

median() { printf '%s\n' "$@" | sort -g | sed -n "$((($# + 1) / 2))p"; }
ratio() { echo "$1 / $2" | bc -l; }

# "cpu wall" of one run of a command; its output goes to $1 (a new file is
# removed again, so that no write-back of earlier runs falls on later ones).
timed() {
  local output=$1
  shift
  local cpu wall
  read -r cpu wall _ _ < <("$timer" "$output" "$@")
  [ "$output" = /dev/null ] || rm -f "$output"
  echo "$cpu $wall"
}

declare -A cpuOf wallOf floorRatioOf catRatioOf
targets=(null file)
# row NAME DIRECTORY ARGUMENTS...: the command with the arguments, then the
# directory's calibration files; with --before also the earlier build, as
# "NAME (before)".
row() {
  local name=$1 directory=$2
  shift 2
  cd "$work/$directory"
  local files=(f*.cal)
  local commands=("$name")
  [ -n "$before" ] && commands+=("$name (before)")
  declare -A cpus walls cpuRatios wallRatios
  local target out c w floorCpu catWall command program
  # A warm-up of each, unmeasured.
  "$timer" /dev/null "$floor" "${files[@]}" > /dev/null
  "$timer" /dev/null "$report" "$@" "${files[@]}" > /dev/null
  for _ in $(seq "$runs"); do
    for target in "${targets[@]}"; do
      out=/dev/null
      [ "$target" = file ] && out=$work/out
      read -r floorCpu _ < <(timed "$out" "$floor" "${files[@]}")
      read -r _ catWall < <(timed "$out" cat "${files[@]}")
      for command in "${commands[@]}"; do
        program=$report
        [ "$command" != "$name" ] && program=$before
        read -r c w < <(timed "$out" "$program" "$@" "${files[@]}")
        cpus[$command,$target]+="$c "
        walls[$command,$target]+="$w "
        cpuRatios[$command,$target]+="$(ratio "$c" "$floorCpu") "
        wallRatios[$command,$target]+="$(ratio "$w" "$catWall") "
      done
    done
  done
  for command in "${commands[@]}"; do
    for target in "${targets[@]}"; do
      # shellcheck disable=SC2086 # the lists are words
      cpuOf[$command,$target]=$(median ${cpus[$command,$target]})
      # shellcheck disable=SC2086
      wallOf[$command,$target]=$(median ${walls[$command,$target]})
      # shellcheck disable=SC2086
      floorRatioOf[$command,$target]=$(median ${cpuRatios[$command,$target]})
      # shellcheck disable=SC2086
      catRatioOf[$command,$target]=$(median ${wallRatios[$command,$target]})
    done
    printf '%-40s' "$command"
    for target in "${targets[@]}"; do
      printf ' | %6.3f %6.3f  x %5.2f  x %5.2f' "${cpuOf[$command,$target]}" \
        "${wallOf[$command,$target]}" \
        "${floorRatioOf[$command,$target]}" "${catRatioOf[$command,$target]}"
    done
    echo
  done
}

echo "trelvane-report over $count files, median of $runs alternating runs; load average $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-40s | %-30s | %-30s\n' "" "output to /dev/null" "output to a file"
printf '%-40s' "command"
for _ in "${targets[@]}"; do printf ' | %6s %6s  %7s  %7s' "cpu s" "wall s" "x floor" "x cat"; done
echo
row "--materials" random --materials
row "--raw --materials" random --raw --materials
row "(text)" random
row "--raw" random --raw
row "--format csv" random --format csv
row "--format csv --materials" random --format csv --materials
row "--format json --materials" random --format json --materials
row "--diff --format json (random files)" random --diff --format json reference.cal
row "--diff (random files)" random --diff reference.cal
row "--check (random files)" random --check
row "--materials (fleet)" fleet --materials
row "--diff (fleet)" fleet --diff reference.cal
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"

# goal NAME LIMIT: CPU time against the floor, to /dev/null (as the goals
# were set) and to a file.
goal() {
  local name=$1 limit=$2 line target value verdict
  line=$(printf '%-40s' "$name")
  for target in "${targets[@]}"; do
    value=${floorRatioOf[$name,$target]}
    verdict=met
    [ "$(echo "$value <= $limit" | bc -l)" = 1 ] || verdict="NOT met"
    line+=$(printf ' | x %5.2f %-7s' "$value" "$verdict")
  done
  line+=$(printf ' | goal x %s' "$limit")
  if [ -n "$before" ]; then
    line+=$(printf ' | before x %5.2f / x %5.2f' \
      "${floorRatioOf[$name (before),null]}" "${floorRatioOf[$name (before),file]}")
  fi
  echo "$line"
}
echo
echo "Goals: CPU time as a multiple of the floor's (medians of each run's ratio), at most:"
printf '%-40s | %-15s | %-15s | %s\n' "" "to /dev/null" "to a file" ""
goal "--format json --materials" 5
goal "--diff --format json (random files)" 5
goal "--check (random files)" 1.5
goal "--materials" 1.6

pair() {
  printf '%-52s x %5.2f\n' "$1 / $2" "$(ratio "${cpuOf[$1,null]}" "${cpuOf[$2,null]}")"
}
echo
echo "CPU time ratios (medians, output to /dev/null):"
pair "--format csv" "(text)"
pair "--format csv --materials" "--materials"
pair "--diff (random files)" "--materials"
pair "--diff (fleet)" "--materials (fleet)"
