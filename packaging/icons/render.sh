#!/usr/bin/env bash
# Renders the application icon's PNG sizes from its drawings (needs
# rsvg-convert from librsvg2-bin). The PNGs are committed; building does not
# run this. The 16-pixel size has a drawing of its own on the pixel grid.
set -euo pipefail
cd "$(dirname "$0")"
id=com.quenlow.Trelvane

rsvg-convert -w 16 -h 16 "$id-small.svg" -o "$id-16.png"
for size in 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" "$id.svg" -o "$id-$size.png"
done
