#!/usr/bin/env bash
# Installs the build into an empty prefix, as a packager would, and checks the tree: each file
# where a desktop looks for it, the desktop entry and the metainfo valid (when their validators
# are installed; CI installs them), the man page in step with --help. Then starts the
# installed game headless with no SCOPA_RESOURCES, where it was installed and moved elsewhere,
# and once more with a file of its resources gone.
#   InstallTest.sh BUILD_DIR APP_ID "ICON SIZES"
set -euo pipefail
build=$1 id=$2 sizes=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

prefix=$work/usr
cmake --install "$build" --prefix "$prefix" > /dev/null

expected=(
  bin/scopa
  share/scopa/files.txt
  share/scopa/fonts/Lato-Regular.ttf
  share/scopa/fonts/Lato-OFL.txt
  share/scopa/UI/app_icon.png
  "share/applications/$id.desktop"
  "share/metainfo/$id.metainfo.xml"
  share/man/man6/scopa.6
  share/doc/scopa/LICENSE
)
for f in "${expected[@]}"; do [ -f "$prefix/$f" ] || fail "$f was not installed"; done
[ -x "$prefix/bin/scopa" ] || fail "bin/scopa is not executable"

# Each icon is a PNG of the size its folder names (width and height from the IHDR chunk).
be32() { od -An -tu1 -j "$2" -N4 "$1" | awk '{ print (($1 * 256 + $2) * 256 + $3) * 256 + $4 }'; }
for size in $sizes; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  [ "$(be32 "$icon" 16) $(be32 "$icon" 20)" = "$size $size" ] || fail "the ${size}x${size} icon is another size"
done

# Nothing of the build's own (tests, benchmarks, generators, stamps) is installed.
extra=$(cd "$prefix" && find . -type f ! -path './share/scopa/*' ! -path './share/icons/hicolor/*' | sort |
  grep -v -x -F -e ./bin/scopa -e "./share/applications/$id.desktop" -e "./share/metainfo/$id.metainfo.xml" \
    -e ./share/man/man6/scopa.6 -e ./share/doc/scopa/LICENSE || true)
[ -z "$extra" ] || fail "unexpected files installed: $extra"

if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
else
  echo "desktop-file-validate is not installed (desktop-file-utils): not checked"
fi
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
  appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli validate-tree"
else
  echo "appstreamcli is not installed (appstream): not checked"
fi

# The man page documents every option of --help, and no other.
options() { grep -o -e '--[a-z][a-z-]*' | sort -u; }
help_options=$("$prefix/bin/scopa" --help | options)
man_options=$(sed 's/\\-/-/g' "$prefix/share/man/man6/scopa.6" | options)
[ "$help_options" = "$man_options" ] ||
  fail "the man page and --help differ: $(diff <(echo "$help_options") <(echo "$man_options") | grep '^[<>]' | tr '\n' ' ')"

# The installed game, run as a player's desktop would start it: no SCOPA_RESOURCES, any folder.
play() {
  (cd / && env -u SCOPA_RESOURCES SDL_AUDIODRIVER=dummy "$1/bin/scopa" --headless --seconds 3 \
    --data-dir "$work/data" --dump "$work/dump.json" 2> "$work/stderr")
}
for where in "$prefix" "$work/moved"; do
  [ "$where" = "$prefix" ] || mv "$prefix" "$where"
  play "$where" || fail "the game installed in $where exited with $?: $(cat "$work/stderr")"
  ! grep -E '^(WARN|ERROR)' "$work/stderr" || fail "the game installed in $where warned"
  grep -q '"scene": *"Main"' "$work/dump.json" || fail "the game installed in $where did not reach the table"
done
# Drawn, too: the pictures, fonts and window icon come from the installed folder.
(cd / && env -u SCOPA_RESOURCES SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$work/moved/bin/scopa" --seconds 2 \
  --data-dir "$work/data" --screenshot "$work/shot.png" 2> "$work/stderr") ||
  fail "the installed game in a window exited with $?: $(cat "$work/stderr")"
! grep -E '^(WARN|ERROR)' "$work/stderr" || fail "the installed game in a window warned"
[ -s "$work/shot.png" ] || fail "the installed game drew no frame"

rm "$work/moved/share/scopa/UI/app_icon.png"
status=0
play "$work/moved" || status=$?
[ "$status" = 1 ] || fail "with a resource missing the game exited with $status"
grep -q "the resources folder $work/moved/share/scopa is incomplete" "$work/stderr" ||
  fail "with a resource missing: $(cat "$work/stderr")"
[ "$(wc -l < "$work/stderr")" = 1 ] || fail "with a resource missing it said more than one line"
echo "installed tree and installed game: ok"
