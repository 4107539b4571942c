#!/usr/bin/env bash
# The static checks that make lint (and so make test) runs: clang-format over
# every C++ file of the repository, and clang-tidy with the checks in
# .clang-tidy over a configured build.
#   scripts/lint.sh [BUILD_DIR]   (default build/default; it must be configured)
#
# clang-tidy runs in two passes, because the two kinds of check cost
# differently:
# - the pattern checks (bugprone-*, performance-*) over the build's own
#   translation units. The presets build in batches (CMake's unity build), so
#   Qt's and GoogleTest's headers are read once a batch instead of once a
#   file, a tenth of the time of file by file;
# - the static analyzer (clang-analyzer-*) file by file over the programs'
#   sources, not the tests': it only follows functions of the file it is
#   given, so a batch would hide every source file it includes. The tests run
#   under the address and undefined-behaviour sanitizers instead.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
echo "clang-format: ${#sources[@]} files"
status=0
clang-format --dry-run --Werror "${sources[@]}" || status=1

if [ ! -f "$build/compile_commands.json" ]; then
  echo "lint.sh: $build/compile_commands.json is missing: configure the build first" >&2
  exit 2
fi

# Each pass's own compilation database, and the translation units to check in
# it, from the build's: the project's units (a batch names the sources it
# includes), without Qt's generated ones (moc, rcc) and the C benchmarks.
units=$build/lint
mkdir -p "$units/batches" "$units/files"
python3 - "$build/compile_commands.json" "$PWD" "$units" <<'EOF'
import json, os, re, sys

database, source_dir, units = sys.argv[1], sys.argv[2] + "/", sys.argv[3]
batches, files = [], {}
for entry in json.load(open(database)):
    unit = os.path.join(entry["directory"], entry["file"])
    if "_autogen/" in unit or not unit.endswith((".cpp", ".cxx")):
        continue
    if "/Unity/unity_" in unit:
        included = re.findall(r'^#include "(.*)"$', open(unit).read(), re.M)
    elif unit.startswith(source_dir):
        included = [unit]
    else:
        continue
    batches.append(entry)
    for source in included:
        if source.startswith(source_dir) and not source[len(source_dir):].startswith(("tests/", "bench/")):
            single = dict(entry, file=source)
            single["command"] = entry["command"].replace(entry["file"], source)
            files[source] = single
json.dump(batches, open(units + "/batches/compile_commands.json", "w"), indent=1)
json.dump(list(files.values()), open(units + "/files/compile_commands.json", "w"), indent=1)
EOF

# A batch finds its checks by its own place in the build tree: the tests'
# batches must find the tests' settings there.
[ ! -d "$build/tests" ] || cp tests/.clang-tidy "$build/tests/.clang-tidy"

run_tidy() {
  local pass=$1 database=$2 checks=$3
  local count
  count=$(python3 -c 'import json, sys; print(len(json.load(open(sys.argv[1]))))' "$database/compile_commands.json")
  echo "clang-tidy ($pass): $count translation units"
  local tidy_status=0
  run-clang-tidy -quiet -p "$database" -j "$(nproc)" -checks="$checks" > "$database/clang-tidy.log" 2>&1 ||
    tidy_status=$?
  # A batch's #include of the sources it is made of is the build's doing.
  grep -E '(warning|error): ' "$database/clang-tidy.log" | grep -v '^Suppressed' |
    grep -v '/Unity/unity_[0-9]*_cxx.cxx:.*\[bugprone-suspicious-include\]' || true
  # Findings alone leave clang-tidy's status 0: any other ending (a unit that
  # does not compile, a crash, no clang-tidy at all) fails the check.
  [ "$tidy_status" -eq 0 ] || echo "lint.sh: the $pass pass ended with status $tidy_status ($database/clang-tidy.log)"
}
{
  run_tidy patterns "$units/batches" '-clang-analyzer-*'
  run_tidy analyzer "$units/files" '-bugprone-*,-performance-*'
} > "$units/clang-tidy.output"
grep '^clang-tidy (' "$units/clang-tidy.output"
grep -v '^clang-tidy (' "$units/clang-tidy.output" | sort -u > "$units/clang-tidy.findings" || true
if [ -s "$units/clang-tidy.findings" ]; then
  head -n 200 "$units/clang-tidy.findings"
  echo "clang-tidy: $(wc -l < "$units/clang-tidy.findings") findings (all in $units/*/clang-tidy.log)" >&2
  status=1
fi
[ "$status" -eq 0 ] && echo "lint: clean"
exit "$status"
