#!/usr/bin/env bash
# Makes the README's screenshots (docs/shots/*.png) with the headless program on a new device
# root, so they always show what the program shows now: run it after a change that the screens
# show, and commit the pictures with the change. Usage: tools/readme-shots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target brenquil
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
shots=$PWD/docs/shots
mkdir -p "$shots"
# The first start writes the welcome memo; the browser shows it as the tree's second row.
"$build/brenquil" --headless --root "$root" --clock 2026-12-24T10:00:00 --script - <<EOF
tap 200 110
shot $shots/browser.png
dtap 200 110
shot $shots/editor-rendered.png
softkey 1
key Ctrl+End
shot $shots/editor-raw.png
menu Menu>File>Close
menu Menu>Option
shot $shots/options.png
EOF
# Find all over a few memos beside the welcome memo: names first, then the lines that match.
memos="$root/My Documents"
mkdir -p "$memos/home" "$memos/work"
printf 'apple pie recipe\r\n' >"$memos/home/apple pie.txt"
printf '사과와 Apple 그리고 한글\r\n' >"$memos/home/korean.txt"
printf 'Meeting notes\r\nThe apple budget is due\r\n' >"$memos/work/budget.txt"
"$build/brenquil" --headless --root "$root" --clock 2026-12-24T10:00:00 --script - <<EOF
menu Menu>Find>Find all
type apple
shot $shots/find-all.png
EOF
echo "made $(ls "$shots" | wc -l) screenshots in docs/shots/"
