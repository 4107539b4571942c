#!/usr/bin/env bash
# Installs the Debian package on this machine with apt, as a user would,
# checks the installed files and runs the installed programs from them (the
# desktop program under Xvfb with a calibration file, as the file manager
# starts it from the menu entry), then removes the package
# and checks that nothing of it is left. It changes /usr, so it runs only as
# root, and it leaves the machine as it found it, also when a check fails.
#   package_test.sh TRELVANE_DEB
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
support=$(cd "$here/../support" && pwd)
[ $# -eq 1 ] && [ -f "$1" ] || { echo "usage: package_test.sh TRELVANE_DEB" >&2; exit 2; }
deb=$(realpath "$1")

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

if [ "$(id -u)" -ne 0 ]; then
  echo "package test: SKIPPED: installing the package needs root"
  exit 0
fi
package_status() {
  dpkg-query -W -f='${db:Status-Status}' trelvane 2>/dev/null || true
}
status=$(package_status)
if [ -n "$status" ] && [ "$status" != not-installed ]; then
  fail "trelvane is already on this machine ($status); this test installs and removes it," \
    "so remove it first: apt-get purge trelvane"
fi

installed_packages() {
  dpkg-query -W -f='${db:Status-Status} ${binary:Package}\n' | awk '$1 == "installed" { print $2 }' | sort
}
trelvane_paths() {
  find /usr -iname '*trelvane*' 2>/dev/null | sort
}

work=$(mktemp -d)
chmod 755 "$work"
packages_before=$(installed_packages)
paths_before=$(trelvane_paths)
installing=""
new_packages=""
xvfb_pid=""
app_pid=""
apt=(apt-get -y -q -o DPkg::Lock::Timeout=300 -o APT::Install-Recommends=false)
export DEBIAN_FRONTEND=noninteractive

# Removes the package and whatever packages its installation pulled in.
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  if [ -n "$installing" ]; then
    [ -n "$new_packages" ] || new_packages=$(comm -13 <(echo "$packages_before") <(installed_packages))
    local left
    left=$(comm -12 <(echo "$new_packages") <(installed_packages))
    if [ -n "$left" ]; then
      echo "package test: removing" $left
      # shellcheck disable=SC2086
      "${apt[@]}" purge $left >"$work/cleanup.log" 2>&1 || cat "$work/cleanup.log" >&2
    fi
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# --- The package as built.
version=$(dpkg-deb -f "$deb" Version)
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6printsupport6 libqt6gui6 libqt6core6 libcups2 fonts-liberation; do
  [[ ", $depends," == *", $needed "* || ", $depends," == *", $needed,"* ]] \
    || fail "Depends lacks $needed: $depends"
done

# A copy that others may read: lintian runs as an ordinary user, and apt's
# download user would warn about a file it cannot read.
cp "$deb" "$work/"
chmod 644 "$work/$(basename "$deb")"

# Debian's own checks of the package: any error or warning fails; notes for
# information stay in the log. Lintian unpacks what it checks, so not as root.
# Information left on purpose: binary-has-unneeded-section (CPack strips
# without removing .comment) and hardening-no-fortify-functions on trelvane,
# whose calls that have a checked form all copy to buffers of a size the
# compiler cannot know (see the hardening check below). From a directory the
# user may enter: the checkout may lie below one only root may enter.
if ! (cd "$work" && setpriv --reuid=65534 --regid=65534 --clear-groups env -i PATH=/usr/bin:/bin HOME=/nonexistent \
  lintian --fail-on error,warning -EviIL +pedantic "$work/$(basename "$deb")") >"$work/lintian.log" 2>&1; then
  grep -E '^[EW]: ' "$work/lintian.log" >&2 || cat "$work/lintian.log" >&2
  fail "lintian finds errors or warnings in the package"
fi

# --- Install it as a user would: apt brings what it depends on.
installing=yes
"${apt[@]}" install "$work/$(basename "$deb")" >"$work/install.log" 2>&1 \
  || { cat "$work/install.log" >&2; fail "apt-get install failed"; }
new_packages=$(comm -13 <(echo "$packages_before") <(installed_packages))
[ "$(package_status)" = installed ] || fail "the package is not installed after apt-get install"

# --- The installed files: all under /usr, and those a user relies on there.
mapfile -t files < <(dpkg -L trelvane)
for path in "${files[@]}"; do
  [[ "$path" == /. || "$path" == /usr || "$path" == /usr/* ]] || fail "installed outside /usr: $path"
  [[ "$path" != /usr/local* ]] || fail "installed under /usr/local: $path"
done
module=$(printf '%s\n' "${files[@]}" | grep -x '/usr/lib/.*/trelvane/trelvane-pdf\.so' || true)
[ -n "$module" ] || fail "the PDF module is not in /usr/lib/<libdir>/trelvane"
desktop=/usr/share/applications/com.quenlow.Trelvane.desktop
metainfo=/usr/share/metainfo/com.quenlow.Trelvane.metainfo.xml
samples=/usr/share/trelvane/samples
completions=/usr/share/bash-completion/completions
for path in /usr/bin/trelvane /usr/bin/trelvane-report "$desktop" "$metainfo" \
  /usr/share/man/man1/trelvane.1.gz /usr/share/man/man1/trelvane-report.1.gz \
  "$completions/trelvane" "$completions/trelvane-report" "$samples/route-7-plow.cal"; do
  [ -f "$path" ] || fail "not installed: $path"
done

# The programs must find nothing in the build tree.
for program in /usr/bin/trelvane /usr/bin/trelvane-report "$module"; do
  if readelf -d "$program" | grep -E 'RPATH|RUNPATH'; then
    fail "$program has a library search path"
  fi
done

# --- Hardened as Debian builds its packages: relocations resolved at start
# and then read-only (BIND_NOW, RELRO), the stack protector, executables
# loaded at a random address (PIE), and libc's checked functions. Fortifying
# always takes the checked printf family; other calls only where the compiler
# knows the size of the buffer.
elf_files=0
checked_calls=0
for path in "${files[@]}"; do
  [ -f "$path" ] && [ ! -L "$path" ] && readelf -h "$path" >/dev/null 2>&1 || continue
  elf_files=$((elf_files + 1))
  dynamic=$(readelf -d -W "$path")
  grep -qE '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).* NOW' <<<"$dynamic" || fail "$path: not linked with -z now"
  readelf -l -W "$path" | grep -q GNU_RELRO || fail "$path: not linked with -z relro"
  if [[ "$path" == /usr/bin/* ]]; then
    grep -qE '\(FLAGS_1\).* PIE' <<<"$dynamic" || fail "$path: not a position-independent executable"
  fi
  imported=$(readelf --dyn-syms -W "$path" | awk '$7 == "UND" { sub(/@.*/, "", $8); print $8 }')
  grep -qx __stack_chk_fail <<<"$imported" || fail "$path: not built with the stack protector"
  unchecked=$(grep -xE 'v?(d|f|s|sn|as)?printf' <<<"$imported" || true)
  [ -z "$unchecked" ] || fail "$path: calls unchecked" $unchecked "(not built with _FORTIFY_SOURCE)"
  if grep -qE '^__.+_chk$' <<<"$(grep -vx __stack_chk_fail <<<"$imported")"; then
    checked_calls=$((checked_calls + 1))
  fi
done
[ "$elf_files" -ge 3 ] || fail "the hardening check found $elf_files programs, not the three"
[ "$checked_calls" -gt 0 ] || fail "no installed program calls libc's checked functions (_FORTIFY_SOURCE)"

# --- The licence and the history, where Debian keeps them.
doc=/usr/share/doc/trelvane
head -n 1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  || fail "$doc/copyright is not in the machine-readable format"
grep -qx 'License: MIT' "$doc/copyright" || fail "$doc/copyright does not name the MIT licence"
copyright=$(sed -n '0,/^Copyright: /s/^Copyright: //p' "$doc/copyright")
zcat "$doc/changelog.gz" >"$work/changelog" || fail "$doc/changelog.gz is not a gzip file"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] \
  || fail "the changelog's latest entry is not $version"
release_date=$(sed -n 's/.*<release version="[^"]*" date="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
changelog_date=$(date -u -d "@$(dpkg-parsechangelog -l "$work/changelog" -S Timestamp)" +%F)
[ "$changelog_date" = "$release_date" ] \
  || fail "the changelog's latest entry is dated $changelog_date, the metainfo's release $release_date"

# --- The menu entry, the calibration file type, the icon and the metainfo.
mime=/usr/share/mime/packages/com.quenlow.Trelvane.xml
[ -f "$mime" ] || fail "not installed: $mime"
"$here/desktop_integration.sh" "$desktop" "$mime" "$metainfo" >"$work/desktop.log" 2>&1 \
  || { cat "$work/desktop.log" >&2; fail "the installed desktop files do not work as a desktop reads them"; }
# The system's own database, updated by shared-mime-info's trigger.
if command -v update-mime-database >/dev/null; then
  found=$(env -i PATH=/usr/bin:/bin HOME="$work" XDG_DATA_DIRS=/usr/share xdg-mime query filetype \
    "$samples/route-7-plow.cal")
  [ "$found" = application/x-trelvane-calibration ] \
    || fail "after installing, the system takes a .cal file for '$found'"
fi
icon=$(sed -n 's/^Icon=//p' "$desktop")
for size in 16x16 32x32 48x48 64x64 128x128 256x256; do
  [ -f "/usr/share/icons/hicolor/$size/apps/$icon.png" ] || fail "no $size icon '$icon'"
done
[ -f "/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon '$icon'"
grep -qF "<release version=\"$version\"" "$metainfo" || fail "the metainfo's release is not $version"

# --- The installed bash completion, loaded by bash-completion, completing
# for the installed programs.
"$here/bash_completion.sh" "$completions" /usr/bin/trelvane /usr/bin/trelvane-report \
  >"$work/completion.log" 2>&1 \
  || { cat "$work/completion.log" >&2; fail "the installed bash completion does not work"; }

# --- trelvane-report as installed, in a clean environment away from the tree.
cd "$work"
run() {
  env -i PATH=/usr/bin:/bin HOME="$work" LC_ALL=C.UTF-8 TZ=UTC "$@"
}
# --version: the version, then the copyright of the copyright file, the
# licence and the disclaimer.
run trelvane-report --version >version.txt || fail "trelvane-report --version failed"
[ "$(head -n 1 version.txt)" = "trelvane-report $version" ] \
  || fail "trelvane-report --version does not print $version"
for line in "Copyright (C) $copyright" "There is NO WARRANTY, to the extent permitted by law."; do
  grep -qxF "$line" version.txt || fail "trelvane-report --version lacks '$line'"
done
grep -q '^License MIT: ' version.txt || fail "trelvane-report --version does not name the MIT licence"

run trelvane-report --materials "$samples/route-7-plow.cal" >report.txt \
  || fail "trelvane-report failed on the installed sample"
# The report with the material sections has 335 lines.
[ "$(wc -l <report.txt)" -eq 335 ] || fail "the sample's report has $(wc -l <report.txt) lines, not 335"
grep -qE '^Truck Name: +Route 7 Plow$' report.txt || fail "the sample's report lacks its truck name"

run trelvane-report --pdf route-7.pdf "$samples/route-7-plow.cal" \
  || fail "trelvane-report --pdf failed (the installed PDF module)"
# 106 report lines, 72 to an A4 page.
pages=$(pdfinfo route-7.pdf | sed -n 's/^Pages: *//p')
[ "$pages" = 2 ] || fail "the PDF has ${pages:-no} pages, not 2"
pdftotext -layout route-7.pdf route-7.txt
grep -qE '^Truck Name: +Route 7 Plow$' route-7.txt || fail "the PDF lacks the report's text"

# The fleet's modes: one PDF of several reports, the export, the comparison
# and the check.
run trelvane-report --pdf fleet.pdf "$samples"/*.cal || fail "trelvane-report --pdf of several files failed"
[ "$(pdfinfo fleet.pdf | sed -n 's/^Title: *//p')" = "Trelvane reports" ] \
  || fail "the PDF of several reports is not titled 'Trelvane reports'"
run trelvane-report --format=json "$samples"/*.cal >fleet.json || fail "trelvane-report --format=json failed"
[ "$(grep -c '"file":' fleet.json)" = 3 ] || fail "the JSON does not hold the three samples"
run trelvane-report --format=csv "$samples"/*.cal >fleet.csv || fail "trelvane-report --format=csv failed"
[ "$(wc -l <fleet.csv)" = 4 ] || fail "the CSV is not a header and three rows"
status=0 && run trelvane-report --diff "$samples/route-7-plow.cal" "$samples/route-7-plow.cal" || status=$?
[ "$status" = 0 ] || fail "trelvane-report --diff of a file with itself exits with $status"
status=0 && run trelvane-report --check "$samples/route-7-plow.cal" || status=$?
[ "$status" = 0 ] || fail "trelvane-report --check of the sample exits with $status"

# The man page is made from --help: every option of --help is in it.
man_page=$(zcat /usr/share/man/man1/trelvane-report.1.gz | sed 's/\\-/-/g')
for option in $(run trelvane-report --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
  grep -qF -- "$option" <<<"$man_page" || fail "the man page lacks $option"
done
zcat /usr/share/man/man1/trelvane.1.gz >trelvane.1
grep -q '^\.TH TRELVANE 1 ' trelvane.1 || fail "trelvane.1 is not its man page"
# Both man pages are dated by the release and name its version.
release_month=$(LC_ALL=C date -u -d "$release_date" '+%B %Y')
for page in trelvane trelvane-report; do
  title=$(zcat "/usr/share/man/man1/$page.1.gz" | grep -m 1 '^\.TH ')
  [[ "$title" == *"\"$release_month\" \""*" $version\""* ]] \
    || fail "$page(1) is not dated $release_month for $version: $title"
done

# --- The desktop program, started as the file manager starts it for a
# calibration file, from the menu entry's Exec line, on a display of our
# own: the splash, then the main window with the file's report, then Done.
source "$support/xvfb.sh"
source "$here/../app/window_driver.sh"
start_xvfb || fail "Xvfb did not start"

sample=$samples/route-7-plow.cal
read -ra exec_words <<<"$(sed -n 's/^Exec=//p' "$desktop")"
start_command=()
for word in "${exec_words[@]}"; do
  [ "$word" = %f ] && word=$sample
  start_command+=("$word")
done
mkdir -m 700 runtime
env -i PATH=/usr/bin:/bin HOME="$work" XDG_RUNTIME_DIR="$work/runtime" DISPLAY="$DISPLAY" \
  LC_ALL=C.UTF-8 TZ=UTC "${start_command[@]}" >app.log 2>&1 &
app_pid=$!
window '^Dezezuvo Trelvane$' >/dev/null || { cat app.log >&2; fail "the installed trelvane shows no splash"; }
xdotool key Return
main=$(window '^Trelvane v') || { cat app.log >&2; fail "the installed trelvane shows no main window"; }
expected=$(run trelvane-report "$sample")
shown=$(copy_view "$main" "$expected")
[ "$shown" = "$expected" ] || { diff <(echo "$expected") <(echo "$shown") >&2; fail "the installed trelvane FILE does not show the file's report"; }
xdotool windowfocus --sync "$main"
xdotool key alt+d
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "the installed trelvane did not end on Done"
app_status=0
wait "$app_pid" || app_status=$?
app_pid=""
[ "$app_status" -eq 0 ] || { cat app.log >&2; fail "the installed trelvane ended with status $app_status"; }

# --- Remove it: nothing of it may be left.
"${apt[@]}" purge trelvane >"$work/remove.log" 2>&1 \
  || { cat "$work/remove.log" >&2; fail "apt-get purge trelvane failed"; }
status=$(package_status)
[ -z "$status" ] || [ "$status" = not-installed ] || fail "trelvane is still known to dpkg: $status"
for path in "${files[@]}"; do
  [ -d "$path" ] || [ ! -e "$path" ] || fail "left after removal: $path"
done
left=$(comm -13 <(echo "$paths_before") <(trelvane_paths))
[ -z "$left" ] || fail "left in /usr after removal: $left"

echo "package test: passed (trelvane $version installed, run and removed)"
