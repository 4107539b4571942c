#!/usr/bin/env bash
# Runs the native trelvane-report and the cross-built one over the bundled
# samples and a missing name, and requires the same bytes on standard output
# and standard error and the same exit status: in UTC, in time zones with
# daylight saving time for files from each season, and onto a full disk.
#   same_bytes_as_native.sh NATIVE_REPORT OTHER_REPORT SAMPLES_DIR [LAUNCHER...]
# LAUNCHER runs OTHER_REPORT, for example wine.
set -euo pipefail
native=$1
other=$2
samples=$3
shift 3

[ -x "$native" ] || { echo "no native trelvane-report at $native: build it first" >&2; exit 1; }
work=$(mktemp -d)
full=$work/full
cleanup() {
  mountpoint -q "$full" && umount "$full"
  rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/files"
cp "$samples"/*.cal "$work/files"/
touch -d @1246629909 "$work/files"/*.cal  # 2009-07-03 14:05:09 UTC
cd "$work/files"
files=(*.cal missing.cal)
export TZ=UTC LC_ALL=C

status=0

# Runs both builds with the options and files, standard output going to OUT
# (a file name), and compares what they wrote and their exit status, which
# it leaves in run_status.
#   same_run LABEL OUT OPTION_OR_FILE...
run_status=0
same_run() {
  local label=$1 out=$2 native_status=0 other_status=0 stream
  shift 2
  "$native" "$@" >"$out" 2>"$work/native.err" || native_status=$?
  [ -f "$out" ] && cp "$out" "$work/native.out" || : >"$work/native.out"
  "${launcher[@]}" "$other" "$@" >"$out" 2>"$work/other.err" || other_status=$?
  [ -f "$out" ] && cp "$out" "$work/other.out" || : >"$work/other.out"
  for stream in out err; do
    if ! cmp -s "$work/native.$stream" "$work/other.$stream"; then
      echo "$label: standard $stream differs" >&2
      diff <(od -A d -c "$work/native.$stream") <(od -A d -c "$work/other.$stream") | head -20 >&2 || true
      status=1
    fi
  done
  if [ "$native_status" != "$other_status" ]; then
    echo "$label: exit status $native_status and $other_status" >&2
    status=1
  fi
  run_status=$native_status
}
launcher=("$@")

for options in "--raw --materials" "--raw" "--materials" "" "--format=json --materials"; do
  # shellcheck disable=SC2086 # options are words
  same_run "options '$options'" "$work/out" $options "${files[@]}"
  [ "$run_status" = 1 ] || { echo "options '$options': exit status $run_status, expected 1 (missing.cal)" >&2; status=1; }
  [ -s "$work/native.out" ] || { echo "options '$options': no report written" >&2; status=1; }
done

# The file's own local time, in its season: line 1 of the report and the
# time of the JSON and the CSV. The third file is from before the United
# States' rules of 2007, under which New York's summer time ended a week
# later.
touch -d '2009-07-03 14:05:09 UTC' route-7-plow.cal
touch -d '2009-01-15 14:05:09 UTC' county-tandem-12.cal
touch -d '2006-10-31 14:05:09 UTC' airport-deicer-3.cal
for zone in America/New_York Europe/Berlin Pacific/Chatham; do
  for options in "" "--format=json" "--format=csv"; do
    # shellcheck disable=SC2086 # options are words
    TZ=$zone same_run "TZ=$zone, options '$options'" "$work/out" $options *.cal
  done
done

# Standard output on a full disk: the device that is always full, and a
# small file system of its own where mounting is allowed, which the report
# fills part way through a write.
same_run "onto /dev/full" /dev/full --materials *.cal
grep -qx 'trelvane-report: write error: No space left on device' "$work/native.err" \
  || { echo "onto /dev/full: no write error" >&2; status=1; }
mkdir "$full"
if mount -t tmpfs -o size=12k tmpfs "$full" 2>/dev/null; then
  same_run "onto a full disk" "$full/reports.txt" --materials *.cal
  grep -qx 'trelvane-report: write error: No space left on device' "$work/native.err" \
    || { echo "onto a full disk: no write error" >&2; status=1; }
else
  echo "a file system of its own cannot be mounted here: the full disk is /dev/full only"
fi
exit $status
