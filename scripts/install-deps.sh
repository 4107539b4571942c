#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need,
# when any is missing. Safe to run again: it does nothing when all are there.
#   scripts/install-deps.sh [run] [windows] [bench] [fuzz]
# With "run", only what building and starting the programs needs (make run);
# with "windows", only what cross-building the Windows programs and their
# installer needs (make windows).
set -euo pipefail

# Building and running: the programs and their man pages, and the fonts
# whose metrics match the report's fonts.
run_packages=(
  cmake ninja-build g++ make pkg-config qt6-base-dev qt6-base-dev-tools libcups2-dev libfontconfig-dev
  nlohmann-json3-dev help2man fonts-liberation fonts-liberation2
)

# Testing, and making and checking the Debian package.
test_packages=(
  # the tests and benchmarks; locales for the separator tests
  libgtest-dev libbenchmark-dev locales
  # end-to-end and printing tests
  xvfb xdotool x11-utils xclip cups cups-client cups-filters printer-driver-cups-pdf
  poppler-utils imagemagick
  # trelvane-report's CSV as a spreadsheet and a database read it
  libreoffice-calc-nogui sqlite3
  # the Windows build, its installers, and Wine to run their tests; msitools
  # reads the MSI's tables back
  g++-mingw-w64-x86-64-posix googletest nsis wixl wixl-data msitools python3 wine wine64
  # the Debian package and the checks of the package and its installed files
  dpkg-dev file desktop-file-utils appstream lintian
  # the calibration file type as a desktop finds it, the shell completion as bash loads it
  shared-mime-info xdg-utils libfile-mimeinfo-perl bash-completion
)

# Cross-building the Windows programs and their installers (NSIS for the exe,
# wixl for the MSI, Python for the uninstaller's version resource); Wine runs
# what the build runs.
windows_packages=(
  cmake ninja-build make g++-mingw-w64-x86-64-posix googletest nlohmann-json3-dev nsis wixl wixl-data
  msitools python3 wine wine64
)

# "run" and "windows" leave out the tests' packages; bench and fuzz add those
# that only `make bench` and `make fuzz` need.
packages=()
scope=all
for group in "$@"; do
  case "$group" in
    run | windows) scope=$group ;;
    bench) packages+=(enscript paps ghostscript bc libxdamage-dev libxtst-dev) ;;
    fuzz) packages+=(clang libclang-rt-14-dev) ;;
    *) echo "install-deps.sh: unknown group '$group'" >&2; exit 2 ;;
  esac
done

case "$scope" in
  run) packages+=("${run_packages[@]}") ;;
  windows) packages+=("${windows_packages[@]}") ;;
  all) packages+=("${run_packages[@]}" "${test_packages[@]}") ;;
esac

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
if [ "$scope" = all ] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
