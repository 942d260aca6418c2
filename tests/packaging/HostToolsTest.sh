#!/usr/bin/env bash
# A cross build (Android) cannot run the generators it compiles: it runs those of a native
# build, named by SCOPA_HOST_TOOLS. This configures such a build against BUILD_DIR, makes only
# its resources and icons (so nothing is compiled), and checks they equal the native ones.
#   HostToolsTest.sh SOURCE_DIR BUILD_DIR GENERATOR CXX
set -euo pipefail
source=$1 build=$2 generator=$3 cxx=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake -S "$source" -B "$work" -G "$generator" -DCMAKE_CXX_COMPILER="$cxx" -DSCOPA_HOST_TOOLS="$build" \
  -DSCOPA_BUILD_TESTS=OFF -DSCOPA_BUILD_BENCH=OFF > "$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; exit 1; }
cmake --build "$work" --target scopa_resources scopa_icons > "$work/build.log" 2>&1 || { cat "$work/build.log"; exit 1; }
if grep -q -e 'Linking' -e 'Building CXX' "$work/build.log"; then
  echo "FAIL: the build with host tools compiled something"
  exit 1
fi
diff -r "$build/resources" "$work/resources"
diff -r "$build/icons" "$work/icons"
echo "resources drawn by the host tools: the same"
