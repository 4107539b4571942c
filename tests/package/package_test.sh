#!/usr/bin/env bash
# Installs the Debian package on this machine with apt, as a user would,
# checks the installed files and runs the installed programs from them (the
# desktop program up to its main window under Xvfb), then removes the package
# and checks that nothing of it is left. It changes /usr, so it runs only as
# root, and it leaves the machine as it found it, also when a check fails.
#   package_test.sh TRELVANE_DEB
set -euo pipefail
support=$(cd "$(dirname "$0")/../support" && pwd)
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

# --- Install it as a user would: apt brings what it depends on. A copy that
# apt's download user may read keeps apt from warning about it.
cp "$deb" "$work/"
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
for path in /usr/bin/trelvane /usr/bin/trelvane-report "$desktop" "$metainfo" \
  /usr/share/man/man1/trelvane.1.gz /usr/share/man/man1/trelvane-report.1.gz \
  "$samples/route-7-plow.cal"; do
  [ -f "$path" ] || fail "not installed: $path"
done

# The programs must find nothing in the build tree.
for program in /usr/bin/trelvane /usr/bin/trelvane-report "$module"; do
  if readelf -d "$program" | grep -E 'RPATH|RUNPATH'; then
    fail "$program has a library search path"
  fi
done

# --- The menu entry, its icon and the metainfo.
desktop-file-validate "$desktop" || fail "desktop-file-validate: $desktop"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate: $metainfo"
grep -qx 'Exec=trelvane' "$desktop" || fail "the menu entry does not start trelvane"
icon=$(sed -n 's/^Icon=//p' "$desktop")
for size in 16x16 32x32 48x48 64x64 128x128 256x256; do
  [ -f "/usr/share/icons/hicolor/$size/apps/$icon.png" ] || fail "no $size icon '$icon'"
done
[ -f "/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon '$icon'"
grep -qF "<release version=\"$version\"" "$metainfo" || fail "the metainfo's release is not $version"

# --- trelvane-report as installed, in a clean environment away from the tree.
cd "$work"
run() {
  env -i PATH=/usr/bin:/bin HOME="$work" LC_ALL=C.UTF-8 TZ=UTC "$@"
}
[ "$(run trelvane-report --version)" = "trelvane-report $version" ] \
  || fail "trelvane-report --version does not print $version"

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

# The man page is made from --help: every option of --help is in it.
man_page=$(zcat /usr/share/man/man1/trelvane-report.1.gz | sed 's/\\-/-/g')
for option in $(run trelvane-report --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
  grep -qF -- "$option" <<<"$man_page" || fail "the man page lacks $option"
done
zcat /usr/share/man/man1/trelvane.1.gz >trelvane.1
grep -q '^\.TH TRELVANE 1 ' trelvane.1 || fail "trelvane.1 is not its man page"

# --- The desktop program, started as the menu entry starts it, on a display
# of our own: the splash, then the main window, then Done.
source "$support/xvfb.sh"
start_xvfb || fail "Xvfb did not start"

window() {
  local id
  id=$(timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n 1) || true
  [ -n "$id" ] || { cat app.log >&2; fail "no window '$1'"; }
  echo "$id"
}
mkdir -m 700 runtime
env -i PATH=/usr/bin:/bin HOME="$work" XDG_RUNTIME_DIR="$work/runtime" DISPLAY="$DISPLAY" \
  LC_ALL=C.UTF-8 $(sed -n 's/^Exec=//p' "$desktop") >app.log 2>&1 &
app_pid=$!
window '^Dezezuvo Trelvane$' >/dev/null
xdotool key Return
main=$(window '^Trelvane v')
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
