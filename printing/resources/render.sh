#!/usr/bin/env bash
# Renders the progress window's picture from its drawing (needs rsvg-convert,
# from Debian's librsvg2-bin). The PNG is committed; building does not run this.
set -euo pipefail
cd "$(dirname "$0")"
rsvg-convert -w 61 -h 48 printing.svg -o printing.png
