#!/usr/bin/env bash
# Draws every picture of the program's icon from its one source, data/icons/*.svg: the desktop's
# PNGs at the icon theme's sizes and the window icon the program builds in. The results are
# committed, so building needs no SVG tools; run this after changing the SVG.
# Needs rsvg-convert (librsvg2-bin) and ImageMagick's convert.
# `tools/make-icons.sh [OUT]` writes below OUT in place of the source tree, to compare.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-.}
name=io.github.brenquil.Brenquil
svg=data/icons/$name.svg
window_size=64
for tool in rsvg-convert convert; do
  command -v "$tool" >/dev/null || {
    echo "make-icons: $tool is missing (apt-get install librsvg2-bin imagemagick)" >&2
    exit 1
  }
done
mkdir -p "$out/resources"
for size in 16 24 32 48 64 128 256; do
  dir=$out/data/icons/hicolor/${size}x${size}/apps
  mkdir -p "$dir"
  rsvg-convert -w "$size" -h "$size" "$svg" -o "$dir/$name.png"
done
# The window icon: the 64 pixel PNG as 0xAARRGGBB words, a clear pixel as 0.
{
  echo "// Made by tools/make-icons.sh from $svg: do not edit."
  convert "$out/data/icons/hicolor/${window_size}x${window_size}/apps/$name.png" -depth 8 RGBA:- |
    od -An -v -tu1 | tr -s ' \n' '\n\n' | sed '/^$/d' |
    awk '{ c[n++ % 4] = $1 }
         n % 4 == 0 { w = c[3] ? sprintf("0x%02X%02X%02X%02X,", c[3], c[0], c[1], c[2]) : "0x00000000,"
                      line = line (line == "" ? "" : " ") w
                      if (n % 32 == 0) { print line; line = "" } }
         END { if (line != "") print line }'
} >"$out/resources/program_icon_pixels.inc.new"
mv "$out/resources/program_icon_pixels.inc.new" "$out/resources/program_icon_pixels.inc"
echo "make-icons: wrote $out/data/icons/hicolor/*/apps/$name.png and $out/resources/program_icon_pixels.inc"
