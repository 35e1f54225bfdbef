#!/usr/bin/env bash
# The Windows tests under Wine, with the Chinese ANSI code page (936) and, for the core, the
# Western one (1252), each as root and as an unprivileged user (uid and gid 65534):
#  - the core (common, seal, store) and its tests, cross-built for 64-bit Windows with MinGW-w64;
#  - the two programs from the download (make package-windows), unzipped and started from a
#    folder whose path holds Chinese and a space: the window on a private Xvfb display under a
#    window manager, driven with xdotool, and varnelle-cli.exe (tests/wine, a Linux program).
# Everything the runs use is copied into a folder of its own under /tmp that the unprivileged
# user can reach, wherever the clone is. Installs what is missing first. Prints one line per run
# and the time of each phase, and fails if any run fails.
#
# Usage: test.sh                      every run
#        test.sh --screenshots DIR    only the window's run as root, saving its screenshots in DIR
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"

screenshots=""
if [ "${1:-}" = --screenshots ]; then
  screenshots=$(mkdir -p "${2:?a folder for the screenshots}" && cd "$2" && pwd)
fi

build=build/windows
jobs=$(nproc)
unprivileged_uid=65534
unprivileged_gid=65534
# What the runs use, where the unprivileged user can read it: one folder per clone, kept between
# runs for the Wine prefixes in it.
stage=/tmp/varnelle-windows-tests-$(printf '%s' "$root" | sha1sum | cut -c1-10)
locales="$stage/locales"
wine_run="$stage/scripts/windows/wine-run.sh"

# --- Phase timing --------------------------------------------------------------------------------
now() { date +%s.%N; }
phase_names=()
phase_times=()
phase_name=""
phase_start=""
begin() {
  phase_name=$1
  phase_start=$(now)
  echo "=== $phase_name"
}
finish() {
  local seconds
  seconds=$(awk -v a="$phase_start" -v b="$(now)" 'BEGIN { printf "%.1f", b - a }')
  phase_names+=("$phase_name")
  phase_times+=("$seconds")
  echo "=== $phase_name: ${seconds} s"
}
total_start=$(now)

if [ "$(id -u)" -ne 0 ]; then
  echo "test.sh: run as root: half of the runs switch to uid $unprivileged_uid" >&2
  exit 1
fi

# --- The core's tests for Windows ----------------------------------------------------------------
begin "core tests: dependencies, configure, build"
prefix=$("$root/scripts/windows/deps.sh" | tail -n 1)
if [ ! -d "$prefix" ]; then
  echo "test.sh: deps.sh gave no prefix folder" >&2
  exit 1
fi
# A build folder made against another dependency folder keeps the old one's paths in its cache.
if [ -f "$build/CMakeCache.txt" ] && ! grep -qxF "VARNELLE_DEPS_PREFIX:PATH=$prefix" "$build/CMakeCache.txt"; then
  rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
# pkg-config finds only the Windows nettle, never the build machine's.
PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" PKG_CONFIG_PATH="" \
  cmake --preset windows-core-tests \
  -DVARNELLE_DEPS_PREFIX:PATH="$prefix" \
  -DCMAKE_PREFIX_PATH="$prefix"
nice cmake --build --preset windows-core-tests -j "$jobs"
finish

# --- The download and the program that drives it ------------------------------------------------
begin "Windows programs and their zip (the first run builds Qt for Windows)"
zip_file=$("$root/scripts/windows/package.sh" | tail -n 1)
finish

begin "Linux driver of the Windows programs (tests/wine)"
"$root/scripts/install-deps.sh"
cmake --preset default >/dev/null
nice cmake --build --preset default --target wine_tests -j "$jobs"
finish

# --- Stage ---------------------------------------------------------------------------------------
begin "stage, locales and Wine prefixes"
mkdir -p "$stage"
chmod 755 "$stage"
rm -rf "$stage/scripts" "$stage/build/windows" "$stage/programs" "$stage/wine_tests"
install -D -m 755 scripts/windows/wine-run.sh "$wine_run"
# The core's ctest files, pointed at the stage, and the test programs they name.
(cd "$build" && find . -name CTestTestfile.cmake -o -name '*.exe' -path './tests/*') |
  while read -r file; do
    mkdir -p "$(dirname "$stage/$build/$file")"
    case "$file" in
      *.cmake) sed "s|$root/|$stage/|g" "$build/$file" >"$stage/$build/$file" ;;
      *) cp "$build/$file" "$stage/$build/$file" ;;
    esac
  done
mkdir -p "$stage/programs"
unzip -q -j "$zip_file" -d "$stage/programs"
cp build/default/tests/wine/wine_tests "$stage/wine_tests"

# Wine takes the ANSI code page from the Unix locale: zh_CN.UTF-8 gives 936, en_US.UTF-8 1252.
# Both are made as real locales in a folder of their own (LOCPATH), leaving the system's as they
# are.
mkdir -p "$locales"
for name in zh_CN en_US; do
  if [ ! -f "$locales/$name.UTF-8/LC_CTYPE" ]; then
    # localedef exits 1 on mere warnings; the check below is what counts.
    localedef -i "$name" -f UTF-8 "$locales/$name.UTF-8" || true
  fi
  if [ "$(LOCPATH="$locales" LC_ALL="$name.UTF-8" locale charmap 2>&1)" != "UTF-8" ]; then
    echo "test.sh: could not make the locale $name.UTF-8 in $locales" >&2
    exit 1
  fi
done

# A tiny program that prints the ANSI code page Wine gives, to check each run's setting.
code_page_check="$stage/code-page-check.exe"
if [ ! -f "$code_page_check" ]; then
  printf '%s\n' '#include <windows.h>' '#include <stdio.h>' \
    'int main(void) { printf("%u\n", GetACP()); return 0; }' >"$stage/code-page-check.c"
  x86_64-w64-mingw32-gcc-posix -O2 -static -o "$code_page_check" "$stage/code-page-check.c"
fi
chmod -R a+rX "$stage"

# The unprivileged user has a Wine prefix of its own and writes ctest's logs (Testing/).
unprivileged_user=$(getent passwd "$unprivileged_uid" | cut -d: -f1)
unprivileged_user=${unprivileged_user:-$unprivileged_uid}
mkdir -p "$stage/build/windows-wine/$unprivileged_user" "$stage/$build/Testing"
chown "$unprivileged_uid:$unprivileged_gid" "$stage/build/windows-wine/$unprivileged_user"
as_unprivileged() { setpriv --reuid="$unprivileged_uid" --regid="$unprivileged_gid" --clear-groups "$@"; }
for path in "$wine_run" "$stage/$build/CTestTestfile.cmake" "$stage/wine_tests"; do
  if ! as_unprivileged test -r "$path"; then
    echo "test.sh: uid $unprivileged_uid cannot read $path" >&2
    exit 1
  fi
done
# Each user's Wine prefix is made here, on its first use, rather than inside a timed test run.
"$wine_run" "$code_page_check" >/dev/null
as_unprivileged "$wine_run" "$code_page_check" >/dev/null
finish

# --- Runs ----------------------------------------------------------------------------------------
summaries=()
failed=0
# run WHAT LOCALE CODE_PAGE USER: runs the core's tests (WHAT=core) or the programs' (programs)
# under Wine with that locale, as root or unprivileged.
run() {
  local what=$1 locale=$2 code_page=$3 who=$4
  local label="$what, code page $code_page ($locale) as $who"
  local log="$stage/$what-$code_page-$who.log"
  local prefix_cmd=()
  if [ "$who" != root ]; then
    # ctest rewrites its logs in Testing/ on each run, including those root's runs left.
    chown -R "$unprivileged_uid:$unprivileged_gid" "$stage/$build/Testing"
    prefix_cmd=(setpriv --reuid="$unprivileged_uid" --regid="$unprivileged_gid" --clear-groups)
  fi
  # The user's own folder beside its Wine prefix is its home (openbox looks there).
  local environment=(env -u LANG -u LANGUAGE -u LC_CTYPE -u LC_MESSAGES -u DISPLAY
    HOME="$stage/build/windows-wine/$who" LOCPATH="$locales" LC_ALL="$locale")

  rm -f "$log"
  begin "$label"
  local got
  got=$("${prefix_cmd[@]}" "${environment[@]}" "$wine_run" "$code_page_check" | tr -d '\r') || got="?"
  local status=0
  if [ "$got" != "$code_page" ]; then
    echo "Wine gave code page '$got', not $code_page"
    status=1
  else
    set +e
    if [ "$what" = core ]; then
      "${prefix_cmd[@]}" "${environment[@]}" \
        ctest --test-dir "$stage/$build" --output-on-failure --timeout 300 -j "$jobs" 2>&1 | tee "$log"
    else
      "${prefix_cmd[@]}" "${environment[@]}" VARNELLE_WINDOWS_PROGRAMS="$stage/programs" \
        VARNELLE_WINE_RUN="$wine_run" VARNELLE_SCREENSHOT_DIR="$screenshots" \
        "$stage/wine_tests" ${screenshots:+--gtest_filter='WindowUnderWineTest.*'} 2>&1 | tee "$log"
    fi
    status=${PIPESTATUS[0]}
    set -e
  fi
  finish

  local result
  result=$(grep -E 'tests passed|No tests were found|PASSED|FAILED TEST' "$log" 2>/dev/null | tail -n 1 || true)
  [ -n "$result" ] || result="no result"
  if [ "$status" -eq 0 ]; then
    summaries+=("PASS  $label: $result (${phase_times[-1]} s)")
  else
    summaries+=("FAIL  $label: $result, exit status $status (${phase_times[-1]} s)")
    failed=1
  fi
  echo "${summaries[-1]}"
}

if [ -n "$screenshots" ]; then
  run programs zh_CN.UTF-8 936 root
else
  run core zh_CN.UTF-8 936 root
  run core zh_CN.UTF-8 936 "$unprivileged_user"
  run core en_US.UTF-8 1252 root
  run core en_US.UTF-8 1252 "$unprivileged_user"
  run programs zh_CN.UTF-8 936 root
  run programs zh_CN.UTF-8 936 "$unprivileged_user"
fi

# --- Summary -------------------------------------------------------------------------------------
echo
echo "Windows tests under Wine:"
printf '  %s\n' "${summaries[@]}"
echo "Wall time:"
for i in "${!phase_names[@]}"; do
  printf '  %-70s %8s s\n' "${phase_names[$i]}" "${phase_times[$i]}"
done
printf '  %-70s %8s s\n' "total" "$(awk -v a="$total_start" -v b="$(now)" 'BEGIN { printf "%.1f", b - a }')"
exit "$failed"
