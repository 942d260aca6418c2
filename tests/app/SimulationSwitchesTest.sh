#!/usr/bin/env bash
# The rounds a seed plays do not depend on the simulation's own switches: every switch, and
# the rules-only simulation, prints the same round lines as the plain simulation (the
# closing summary holds timings and is left out).
set -euo pipefail
scopa=$1 players=$2 matches=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for mode in OneRound Point11 Point21; do
  n=$matches
  [ "$mode" = OneRound ] || n=$(( (matches + 5) / 6 ))
  run() { "$scopa" --seed "1$players" --simulate "$n" --players "$players" --mode "$mode" "$@" | grep -v '^{"summary"'; }
  run > "$work/plain"
  [ -s "$work/plain" ] || { echo "no rounds for $mode"; exit 1; }
  for switches in "--rules-only" "--with-saves" "--check-records" "--rules-only --check-records"; do
    # shellcheck disable=SC2086
    run $switches > "$work/switched"
    if ! cmp -s "$work/plain" "$work/switched"; then
      echo "$mode with $switches plays other rounds than without:"
      diff "$work/plain" "$work/switched" | head -4
      exit 1
    fi
  done
  echo "$mode: $(wc -l < "$work/plain") rounds the same with every switch"
done
