#!/usr/bin/env bash
# Loads the bash completions of trelvane and trelvane-report as
# bash-completion loads them, by the command's name from a completions
# directory, and completes a few words: the options (those that --help
# lists), the values of --format and --page-size, and calibration files.
#   bash_completion.sh COMPLETIONS_DIR TRELVANE TRELVANE_REPORT
set -o pipefail
[ $# -eq 3 ] || { echo "usage: bash_completion.sh COMPLETIONS_DIR TRELVANE TRELVANE_REPORT" >&2; exit 2; }
completions=$(cd "$1" && pwd) || exit 2
trelvane=$(realpath "$2") || exit 2
report=$(realpath "$3") || exit 2

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
main=/usr/share/bash-completion/bash_completion
[ -f "$main" ] || fail "bash-completion is not installed: $main is missing"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The directory in front of every other that bash-completion searches.
mkdir -p "$work/share/bash-completion" "$work/files/trucks"
ln -s "$completions" "$work/share/bash-completion/completions"
export XDG_DATA_DIRS=$work/share BASH_COMPLETION_USER_DIR=$work/none
# shellcheck source=/dev/null
source "$main" || fail "$main does not load"

cd "$work/files" || exit 1
touch "route 7.cal" plow.CAL -- -dashed.cal notes.txt fleet.pdf

# Completes the last word of the line, the cursor at its end, as bash splits
# the line for completion (at blanks, and around "="): the candidates sorted,
# one a line.
candidates() {
  local line=$1 part
  local -a parts words=()
  read -ra parts <<<"$line"
  for part in "${parts[@]}"; do
    if [[ $part == ?*=* ]]; then
      words+=("${part%%=*}" "=" "${part#*=}")
    else
      words+=("$part")
    fi
  done
  [[ $line == *' ' ]] && words+=("")
  _completion_loader "${words[0]}"
  local function
  function=$(complete -p "${words[0]}" | sed -n 's/.* -F \([^ ]*\) .*/\1/p')
  [[ $function == _trelvane* ]] || fail "no completion of ours is loaded for ${words[0]}: $(complete -p "${words[0]}")"
  COMP_WORDS=("${words[@]}")
  COMP_CWORD=$((${#words[@]} - 1))
  COMP_LINE=$line
  COMP_POINT=${#line}
  COMPREPLY=()
  "$function" "${words[0]}" "${words[COMP_CWORD]}" "${words[COMP_CWORD - 1]}" 2>"$work/stderr"
  # compopt works only while bash itself is completing.
  if grep -v 'compopt: not currently executing completion function' "$work/stderr" >&2; then
    fail "completing '$line' writes errors"
  fi
  ((${#COMPREPLY[@]} == 0)) || printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort
}

status=0
while IFS='|' read -r line expected; do
  expected=${expected//,/$'\n'}
  got=$(candidates "$line")
  if [ "$got" != "$expected" ]; then
    echo "FAIL: '$line' completes to [${got//$'\n'/,}], not [${expected//$'\n'/,}]" >&2
    status=1
  fi
done <<'CASES'
trelvane-report --ma|--materials
trelvane-report --format=|csv,json,text
trelvane-report --format j|json
trelvane-report --page-size |A4,Letter
trelvane-report --page-size=L|Letter
trelvane-report --pdf |fleet.pdf,trucks
trelvane-report |-dashed.cal,plow.CAL,route 7.cal,trucks
trelvane-report r|route 7.cal
trelvane-report -- -|-dashed.cal
trelvane-report --diff -- p|plow.CAL
trelvane --|--help,--version
trelvane |-dashed.cal,plow.CAL,route 7.cal,trucks
trelvane -platform |
trelvane -- -|-dashed.cal
CASES

# The options completed are those --help lists.
for program in "$trelvane" "$report"; do
  name=$(basename "$program")
  listed=$("$program" --help | grep -oE -- '--[a-z][a-z-]*' | LC_ALL=C sort -u)
  completed=$(candidates "$name --" | sed 's/=$//' | LC_ALL=C sort -u)
  if [ "$listed" != "$completed" ]; then
    echo "FAIL: $name completes the options [${completed//$'\n'/ }], --help lists [${listed//$'\n'/ }]" >&2
    status=1
  fi
done

[ "$status" -eq 0 ] && echo "bash completion: passed"
exit "$status"
