#!/usr/bin/env bash
# Runs each fuzz target for a while with libFuzzer, starting from its seed
# corpus; new inputs gather in build/fuzz/corpus/<target>. A finding stops
# that target and leaves its input in build/fuzz/findings.
#   scripts/fuzz.sh [seconds per target]
set -euo pipefail
seconds=${1:-60}
cd "$(dirname "$0")/.."
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
mkdir -p build/fuzz/findings
status=0
for target in report print_device settings; do
  corpus=build/fuzz/corpus/$target
  mkdir -p "$corpus"
  echo "== ${target}_fuzz for $seconds s"
  log=build/fuzz/${target}.log
  # A settings value can make Qt ask for gigabytes, which it copes with when
  # the allocation fails, as it does outside the sanitizer: make such an
  # allocation fail here too, rather than count it as a finding.
  if ! ASAN_OPTIONS=allocator_may_return_null=1:max_allocation_size_mb=4096 QT_QPA_PLATFORM=offscreen \
      build/fuzz/tests/fuzz/${target}_fuzz \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -malloc_limit_mb=1000000 -print_final_stats=1 \
      -artifact_prefix=build/fuzz/findings/${target}- \
      "$corpus" "tests/fuzz/corpus/$target" >"$log" 2>&1; then
    status=1
    echo "   FINDING: see $log and build/fuzz/findings/"
  fi
  grep -E '^(Done [0-9]+ runs|stat::number_of_executed_units|SUMMARY)' "$log" || tail -n 5 "$log"
done
exit $status
