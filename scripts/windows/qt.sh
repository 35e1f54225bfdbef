#!/usr/bin/env bash
# Cross-builds, once, the Qt that the Windows programs link: Debian's own qt6-base source, of the
# version the Linux build uses, for x86_64-w64-mingw32 with Debian's MinGW-w64 (posix threads) and
# Debian's host Qt tools (moc, rcc, uic from /usr). Static, Release, bundled third-party libraries
# only, and only what varnelle and varnelle-cli need: Core, Gui, Widgets, the windows platform
# plug-in and the windows vista style.
#
# The result is kept outside the clone, so a fresh clone on the same machine finds it again:
#   ${XDG_CACHE_HOME:-$HOME/.cache}/varnelle/qt-windows/<key>/prefix
# where the key names the Qt version, the compiler's major version and a short hash of the
# configure options (and of the toolchain file written for the build). A stamp file, written last,
# marks a finished cache; a folder without it is built again from the start. Each step writes its
# output to a log in the cache's work folder; a failing step is named together with its log.
#
# Prints nothing on standard output but the prefix, on the last line; the rest goes to standard
# error.
set -euo pipefail

# shellcheck source=scripts/windows/apt.sh
source "$(dirname "${BASH_SOURCE[0]}")/apt.sh"

triple=x86_64-w64-mingw32
jobs=$(nproc)

log() { echo "qt: $*" >&2; }

packages=(
  g++-mingw-w64-x86-64-posix
  qt6-base-dev qt6-base-dev-tools
  cmake ninja-build perl
  dpkg-dev
)

install_missing "${packages[@]}"

# Upstream part of a Debian version: no epoch, no Debian revision, no "+dfsg".
upstream() { sed -e 's/^[0-9]*://' -e 's/-[^-]*$//' -e 's/+.*$//' <<<"$1"; }

# The source of the Qt this machine's host tools come from: the two must be the same version.
qt_source_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
qt_version=$(upstream "$qt_source_version")
gcc_version=$("$triple-gcc-posix" -dumpversion | sed 's/[^0-9.].*//; s/\..*//')

# The toolchain for Qt's own build: the MinGW sysroot for the target, the build machine for
# programs.
toolchain_text="set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $triple-gcc-posix)
set(CMAKE_CXX_COMPILER $triple-g++-posix)
set(CMAKE_RC_COMPILER $triple-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$triple)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
"

configure_options=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=OFF
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  -DQT_BUILD_BENCHMARKS=OFF
  # Modules the programs do not use.
  -DFEATURE_sql=OFF
  -DFEATURE_network=OFF
  -DFEATURE_dbus=OFF
  -DFEATURE_opengl=OFF
  # Switched off on its own, OpenGL leaves the windows plug-in's run-time choice of OpenGL library
  # on, which then fails to compile.
  -DFEATURE_dynamicgl=OFF
  -DFEATURE_printsupport=OFF
  -DFEATURE_testlib=OFF
  -DFEATURE_concurrent=OFF
  -DFEATURE_xml=OFF
  -DFEATURE_vulkan=OFF
  -DFEATURE_icu=OFF
  # Third-party libraries from Qt's own tree only, never a MinGW package of the build machine.
  -DFEATURE_system_zlib=OFF
  -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_freetype=OFF
  -DFEATURE_system_png=OFF
  -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_doubleconversion=OFF
  -DFEATURE_system_textmarkdownreader=OFF
  -DFEATURE_freetype=OFF
  -DFEATURE_fontconfig=OFF
  -DFEATURE_jpeg=OFF
  -DFEATURE_zstd=OFF
  # Debian's source leaves out src/3rdparty/wintab, which tablet events on Windows build on.
  -DFEATURE_tabletevent=OFF
  # Debian's cross-build patch turns androiddeployqt on; it has no use here.
  -DFEATURE_androiddeployqt=OFF
)

hash=$(printf '%s\n' "$toolchain_text" "${configure_options[@]}" | sha256sum | cut -c1-10)
key="qt-$qt_version-gcc-$gcc_version-$hash"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/varnelle/qt-windows/$key"
prefix="$cache/prefix"
stamp="$cache/complete"

if [ -f "$stamp" ]; then
  log "cached: $cache"
  echo "$prefix"
  exit 0
fi

log "building Qt $qt_version into $cache"
work="$cache/work"
logs="$work/logs"
rm -rf "$prefix" "$work"
mkdir -p "$prefix" "$logs"

# step NAME COMMAND...: runs the command with its output in $logs/NAME.log; a failure names the
# step and its log, and stops the script.
step() {
  local name=$1
  shift
  log "$name (log: $logs/$name.log)"
  if ! "$@" >"$logs/$name.log" 2>&1; then
    log "step '$name' failed; its log: $logs/$name.log"
    exit 1
  fi
}

printf '%s' "$toolchain_text" >"$work/toolchain.cmake"

# --- Source, from Debian's package -----------------------------------------------------------------
# apt-get source needs deb-src entries: a private apt configuration gives them
# (scripts/windows/apt.sh).
private_source_apt "$work/apt"

fetch_source() {
  apt-get "${apt_options[@]}" -q update
  mkdir -p "$work/source"
  cd "$work/source"
  apt-get "${apt_options[@]}" -q source "qt6-base=$qt_source_version" ||
    apt-get "${apt_options[@]}" -q source qt6-base
}
step fetch-source fetch_source
qt_source=$(find "$work/source" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
case "$(basename "$qt_source")" in
  "qt6-base-$qt_version" | "qt6-base-$qt_version+"*) ;;
  *)
    log "expected the qt6-base $qt_version source, got '$qt_source'"
    exit 1
    ;;
esac

# --- Configure, build, install ---------------------------------------------------------------------
step configure cmake -S "$qt_source" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  "${configure_options[@]}"
step build nice cmake --build "$work/build" -j "$jobs"
step install cmake --install "$work/build"

for module in Core Gui Widgets; do
  if [ ! -f "$prefix/lib/cmake/Qt6$module/Qt6${module}Config.cmake" ]; then
    log "Qt did not install Qt6$module into $prefix"
    exit 1
  fi
done
if [ -z "$(find "$prefix/plugins/platforms" -name 'libqwindows*.a' 2>/dev/null)" ]; then
  log "Qt did not install the windows platform plug-in into $prefix/plugins/platforms"
  exit 1
fi

# The logs stay; the source and the build folder (a few GB) go.
rm -rf "$work/source" "$work/build" "$work/apt"
date -u +%Y-%m-%dT%H:%M:%SZ >"$stamp"
log "done: $cache"
echo "$prefix"
