#!/usr/bin/env bash
# Renders the splash window's picture from its drawing (needs rsvg-convert
# from librsvg2-bin and ImageMagick's convert). The bitmap is committed;
# building does not run this. A bitmap of 256 colours, uncompressed: it
# decodes in a fraction of the time a PNG takes, at every start.
#
# The window leaves pixels of the picture's bottom-left colour unpainted. The
# drawing is keyed to that colour (magenta) where it is mostly empty; its
# anti-aliased edges are blended onto a light grey close to the window's, so
# no fringe of the key colour remains.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rsvg-convert -w 286 -h 187 spreader_truck.svg -o "$work/drawing.png"
convert "$work/drawing.png" -background '#f0f0f0' -alpha remove -alpha off "$work/flat.png"
convert "$work/drawing.png" -alpha extract -threshold 50% "$work/mask.png"
convert -size 286x187 xc:'#ff00ff' "$work/flat.png" "$work/mask.png" -composite \
  -dither None -colors 256 -type Palette -compress none BMP3:spreader_truck.bmp
