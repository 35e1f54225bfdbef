#!/usr/bin/env bash
# Runs a Windows program under Wine: wine-run.sh PROGRAM.exe [ARGUMENTS...]. ctest calls it for
# every test program of the Windows cross build (the toolchain file names it as the emulator).
# `wine-run.sh --stop` ends every program running in the user's prefix.
#
# Each user has a Wine prefix of their own, build/windows-wine/<user>/prefix, made on first use.
# Wine's own messages go to build/windows-wine/<user>/wine.log; the program's standard output
# stays where it was, and the program runs in this script's process, so its exit status is the
# script's and a signal sent to the script reaches it.
#
# Programs get no X display unless VARNELLE_WINE_DISPLAY names one (the window's tests).
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
user=$(id -un 2>/dev/null || id -u)
home="$root/build/windows-wine/$user"

mkdir -p "$home" || exit 125
export WINEPREFIX="$home/prefix"
export WINEDEBUG=-all
# No Mono or Gecko: nothing here needs .NET or a web view, and Wine would ask to install them.
export WINEDLLOVERRIDES="mscoree=;mshtml="
# Without a display Wine must not try to open a window or reach an X server.
unset DISPLAY WAYLAND_DISPLAY
if [ -n "${VARNELLE_WINE_DISPLAY:-}" ]; then
  export DISPLAY=$VARNELLE_WINE_DISPLAY
fi
# Wine links the prefix's user folders to the home folder's; keep them inside the user's folder.
export HOME="$home"
export USER="$user" LOGNAME="$user"
log="$home/wine.log"

# Debian's wine picks the 64-bit loader, wine64, when there is no 32-bit one.
wine_cmd=wine

# The first run makes the prefix; runs that start at the same time wait for it. Standard output
# and error are files, not ctest's pipes, for Wine's server that lives on after the program.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  (
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      "$wine_cmd" wineboot -i </dev/null >>"$log" 2>&1
      wineserver -w </dev/null >>"$log" 2>&1
    fi
  ) 9>"$home/.prefix.lock"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "wine-run.sh: could not make the Wine prefix $WINEPREFIX; see $log" >&2
    exit 125
  fi
fi

if [ "${1:-}" = --stop ]; then
  exec wineserver -k 2>>"$log"
fi
echo "--- $(date -u +%H:%M:%S) $*" >>"$log"
exec "$wine_cmd" "$@"
