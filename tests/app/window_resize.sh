#!/usr/bin/env bash
# The layout follows the window through every size change, with no window manager to send
# size events: F11 to fullscreen and back, and a resize from outside. After each, the buttons
# the game lists sit where the window now shows them, and a click on PLAY reaches it.
# Run under an X server of 1920x1080 (xvfb-run). Arguments: the brakko binary, a scratch folder.
set -euo pipefail
brakko=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
log="$out/run.log"
export SDL_AUDIODRIVER=dummy

"$brakko" --seed 5 --data-dir "$out/data" --report-buttons --frames 30000 >"$log" 2>&1 &
game=$!
trap 'kill $game 2>/dev/null || true' EXIT

fail() {
  echo "resize test: $1" >&2
  grep -v '^\[info\]' "$log" | tail -n 20 >&2
  exit 1
}

latest() { grep '^buttons:' "$log" | tail -n 1 | tr ' ' '\n' | grep "^$1@" | head -n 1; }
window=""
# Closes a placeholder ad (they come up at start and between levels) as a person would.
close_ad() {
  local at
  at=$(latest Close) || true
  if [ -n "$at" ]; then
    [ -n "$window" ] || window=$(xdotool search --sync --name '^Brakko$' | head -n 1)
    at=${at#*@}
    xdotool mousemove --window "$window" "${at%,*}" "${at#*,}" click 1
    sleep 0.5
  fi
}

for ((i = 0; i < 600; i++)); do
  close_ad
  grep -q '^state LOBBY' "$log" && [ -n "$(latest PlayButton)" ] && break
  kill -0 $game 2>/dev/null || fail "the game exited before the lobby"
  sleep 0.1
done
[ -n "$(latest PlayButton)" ] || fail "no PLAY within 60 s"
[ -n "$window" ] || window=$(xdotool search --sync --name '^Brakko$' | head -n 1)

play_x() { latest PlayButton | sed 's/.*@\([0-9]*\),.*/\1/'; }
window_width() { xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p'; }

# PLAY sits near the window's horizontal centre (48 % of its width) in every layout.
expect_play_centred() {
  local width x
  for ((i = 0; i < 40; i++)); do
    close_ad
    width=$(window_width)
    x=$(play_x)
    if [ -n "$x" ] && ((x > width * 44 / 100 && x < width * 52 / 100)); then
      echo "$1: window $width wide, PLAY at x $x"
      return 0
    fi
    sleep 0.1
  done
  fail "$1: window $width wide but PLAY listed at x ${x:-none}"
}

expect_play_centred "first window"
xdotool key --window "$window" F11
sleep 1
expect_play_centred "after F11"
xdotool key --window "$window" F11
sleep 1
expect_play_centred "after F11 again"
xdotool windowsize "$window" 1600 700
sleep 1
expect_play_centred "after a resize to 1600x700"

x=$(play_x)
y=$(latest PlayButton | sed 's/.*,//')
xdotool mousemove --window "$window" "$x" "$y" click 1
for ((i = 0; i < 100; i++)); do
  grep -qE '^state (CHOOSE_ROLE|SHOW_ROLE)' "$log" && break
  sleep 0.1
done
grep -qE '^state (CHOOSE_ROLE|SHOW_ROLE)' "$log" || fail "the click on PLAY did not reach it"
echo "resize test: the layout followed every size change"
