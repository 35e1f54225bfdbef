#!/usr/bin/env bash
# Starts the cross-built Windows programs under Wine, each in a fresh folder (so no book exists
# yet), with the Chinese ANSI code page (936): varnelle-cli.exe --help and --version, and
# varnelle.exe on a private Xvfb display, whose screen it saves as build/windows-smoke/shot.png.
# Fails if the companion fails or prints nothing, or if the window program ends before the
# screenshot.
#
# Usage: smoke.sh [FOLDER WITH THE TWO .exe FILES]   (default: build/windows-programs)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
programs=${1:-build/windows-programs}
smoke="$root/build/windows-smoke"
locales="$root/build/windows-locales"
display=:57

log() { echo "smoke: $*" >&2; }

# Wine takes the ANSI code page from the locale: zh_CN.UTF-8 gives 936.
mkdir -p "$locales"
if [ ! -f "$locales/zh_CN.UTF-8/LC_CTYPE" ]; then
  localedef -i zh_CN -f UTF-8 "$locales/zh_CN.UTF-8" || true
fi

rm -rf "$smoke/app"
mkdir -p "$smoke/app" "$smoke/home"
cp "$programs/varnelle.exe" "$programs/varnelle-cli.exe" "$smoke/app/"

export WINEPREFIX="$smoke/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
export HOME="$smoke/home"
unset LANG LANGUAGE LC_CTYPE LC_MESSAGES DISPLAY WAYLAND_DISPLAY
# Only Wine gets the locale: this shell does not know the folder it lives in.
wine() { LOCPATH="$locales" LC_ALL=zh_CN.UTF-8 command wine "$@"; }
wine_log="$smoke/wine.log"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wine wineboot -i </dev/null >>"$wine_log" 2>&1
  wineserver -w
fi

failed=0
for argument in --help --version; do
  if output=$(wine "$smoke/app/varnelle-cli.exe" "$argument" 2>>"$wine_log") && [ -n "$output" ]; then
    printf '%s\n' "--- varnelle-cli.exe $argument" "$output"
  else
    log "varnelle-cli.exe $argument failed or printed nothing; Wine's messages: $wine_log"
    failed=1
  fi
done

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$smoke/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
sleep 2
DISPLAY=$display wine "$smoke/app/varnelle.exe" >>"$wine_log" 2>&1 &
window=$!
sleep 20
if kill -0 "$window" 2>/dev/null; then
  DISPLAY=$display import -window root "$smoke/shot.png"
  log "screenshot: $smoke/shot.png"
else
  wait "$window" && status=0 || status=$?
  log "varnelle.exe ended with status $status before the screenshot; Wine's messages: $wine_log"
  failed=1
fi
wineserver -k || true
exit "$failed"
