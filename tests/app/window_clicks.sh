#!/usr/bin/env bash
# Plays Brakko in its real window the way a new user would, through X events only: clicks what
# the game lists as pressable (--report-buttons), looks into the shop, plays the match with the
# keyboard, and checks that a match ends on the win or lose screen and that its button brings the
# next level's lobby. It plays normal level 1, not the tutorial: the tutorial's bots never
# strike, so a match walked by keys alone could wander for minutes before it ends.
# Run under an X server (xvfb-run). Arguments: the brakko binary, a scratch folder, and the
# seconds the match may take (default 120; a sanitized build draws several times slower).
set -euo pipefail
brakko=$1
out=$2
match_seconds=${3:-120}
rm -rf "$out"
mkdir -p "$out"
log="$out/run.log"
export SDL_AUDIODRIVER=dummy

"$brakko" --seed 5 --level 1 --data-dir "$out/data" --report-buttons --screenshot-screens "$out/screens" \
  --frames 30000 >"$log" 2>&1 &
game=$!
trap 'kill $game 2>/dev/null || true' EXIT

fail() {
  echo "window test: $1" >&2
  echo "--- last lines of the game's output:" >&2
  grep -v '^\[info\]' "$log" | tail -n 30 >&2
  exit 1
}

# Waits up to $2 seconds for a line of the game's output matching $1, closing placeholder ads
# (they pause the game) as a person would.
wait_for() {
  local pattern=$1 seconds=$2
  for ((i = 0; i < seconds * 10; i++)); do
    if grep -qE "$pattern" "$log"; then
      return 0
    fi
    kill -0 $game 2>/dev/null || fail "the game exited while waiting for '$pattern'"
    close_ad
    sleep 0.1
  done
  fail "no '$pattern' within $seconds s"
}

window=""
find_window() {
  [ -n "$window" ] && return 0
  window=$(xdotool search --sync --name '^Brakko$' | head -n 1)
}

# Where the game's latest button list puts button $1 ("x,y"), or nothing.
position_of() {
  local at
  at=$(grep '^buttons:' "$log" | tail -n 1 | tr ' ' '\n' | grep "^$1@" | head -n 1) || true
  [ -n "$at" ] && echo "${at#*@}"
  return 0
}

press_at() {
  find_window
  xdotool mousemove --window "$window" "${1%,*}" "${1#*,}" click 1
}

# Closes a placeholder ad when one is up.
close_ad() {
  local xy
  xy=$(position_of Close)
  if [ -n "$xy" ]; then
    press_at "$xy"
    echo "closed an ad at $xy"
    sleep 0.5
  fi
}

# Clicks the button named $1 once it can be pressed, closing placeholder ads that cover it.
click() {
  local name=$1 xy
  for ((i = 0; i < 300; i++)); do
    xy=$(position_of "$name")
    if [ -n "$xy" ]; then
      press_at "$xy"
      echo "clicked $name at $xy"
      return 0
    fi
    close_ad
    kill -0 $game 2>/dev/null || fail "the game exited while waiting for $name"
    sleep 0.1
  done
  fail "button $name was never pressable"
}

count() { grep -cE "$1" "$log" || true; }

wait_for '^state LOBBY' 60
# The character shop: opened from the lobby, looked at, closed again.
click "SkinButton"
wait_for '^screen .*_ShopCharacter\.png' 20
click "SKINS"
click "Back"
sleep 0.5
click "PlayButton"
wait_for '^state (CHOOSE_ROLE|SHOW_ROLE)' 20
if grep -q '^state CHOOSE_ROLE' "$log"; then
  sleep 1
  click "btnNoThanks"
fi
wait_for '^state IN_GAME' 30

# Walk with the keys and strike with the on-screen attack button until the match ends.
find_window
xdotool windowfocus --sync "$window" || true
xdotool keydown --window "$window" w
for ((i = 0; i < match_seconds * 5; i++)); do
  grep -q '^state END_GAME' "$log" && break
  close_ad
  attack=$(position_of AttackButton)
  if [ -n "$attack" ]; then
    press_at "$attack"
  fi
  if ((i % 10 == 5)); then
    xdotool keyup --window "$window" w key --window "$window" a keydown --window "$window" w
  fi
  sleep 0.2
done
xdotool keyup --window "$window" w
grep -q '^state END_GAME' "$log" || fail "the match did not end within $match_seconds s"

lobbies=$(count '^state LOBBY')
sleep 3
if grep -qE '^buttons:.* btnCollect@' <(grep '^buttons:' "$log" | tail -n 1); then
  click "btnCollect"
else
  click "btnRetry"
fi
for ((i = 0; i < 300; i++)); do
  (($(count '^state LOBBY') > lobbies)) && break
  sleep 0.1
done
(($(count '^state LOBBY') > lobbies)) || fail "the next level's lobby did not open"
sleep 1
shots=$(ls "$out/screens" | wc -l)
((shots >= 5)) || fail "only $shots screens were saved"
echo "window test: played a match through the window; $shots screens in $out/screens"
