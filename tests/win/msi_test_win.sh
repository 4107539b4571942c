#!/usr/bin/env bash
# The MSI in a Wine prefix of its own, on a display of its own, as Group
# Policy or Intune runs it (msiexec /qn): an older MSI built here installs,
# the build's MSI upgrades it (the older product and its files go), a
# calibration file opened through its type starts Trelvane, and the
# uninstall leaves nothing but the user's remembered directory. Another
# program's .cal default stays through an install and an uninstall.
#   msi_test_win.sh MSI NATIVE_REPORT SAMPLES_DIR STAGE_DIR
set -euo pipefail
msi=$(realpath "$1")
native_report=$(realpath "$2")
samples=$(realpath "$3")
stage=$(realpath "$4")
here=$(dirname "$(realpath "$0")")
packaging=$(realpath "$here/../../packaging/windows")

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  WINEPREFIX=$work/wine wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

source "$here/../support/xvfb.sh"
source "$here/../app/window_driver.sh"
source "$here/wine_driver.sh"
start_xvfb || fail "Xvfb did not start"
export TZ=UTC LC_ALL=C.UTF-8
start_wine_prefix "$work/wine"

query() { wine reg query "$@" </dev/null 2>/dev/null | tr -d '\r'; }
has_key() { wine reg query "$1" </dev/null >/dev/null 2>&1; }
msiexec() { wine msiexec "$@" </dev/null >/dev/null 2>&1; }
# The product codes of the Trelvane products in Add/Remove Programs.
products() {
  local key
  query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' | grep '\\{[^\\]*}$' \
    | while read -r key; do
      grep -qF 'REG_SZ    Trelvane' <<<"$(query "$key" /v DisplayName)" && echo "${key##*\\}"
    done | LC_ALL=C sort -u
}

install_dir=$WINEPREFIX/drive_c/Program\ Files/Trelvane
# Windows puts a per-machine MSI's shortcut into the common Start menu; Wine's
# msiexec puts it into the user's.
start_menu_entry() {
  find "$WINEPREFIX/drive_c/ProgramData" "$WINEPREFIX/drive_c/users" -path '*/Start Menu/Programs/*' \
    -name Trelvane.lnk 2>/dev/null | grep -q .
}
user_key='HKCU\Software\Quenlow\Trelvane\directories'
prog_id='HKCR\Trelvane.CalibrationFile'
app_paths='HKLM\Software\Microsoft\Windows\CurrentVersion\App Paths'

# --- An older MSI, with a file that the newer one no longer has.
cp -r "$stage" "$work/stage-1.9.0"
cp "$samples/route-7-plow.cal" "$work/stage-1.9.0/samples/only-in-1.9.0.cal"
"$packaging/make_msi.sh" 1.9.0 "$work/stage-1.9.0" "$work/trelvane-1.9.0-x64.msi" 2>/dev/null \
  || fail "no 1.9.0 MSI"
msiexec /i "$work/trelvane-1.9.0-x64.msi" /qn || fail "the 1.9.0 MSI did not install"
[ -f "$install_dir/samples/only-in-1.9.0.cal" ] || fail "the 1.9.0 MSI put no files in place"
old_product=$(products)
[ "$(wc -l <<<"$old_product")" -eq 1 ] && [ -n "$old_product" ] || fail "1.9.0 is not in Add/Remove Programs"

# --- The build's MSI replaces it.
msiexec /i "$msi" /qn || fail "the MSI did not install over 1.9.0"
product=$(products)
[ "$(wc -l <<<"$product")" -eq 1 ] && [ "$product" != "$old_product" ] \
  || fail "the upgrade left these products: $product"
entry="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product"
grep -qF 'REG_SZ    2.0.0' <<<"$(query "$entry" /v DisplayVersion)" || fail "the entry is not of 2.0.0"
[[ $(query "$entry" /v InstallDate) =~ REG_SZ\ +20[0-9]{6} ]] || fail "the entry has no install date"
for file in trelvane.exe trelvane-report.exe LICENSE.txt samples/route-7-plow.cal \
  samples/airport-deicer-3.cal samples/county-tandem-12.cal; do
  [ -f "$install_dir/$file" ] || fail "the MSI did not put $file in place"
done
[ -e "$install_dir/samples/only-in-1.9.0.cal" ] && fail "the upgrade left a file of 1.9.0"
start_menu_entry || fail "no Start-menu entry"
grep -qF 'REG_SZ    Trelvane.CalibrationFile' <<<"$(query 'HKCR\.cal' /ve)" || fail ".cal is not registered"
grep -qF '    Trelvane.CalibrationFile    ' <<<"$(query 'HKCR\.cal\OpenWithProgids')" \
  || fail "not in .cal's OpenWithProgids"
grep -qF 'REG_SZ    C:\Program Files\Trelvane\trelvane-report.exe' \
  <<<"$(query "$app_paths\\trelvane-report.exe" /ve)" || fail "no App Paths entry for trelvane-report.exe"

# --- A calibration file opened through its type starts Trelvane with its
# report.
cal=$work/route-7-plow.cal
cp "$samples/route-7-plow.cal" "$cal"
touch -d '2009-07-03 14:05:09' "$cal"
wine start "$(winepath -w "$cal")" </dev/null >"$work/app.log" 2>&1
window '^Dezezuvo Trelvane$' >/dev/null || fail "opening a .cal file did not start Trelvane"
xdotool key Return
main=$(window '^Trelvane v2\.0$') || fail "no main window"
wait_for_report "$main" "$("$native_report" "$cal")" \
  || fail "the installed Trelvane does not show the file's report"
focus_id "$main" && xdotool key alt+d
wait_for window_gone '^Trelvane v2\.0$' || fail "Done did not end Trelvane"
remembered=$(query "$user_key" /v 'Calibration Directory')
grep -qF "REG_SZ    $(winepath -w "$work")\\" <<<"$remembered" || fail "the directory was not remembered"

# --- Uninstalled, nothing but the user's remembered directory stays.
msiexec /x "$msi" /qn || fail "the MSI did not uninstall"
[ -e "$install_dir" ] && fail "the uninstall left $(find "$install_dir" | head -n 5 | tr '\n' ' ')"
start_menu_entry && fail "the uninstall left the Start-menu entry"
[ -z "$(products)" ] || fail "the uninstall left an Add/Remove entry"
for key in 'HKCR\.cal' "$prog_id" "$app_paths\\trelvane.exe" "$app_paths\\trelvane-report.exe"; do
  has_key "$key" && fail "the uninstall left $key"
done
[ "$(query "$user_key" /v 'Calibration Directory')" = "$remembered" ] \
  || fail "the uninstall took the user's remembered directory"

# --- Another program's .cal default stays, through install and uninstall;
# Trelvane only joins its Open With list.
wine reg add 'HKLM\Software\Classes\.cal' /ve /d Other.CalFile /f </dev/null >/dev/null 2>&1
wine reg add 'HKLM\Software\Classes\Other.CalFile\shell\open\command' /ve /d 'other.exe "%1"' /f \
  </dev/null >/dev/null 2>&1
foreign=$(query 'HKCR\.cal' /s)
msiexec /i "$msi" /qn || fail "the MSI did not install beside another program's .cal"
grep -qF 'REG_SZ    Other.CalFile' <<<"$(query 'HKCR\.cal' /ve)" || fail "the MSI took another program's .cal"
grep -qF '    Trelvane.CalibrationFile    ' <<<"$(query 'HKCR\.cal\OpenWithProgids')" \
  || fail "the MSI did not join .cal's OpenWithProgids"
msiexec /x "$msi" /qn || fail "the MSI did not uninstall"
[ "$(query 'HKCR\.cal' /s)" = "$foreign" ] || fail "the uninstall changed the other program's .cal"
echo "MSI, Windows: passed"
