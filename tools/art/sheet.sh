#!/usr/bin/env bash
# Renders a contact sheet of the sprites whose names match a pattern (default: all), to check the art.
#   tools/art/sheet.sh [REGEX] [OUT.png]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
pattern="${1:-.}"
out="${2:-/tmp/art_sheet.png}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
grep -v '^#' "$root/assets/art/sprites.txt" | awk '{print $1, $2, $3, $4}' | grep -E "^[^ ]*($pattern)" |
while read -r name file w h; do
  rsvg-convert -w "$w" -h "$h" -o "$tmp/$name.png" "$root/assets/art/$file"
done
montage -label '%t' "$tmp"/*.png -background '#7f8a99' -geometry "${TILE:-200}x${TILE:-200}+6+6" \
  -pointsize 14 "$out"
echo "$out"
