#!/usr/bin/env bash
# The keyboard and the mouse in a real X window: the game runs under Xvfb in its own window and
# xdotool types and drags as a player would (Right then Return plays a card, a press carried
# from the hand to the table plays another). The same round is played headless by the
# script's own keys and drag, and both must leave the same match.
#   RealWindowTest.sh SCOPA_BINARY
# Needs Xvfb, xdotool and jq (scripts/install-deps installs them).
set -euo pipefail
scopa=$(realpath "$1")
for tool in Xvfb xdotool jq; do
  command -v "$tool" > /dev/null || { echo "FAIL: $tool is not installed (scripts/install-deps)" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The first start: the deck confirmed and the guide declined; then two turns of the human's,
# each announced by a dump. KEYS and DRAG are where the headless run plays them itself.
write_script() {  # DIR KEYS DRAG
  cat > "$1/play.txt" << EOF
until Canvas/StartTheme/body/confirm active timeout 30
tap Canvas/StartTheme/body/confirm
until **/buttons/no active timeout 20
wait 1.5
tap **/buttons/no
until Canvas/player_main/turnGlow active timeout 60
wait 0.5
dump $1/turn1.json
$2
until Canvas/player_main/turnGlow inactive timeout 30
until Canvas/player_main/turnGlow active timeout 60
wait 0.5
dump $1/turn2.json
$3
until Canvas/player_main/turnGlow inactive timeout 30
wait 1
dump $1/after.json
quit
EOF
}
# The left card of the two left in the hand, carried up to the table's middle (canvas units).
drag_from=(-58 -468) drag_to=(0 40)
args=(--seed 5 --lang English --seconds 180)

mkdir "$work/headless" "$work/window"
write_script "$work/headless" "key right
key enter" "drag ${drag_from[*]} ${drag_to[*]} 0.4"
"$scopa" --headless --data-dir "$work/headless" "${args[@]}" --script "$work/headless/play.txt" \
  > "$work/headless/log" 2>&1 || { cat "$work/headless/log"; fail "the headless run failed"; }

write_script "$work/window" "" ""
# Plays the two turns as the dumps announce them, from outside the game.
drive() {
  local dir=$1 pid=$2 window="" i
  wait_for() {
    for _ in $(seq 600); do
      [ -s "$1" ] && return 0
      kill -0 "$pid" 2> /dev/null || return 1
      sleep 0.1
    done
    return 1
  }
  wait_for "$dir/turn1.json" || return 1
  for _ in $(seq 50); do
    window=$(xdotool search --pid "$pid" 2> /dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "no window found" >&2; return 1; }
  xdotool windowfocus --sync "$window"
  xdotool key --delay 150 Right Return
  wait_for "$dir/turn2.json" || return 1
  # Canvas units to the window's pixels: the canvas (720 x 1260, y up from the centre) fits
  # the window and is centred in it.
  eval "$(xdotool getwindowgeometry --shell "$window")"
  local scale x0 y0
  scale=$(jq -n "[$WIDTH / 720, $HEIGHT / 1260] | min")
  pixel() { jq -rn "[($WIDTH / 2 + $1 * $scale), ($HEIGHT / 2 - $2 * $scale)] | map(floor) | join(\" \")"; }
  read -r fx fy <<< "$(pixel "${drag_from[@]}")"
  read -r tx ty <<< "$(pixel "${drag_to[@]}")"
  xdotool mousemove --window "$window" "$fx" "$fy" sleep 0.1 mousedown 1
  for i in 1 2 3 4 5 6 7 8; do
    xdotool mousemove --window "$window" $((fx + (tx - fx) * i / 8)) $((fy + (ty - fy) * i / 8)) sleep 0.05
  done
  xdotool mouseup 1
}
# A display of its own: Xvfb picks a free number and writes it on the descriptor.
Xvfb -displayfd 3 -screen 0 800x1400x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2> /dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
export DISPLAY=:$(head -1 "$work/display")
# Under the address sanitizer the X, D-Bus and GL libraries hold some memory until exit, which
# the leak check would count; the headless run keeps it.
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 SDL_VIDEODRIVER=x11 "$scopa" --data-dir "$work/window" "${args[@]}" --script "$work/window/play.txt" \
  > "$work/window/log" 2>&1 &
game=$!
drive "$work/window" "$game" || echo "the driver stopped early" >> "$work/window/log"
wait "$game" || { cat "$work/window/log"; fail "the windowed run failed"; }
grep -q "the driver stopped early" "$work/window/log" && { cat "$work/window/log"; fail "the driver stopped early"; }

# What the plays left: the hands, the table, the piles.
summary() { jq -c '.match | {tableCards, seats: [.seats[] | {cardlist, PointCard, scopa}]}' "$1"; }
for f in turn1 turn2 after; do
  [ "$(summary "$work/window/$f.json")" = "$(summary "$work/headless/$f.json")" ] ||
    fail "$f differs: window $(summary "$work/window/$f.json"), headless $(summary "$work/headless/$f.json")"
done
hand() { jq -r '.match.seats[0].cardlist | length' "$1"; }
[ "$(hand "$work/window/turn1.json")" -gt "$(hand "$work/window/turn2.json")" ] || fail "the keys played no card"
[ "$(hand "$work/window/turn2.json")" -gt "$(hand "$work/window/after.json")" ] || fail "the drag played no card"
echo "the keys and the drag in a real window played as the script's keys and drag: $(summary "$work/window/after.json")"
