#!/usr/bin/env bash
# The expert at the bottom seat plays the same rounds at the table, where it thinks in slices
# of the frames, as on the rules alone, where it decides at once: its decision depends on the
# position only. The deck is checked after every play in both.
set -euo pipefail
scopa=$1 players=$2 rounds=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() { "$scopa" --seed "3$players" --simulate "$rounds" --players "$players" --bottom expert "$@" | grep -v '^{"summary"'; }
run > "$work/table"
[ -s "$work/table" ] || { echo "no rounds"; exit 1; }
run --rules-only > "$work/rules"
if ! cmp -s "$work/table" "$work/rules"; then
  echo "the expert plays other rounds on the rules alone than at the table:"
  diff "$work/table" "$work/rules" | head -4
  exit 1
fi
echo "$(wc -l < "$work/table") rounds the same at the table and on the rules alone"
