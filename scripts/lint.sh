#!/usr/bin/env bash
# The static checks that make lint (and so make test) runs: clang-format over
# every C++ file of the repository, and clang-tidy with the checks in
# .clang-tidy over every translation unit of a configured build.
#   scripts/lint.sh [BUILD_DIR]   (default build/default; it must be configured)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
echo "clang-format: ${#sources[@]} files"
status=0
clang-format --dry-run --Werror "${sources[@]}" || status=1

# The project's own translation units; Qt's generated files (moc, rcc) are
# not ours to check.
if [ ! -f "$build/compile_commands.json" ]; then
  echo "lint.sh: $build/compile_commands.json is missing: configure the build first" >&2
  exit 2
fi
mapfile -t units < <(git ls-files '*.cpp' | sed "s|^|$PWD/|")
echo "clang-tidy: ${#units[@]} translation units"
run-clang-tidy -quiet -p "$build" -j "$(nproc)" "${units[@]}" > "$build/clang-tidy.log" 2>&1 || true
if grep -E '(warning|error): ' "$build/clang-tidy.log" | grep -v '^Suppressed' | sort -u > "$build/clang-tidy.findings" &&
  [ -s "$build/clang-tidy.findings" ]; then
  grep -E -A3 '(warning|error): ' "$build/clang-tidy.log" | head -n 200
  echo "clang-tidy: $(wc -l < "$build/clang-tidy.findings") findings (all in $build/clang-tidy.log)" >&2
  status=1
fi
[ "$status" -eq 0 ] && echo "lint: clean"
exit "$status"
