#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Types key sequences into the real calculator on a private Xvfb and puts a
# picture of the display after each one into a contact sheet, for a person to
# look at. Needs xvfb, xdotool and imagemagick.
#
#   scripts/show-sequences.sh build/release/bin/calculator out/ "2 + 3 × 4 =" "16 √ 4"
#
# Tokens are separated by spaces: digits, ".", "+", "-", "×", "÷", "^", "=",
# "!", "SIN", "COS", "LOG", "√" and "⌫".
set -euo pipefail
bin=$(realpath "$1"); out=$2; shift 2
mkdir -p "$out"

display=:$((90 + RANDOM % 100))
# -noreset: a server that resets between two clients refuses the next one for a moment.
Xvfb "$display" -screen 0 640x640x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
export DISPLAY=$display
sleep 1

key_for() {
    case "$1" in
        +) echo plus ;; -) echo minus ;; ×) echo x ;; ÷) echo slash ;; ^) echo asciicircum ;;
        =) echo Return ;; !) echo exclam ;; .) echo period ;; ⌫) echo BackSpace ;;
        SIN) echo s ;; COS) echo c ;; LOG) echo l ;; √) echo r ;;
        *) echo "$1" | sed 's/./& /g' ;;
    esac
}

n=0
for sequence in "$@"; do
    n=$((n + 1))
    "$bin" >/dev/null 2>&1 &
    pid=$!
    window=$(xdotool search --sync --onlyvisible --name '^Calculator$' | head -n 1)
    xdotool windowfocus --sync "$window"
    for token in $sequence; do
        # shellcheck disable=SC2046
        xdotool key --delay 15 $(key_for "$token")
    done
    sleep 0.25
    shot=$out/$(printf %02d "$n").png
    import -window root -crop 460x110+0+0 +repage "$shot"
    convert "$shot" -gravity South -background white -splice 0x22 -font DejaVu-Sans \
        -pointsize 16 -annotate +0+2 "$sequence" "$shot"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
done
montage "$out"/[0-9]*.png -tile 3x -geometry +4+4 "$out/sheet.png"
echo "$out/sheet.png"
