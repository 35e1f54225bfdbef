#!/usr/bin/env bash
# Installs what the Windows cross build and its runs under Wine need, but only the Debian packages
# missing, so a machine that already has them is not touched and needs no network. Then builds,
# once, nettle and GoogleTest as static Windows libraries into a cache folder named after their
# versions and the compiler's: build/windows-deps/<key>/prefix. A finished cache has a stamp file,
# and a later run finds it and stops there.
#
# Prints nothing on standard output but the cache's prefix folder, on the last line, for
# scripts/windows/test.sh; everything else goes to standard error.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=scripts/windows/apt.sh
source "$root/scripts/windows/apt.sh"
triple=x86_64-w64-mingw32
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
jobs=$(nproc)

log() { echo "deps: $*" >&2; }

packages=(
  g++-mingw-w64-x86-64-posix
  wine64 wine
  cmake ninja-build pkg-config make m4
  dpkg-dev
  googletest
  locales
)

install_missing "${packages[@]}"

# Upstream part of a Debian version: no epoch, no Debian revision.
upstream() { sed -e 's/^[0-9]*://' -e 's/-[^-]*$//' <<<"$1"; }

# nettle is built from the source of the version this machine runs; libnettle8 is always there
# (apt needs it through GnuTLS).
nettle_source_version=$(dpkg-query -W -f='${source:Version}' libnettle8 2>/dev/null || true)
if [ -z "$nettle_source_version" ]; then
  nettle_source_version=$(apt-cache policy nettle-dev | awk '/Candidate:/ { print $2 }')
fi
nettle_version=$(upstream "$nettle_source_version")
googletest_version=$(upstream "$(dpkg-query -W -f='${Version}' googletest)")
gcc_version=$("$triple-gcc-posix" -dumpversion | sed 's/[^0-9.].*//; s/\..*//')

key="nettle-$nettle_version-googletest-$googletest_version-gcc-$gcc_version"
cache="$root/build/windows-deps/$key"
prefix="$cache/prefix"
stamp="$cache/complete"

if [ -f "$stamp" ]; then
  log "cached: $cache"
  echo "$prefix"
  exit 0
fi

log "building into $cache"
work="$cache/work"
rm -rf "$prefix" "$work"
mkdir -p "$prefix" "$work"

# --- nettle, from Debian's source package --------------------------------------------------------
# apt-get source needs deb-src entries: a private apt configuration gives them
# (scripts/windows/apt.sh).
private_source_apt "$work/apt"

log "fetching the nettle $nettle_source_version source"
apt-get "${apt_options[@]}" -q update >&2
mkdir -p "$work/source"
(
  cd "$work/source"
  apt-get "${apt_options[@]}" -q source "nettle=$nettle_source_version" >&2 ||
    apt-get "${apt_options[@]}" -q source nettle >&2
)
nettle_source=$(find "$work/source" -mindepth 1 -maxdepth 1 -type d -name 'nettle-*' | head -n 1)
if [ "$(basename "$nettle_source")" != "nettle-$nettle_version" ]; then
  log "expected the nettle $nettle_version source, got '$nettle_source'"
  exit 1
fi

log "building nettle $nettle_version"
# Debian's patch touches aclocal.m4 and configure together; left newer than config.h.in, they would
# have make run autoheader. All the generated files get the same time as their inputs.
now="@$(date +%s)"
(cd "$nettle_source" && touch -d "$now" configure.ac aclocal.m4 configure config.h.in stamp-h.in)
(
  mkdir -p "$work/nettle"
  cd "$work/nettle"
  # Only the symmetric ciphers and hashes are used: no GMP for Windows is needed, so hogweed
  # (public-key) is left out by configure when it finds none.
  CC="$triple-gcc-posix" AR="$triple-ar" RANLIB="$triple-ranlib" \
    "$nettle_source/configure" --host="$triple" --prefix="$prefix" --libdir="$prefix/lib" \
    --disable-assembler --disable-documentation --disable-shared --enable-static \
    --disable-openssl >&2
  nice make -j"$jobs" >&2
  make install >&2
)
if [ ! -f "$prefix/lib/pkgconfig/nettle.pc" ] || [ ! -f "$prefix/lib/libnettle.a" ]; then
  log "nettle did not install libnettle.a and nettle.pc into $prefix/lib"
  exit 1
fi

# --- GoogleTest, from the sources Debian's googletest package installs ---------------------------
log "building GoogleTest $googletest_version"
cmake -S /usr/src/googletest -B "$work/googletest" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_STANDARD=20 -DCMAKE_CXX_STANDARD_REQUIRED=ON -DCMAKE_CXX_EXTENSIONS=OFF \
  -DBUILD_SHARED_LIBS=OFF \
  -DCMAKE_INSTALL_PREFIX="$prefix" >&2
nice cmake --build "$work/googletest" -j "$jobs" >&2
cmake --install "$work/googletest" >&2
if [ ! -f "$prefix/lib/cmake/GTest/GTestConfig.cmake" ]; then
  log "GoogleTest did not install GTestConfig.cmake into $prefix/lib/cmake/GTest"
  exit 1
fi

rm -rf "$work"
date -u +%Y-%m-%dT%H:%M:%SZ >"$stamp"
log "done: $cache"
echo "$prefix"
