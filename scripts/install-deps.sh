#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need,
# when any is missing. Safe to run again: it does nothing when all are there.
#   scripts/install-deps.sh [bench] [fuzz]
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ make pkg-config qt6-base-dev qt6-base-dev-tools libcups2-dev libfontconfig-dev
  libgtest-dev
  libbenchmark-dev nlohmann-json3-dev
  # fonts whose metrics match the report's fonts; locales for the separator tests
  fonts-liberation fonts-liberation2 locales
  # end-to-end and printing tests
  xvfb xdotool x11-utils xclip cups cups-client cups-filters printer-driver-cups-pdf
  poppler-utils imagemagick
  # trelvane-report's CSV as a spreadsheet and a database read it
  libreoffice-calc-nogui sqlite3
  # the Windows build of the Qt-free parts, and Wine to run its tests
  g++-mingw-w64-x86-64-posix googletest wine wine64
  # the man page, the Debian package and the checks of the package and its installed files
  help2man dpkg-dev file desktop-file-utils appstream lintian
  # the calibration file type as a desktop finds it
  shared-mime-info xdg-utils libfile-mimeinfo-perl
)

# Only for `make bench` and `make fuzz`, which ask for them.
for group in "$@"; do
  case "$group" in
    bench) packages+=(hyperfine enscript paps ghostscript bc time libxdamage-dev libxtst-dev) ;;
    fuzz) packages+=(clang libclang-rt-14-dev) ;;
    *) echo "install-deps.sh: unknown group '$group'" >&2; exit 2 ;;
  esac
done

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A German locale for the tests of the locale's date separator.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
