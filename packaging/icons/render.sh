#!/usr/bin/env bash
# Renders the application icon's PNG sizes from its SVG drawings into
# <size>/org.quillmark.Quillmark.png (the files the package installs into
# the hicolor theme). Sizes up to 48 pixels come from the drawing made for
# small sizes, the others from the scalable icon. Needs rsvg-convert
# (Debian package librsvg2-bin). Run it after changing either drawing and
# keep the PNGs with the sources.
set -euo pipefail
cd "$(dirname "$0")"
name=org.quillmark.Quillmark
for size in 16 24 32 48 64 128 256 512; do
  source="$name.svg"
  if [ "$size" -le 48 ]; then source="$name-small.svg"; fi
  mkdir -p "$size"
  rsvg-convert --width "$size" --height "$size" --format png "$source" --output "$size/$name.png"
done
