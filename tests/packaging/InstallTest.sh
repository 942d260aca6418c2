#!/usr/bin/env bash
# Installs the build into an empty prefix, as a packager would, and checks the tree: each file
# where a desktop looks for it, the desktop entry and the metainfo valid (when their validators
# are installed; CI installs them) and complete for a software centre, the man page in step
# with --help. Then starts the installed game headless with no SCOPA_RESOURCES, where it was
# installed and moved elsewhere, with its fonts replaced by the system's as a distribution
# replaces them, and with a font or a file of its resources broken. Last, a packager's own
# folders given relative on the command line (share/games/scopa) install under the prefix, and
# the game installed there finds its resources.
#   InstallTest.sh BUILD_DIR APP_ID "ICON SIZES"
set -euo pipefail
build=$1 id=$2 sizes=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
source=$(cache CMAKE_HOME_DIRECTORY)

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

# What a software centre shows: a summary that fits its line, four or more screenshots (of
# docs/, at their real sizes), where to report a fault and find help, and notes for each release.
meta=$prefix/share/metainfo/$id.metainfo.xml
while IFS= read -r summary; do
  [ "${#summary}" -lt 35 ] || fail "the summary \"$summary\" is ${#summary} characters long"
done < <(sed -n 's:.*<summary[^>]*>\(.*\)</summary>.*:\1:p' "$meta")
shots=0
while read -r width height url; do
  shot=$source/docs/${url##*/}
  [ -f "$shot" ] || fail "the screenshot $url is not in docs/"
  [ "$(be32 "$shot" 16) $(be32 "$shot" 20)" = "$width $height" ] || fail "${url##*/} is not $width x $height"
  shots=$((shots + 1))
done < <(sed -n 's:.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">\(.*\)</image>.*:\1 \2 \3:p' "$meta")
[ "$shots" -ge 4 ] || fail "the metainfo shows $shots screenshots"
for type in homepage bugtracker help; do
  grep -q "<url type=\"$type\">https://" "$meta" || fail "the metainfo has no $type address"
done
grep -q '<release ' "$meta" || fail "the metainfo names no release"
! grep -q '<release [^>]*/>' "$meta" || fail "a release has no notes"

# The man page documents every option of --help, and no other.
options() { grep -o -e '--[a-z][a-z-]*' | sort -u; }
help_options=$("$prefix/bin/scopa" --help | options)
man_options=$(sed 's/\\-/-/g' "$prefix/share/man/man6/scopa.6" | options)
[ "$help_options" = "$man_options" ] ||
  fail "the man page and --help differ: $(diff <(echo "$help_options") <(echo "$man_options") | grep '^[<>]' | tr '\n' ' ')"

# The installed game, run as a player's desktop would start it: no SCOPA_RESOURCES, any folder.
play() {  # PREFIX [BINDIR]
  rm -f "$work/dump.json"
  (cd / && env -u SCOPA_RESOURCES SDL_AUDIODRIVER=dummy "$1/${2:-bin}/scopa" --headless --seconds 3 \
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

# A distribution's package puts links to its own font package in place of the bundled fonts,
# or fuller files of them: the game starts and draws its texts with them.
fonts=$work/moved/share/scopa/fonts
system_fonts=$(cache SCOPA_FONT_DIR)
ln -sf "$system_fonts/Lato-Regular.ttf" "$fonts/Lato-Regular.ttf"
ln -sf "$system_fonts/Lato-Black.ttf" "$fonts/Lato-Black.ttf"
cp "$system_fonts/Lato-Bold.ttf" "$fonts/Lato-Bold.ttf"
play "$work/moved" || fail "with the system's fonts the game exited with $?: $(cat "$work/stderr")"
grep -q '"scene": *"Main"' "$work/dump.json" || fail "with the system's fonts the game did not reach the table"
(cd / && env -u SCOPA_RESOURCES SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$work/moved/bin/scopa" --seconds 2 \
  --data-dir "$work/data" --screenshot "$work/shot.png" 2> "$work/stderr") ||
  fail "with the system's fonts the game in a window exited with $?: $(cat "$work/stderr")"
! grep -E '^(WARN|ERROR)' "$work/stderr" || fail "with the system's fonts the game warned"

# A font that does not open, and a file gone, are refused in one line naming the folder.
refused() {  # WHAT FILE
  local status=0
  play "$work/moved" || status=$?
  [ "$status" = 1 ] || fail "with $1 the game exited with $status"
  grep -q "the resources folder $work/moved/share/scopa is incomplete: 1 of [0-9]* files are missing or damaged, $2 among them" \
    "$work/stderr" || fail "with $1: $(cat "$work/stderr")"
  [ "$(wc -l < "$work/stderr")" = 1 ] || fail "with $1 it said more than one line"
}
ln -sf "$work/moved/share/doc/scopa/LICENSE" "$fonts/Lato-Black.ttf"
refused "a font linked to a text" fonts/Lato-Black.ttf
ln -sf "$system_fonts/Lato-Black.ttf" "$fonts/Lato-Black.ttf"
rm "$work/moved/share/scopa/UI/app_icon.png"
refused "a resource missing" UI/app_icon.png

# A packager's configure, run in the source tree as a packaging helper runs it, with folders
# given relative and without a type: they stay relative to the prefix. Only the program is
# compiled; the generators are the first build's.
pkg=$work/pkg
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
(cd "$source" && cmake -S . -B "$pkg" -G "$(cache CMAKE_GENERATOR)" -DCMAKE_CXX_COMPILER="$(cache CMAKE_CXX_COMPILER)" \
  -DSCOPA_HOST_TOOLS="$build" -DSCOPA_WITH_CURL="$(cache SCOPA_WITH_CURL)" -DSCOPA_BUILD_TESTS=OFF -DSCOPA_BUILD_BENCH=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_INSTALL_BINDIR=games -DSCOPA_INSTALL_RESOURCEDIR=share/games/scopa -DCMAKE_INSTALL_DOCDIR=share/doc/scopa-game \
  > "$work/configure.log" 2>&1) || fail "the packager's configure: $(cat "$work/configure.log")"
for entry in CMAKE_INSTALL_BINDIR=games SCOPA_INSTALL_RESOURCEDIR=share/games/scopa CMAKE_INSTALL_DOCDIR=share/doc/scopa-game; do
  grep -q -x "${entry%%=*}:PATH=${entry#*=}" "$pkg/CMakeCache.txt" ||
    fail "${entry%%=*} became $(grep "^${entry%%=*}:" "$pkg/CMakeCache.txt")"
done
cmake --build "$pkg" --parallel "$jobs" > "$work/build.log" 2>&1 || fail "the packager's build: $(tail -n 30 "$work/build.log")"
stage=$work/stage
DESTDIR=$stage cmake --install "$pkg" > /dev/null
# The manifest names each file as installed, without DESTDIR.
outside=$(grep -v '^/usr/' "$pkg/install_manifest.txt" | head -n 5 || true)
[ -z "$outside" ] || fail "installed outside the prefix: $outside"
for f in games/scopa share/games/scopa/files.txt share/games/scopa/fonts/Lato-Bold.ttf share/doc/scopa-game/LICENSE; do
  [ -f "$stage/usr/$f" ] || fail "the packager's $f was not installed"
done
grep -q 'share/games/scopa' "$stage/usr/share/man/man6/scopa.6" || fail "the man page names another resources folder"
play "$stage/usr" games || fail "the game installed in games/ exited with $?: $(cat "$work/stderr")"
! grep -E '^(WARN|ERROR)' "$work/stderr" || fail "the game installed in games/ warned"
grep -q '"scene": *"Main"' "$work/dump.json" || fail "the game installed in games/ did not reach the table"
echo "installed tree and installed game: ok"
