#!/usr/bin/env bash
# Cross-builds the two Windows programs, varnelle.exe (the window) and varnelle-cli.exe (the
# command-line companion), with the windows-cross preset: nettle from scripts/windows/deps.sh and
# a static Qt from scripts/windows/qt.sh, each built once and then found in its cache. The
# programs need no DLL beside them.
#
# Installs the two programs into build/windows-programs and prints that folder on the last line of
# standard output.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"

build=build/windows-cross
triple=x86_64-w64-mingw32

log() { echo "build: $*" >&2; }

deps_prefix=$("$root/scripts/windows/deps.sh" | tail -n 1)
qt_prefix=$("$root/scripts/windows/qt.sh" | tail -n 1)
for prefix in "$deps_prefix" "$qt_prefix"; do
  if [ ! -d "$prefix" ]; then
    log "no prefix folder '$prefix'"
    exit 1
  fi
done

# A build folder made against other dependency folders keeps their paths in its cache.
if [ -f "$build/CMakeCache.txt" ] &&
  ! { grep -qxF "VARNELLE_DEPS_PREFIX:PATH=$deps_prefix" "$build/CMakeCache.txt" &&
    grep -qxF "VARNELLE_QT_PREFIX:PATH=$qt_prefix" "$build/CMakeCache.txt"; }; then
  rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi

# pkg-config finds only the Windows nettle, never the build machine's.
PKG_CONFIG_LIBDIR="$deps_prefix/lib/pkgconfig" PKG_CONFIG_PATH="" \
  cmake --preset windows-cross \
  -DVARNELLE_DEPS_PREFIX:PATH="$deps_prefix" \
  -DVARNELLE_QT_PREFIX:PATH="$qt_prefix" \
  -DCMAKE_PREFIX_PATH="$deps_prefix;$qt_prefix" >&2
nice cmake --build --preset windows-cross >&2
programs="$root/build/windows-programs"
rm -rf "$programs"
cmake --install "$build" --prefix "$programs" >&2

# Subsystem 2 is a window program, 3 a console one.
check_subsystem() {
  local exe=$1 want=$2 got
  if [ ! -f "$exe" ]; then
    log "$exe was not built"
    exit 1
  fi
  got=$("$triple-objdump" -p "$exe" | awk '$1 == "Subsystem" { print $2 + 0 }')
  if [ "$got" != "$want" ]; then
    log "$exe has subsystem '$got', not $want"
    exit 1
  fi
}
check_subsystem "$programs/varnelle.exe" 2
check_subsystem "$programs/varnelle-cli.exe" 3

echo "$programs"
