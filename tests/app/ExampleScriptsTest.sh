#!/usr/bin/env bash
# The example scripts of docs/examples/ run as written: each by the command at its head, from a
# folder laid out as the project's (docs/ and build/release/scopa), must exit with 0 and leave
# the dumps it writes; and the README shows every example exactly as its file holds it.
#   ExampleScriptsTest.sh SCOPA_BINARY SOURCE_DIR
# Needs jq (scripts/install-deps installs it).
set -euo pipefail
scopa=$(realpath "$1") src=$(realpath "$2")
command -v jq > /dev/null || { echo "FAIL: jq is not installed (scripts/install-deps)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The README's copy of an example: the fenced block under the line that links its file.
readme_copy() {  # NAME
  awk -v head="[\`docs/examples/$1\`](docs/examples/$1):" '
    $0 == head { found = 1; next }
    found == 1 && /^```$/ { found = 2; next }
    found == 2 && /^```$/ { exit }
    found == 2 { print }
  ' "$src/README.md"
}

examples=("$src"/docs/examples/*.txt)
[ -e "${examples[0]}" ] || fail "no examples in docs/examples/"
shown=$(sed -n 's/^\[`docs\/examples\/\([^`]*\)`\](docs\/examples\/[^)]*):$/\1/p' "$src/README.md")
for name in $shown; do
  [ -f "$src/docs/examples/$name" ] || fail "the README shows docs/examples/$name, which is no file"
done

mkdir "$work/tmp"
for file in "${examples[@]}"; do
  name=$(basename "$file")
  echo "== $name"
  diff <(readme_copy "$name") "$file" > "$work/diff" ||
    { cat "$work/diff"; fail "the README's copy of $name differs from the file (or is missing)"; }
  command=$(sed -n 's/^#   \(build\/release\/scopa .*\)$/\1/p' "$file")
  [ "$(printf '%s\n' "$command" | grep -c .)" = 1 ] || fail "$name has no single command at its head"
  # A folder of its own laid out as the project's, so that the dumps land in it.
  run="$work/run-${name%.txt}"
  mkdir -p "$run/build/release"
  ln -s "$src/docs" "$run/docs"
  ln -s "$scopa" "$run/build/release/scopa"
  # As a person would type it there; its "$(mktemp -d)" lands in our folder.
  status=0
  (cd "$run" && export TMPDIR="$work/tmp" && eval "$command") > "$run/log" 2>&1 || status=$?
  [ "$status" = 0 ] || { cat "$run/log"; fail "$name exited with $status (by: $command)"; }
  for dump in $(sed -n 's/^dump \([^ #]*\).*$/\1/p' "$file"); do
    jq -e '.scene == "Main"' "$run/$dump" > /dev/null || fail "$name left no dump of the table in $dump"
  done
done
