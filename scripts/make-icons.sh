#!/usr/bin/env bash
# Renders the program's icon (docs/icon/varnelle.svg) to the PNG sizes the desktop and the window
# use and to the Windows .ico. The results are committed, so building needs none of this; run it
# after changing the SVG. Needs rsvg-convert (librsvg2-bin) and ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/../docs/icon"
sizes=(16 24 32 48 64 128 256)
for size in "${sizes[@]}"; do
  rsvg-convert -w "$size" -h "$size" varnelle.svg -o "varnelle-$size.png"
done
convert $(printf 'varnelle-%s.png ' "${sizes[@]}") varnelle.ico
