#!/usr/bin/env bash
# Checks the files with which a desktop offers Trelvane, as a desktop reads
# them: the menu entry (valid, opening one file of the calibration type), the
# calibration file type (a "*.cal" file is of it, described and opened with
# Trelvane, in data directories that hold the files as the package installs
# them) and the AppStream metainfo.
#   desktop_integration.sh DESKTOP_ENTRY MIME_PACKAGE METAINFO
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: desktop_integration.sh DESKTOP_ENTRY MIME_PACKAGE METAINFO" >&2; exit 2; }
desktop=$1
mime=$2
metainfo=$3
type=application/x-trelvane-calibration

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# --- The menu entry.
desktop-file-validate "$desktop" || fail "desktop-file-validate: $desktop"
[ "$(sed -n 's/^Exec=//p' "$desktop")" = "trelvane %f" ] || fail "the menu entry does not run 'trelvane %f'"
grep -qx "MimeType=$type;" "$desktop" || fail "the menu entry does not open $type"

# --- The file type, in data directories of our own in front of the
# system's: the package's files, with the caches built over them as the
# system's triggers build them.
mkdir -p "$work/share/mime/packages" "$work/share/applications" "$work/home"
cp "$mime" "$work/share/mime/packages/$(basename "$desktop" .desktop).xml"
cp "$desktop" "$work/share/applications/"
update-mime-database "$work/share/mime" >/dev/null 2>&1
update-desktop-database "$work/share/applications"
printf 'not read' >"$work/Route 7.cal"
desk() {
  env XDG_DATA_DIRS="$work/share:/usr/share" XDG_DATA_HOME="$work/home" \
    XDG_CONFIG_HOME="$work/home" HOME="$work/home" "$@"
}
found=$(desk xdg-mime query filetype "$work/Route 7.cal")
[ "$found" = "$type" ] || fail "xdg-mime finds '$found' for a .cal file, not $type"
described=$(desk mimetype --brief --describe "$work/Route 7.cal")
[ "$described" = "Spreader calibration file" ] || fail "a .cal file is described as '$described'"
opener=$(desk xdg-mime query default "$type")
[ "$opener" = "$(basename "$desktop")" ] || fail "a .cal file opens with '$opener'"

# --- The metainfo, also with its addresses fetched: one that does not
# resolve is a warning. The one pedantic note left: the component ID has
# capitals. It is also the desktop entry's and the icon's name, which the
# program's windows carry, and capitals in the last part of such an ID are
# common and accepted.
for net in --no-net ""; do
  appstreamcli validate --pedantic ${net:+"$net"} "$metainfo" >"$work/appstream.log" 2>&1 \
    || { cat "$work/appstream.log" >&2; fail "appstreamcli validate --pedantic $net: $metainfo"; }
  if grep -E '^[EWIP]: ' "$work/appstream.log" | grep -v ': cid-contains-uppercase-letter '; then
    fail "appstreamcli validate --pedantic $net has more to say about $metainfo"
  fi
done
grep -qF "<mediatype>$type</mediatype>" "$metainfo" || fail "the metainfo does not provide $type"
echo "desktop integration: passed"
