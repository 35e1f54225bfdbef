#!/usr/bin/env bash
# Cross-builds the core (common, seal, store) and its tests for 64-bit Windows with MinGW-w64 and
# runs the tests under Wine four times: with the Chinese ANSI code page (936) and the Western one
# (1252), each as root and as an unprivileged user (uid and gid 65534). Installs what is missing
# first (scripts/windows/deps.sh). Prints one line per run and the time of each phase, and fails
# if any run fails.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"

build=build/windows
locales="$root/build/windows-locales"
wine_homes=build/windows-wine
wine_run="$root/scripts/windows/wine-run.sh"
jobs=$(nproc)
unprivileged_uid=65534
unprivileged_gid=65534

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

# --- Dependencies --------------------------------------------------------------------------------
begin "dependencies"
prefix=$("$root/scripts/windows/deps.sh" | tail -n 1)
if [ ! -d "$prefix" ]; then
  echo "test.sh: deps.sh gave no prefix folder" >&2
  exit 1
fi
finish

# --- Configure -----------------------------------------------------------------------------------
begin "configure"
# A build folder made against another dependency folder keeps the old one's paths in its cache.
if [ -f "$build/CMakeCache.txt" ] && ! grep -qxF "VARNELLE_DEPS_PREFIX:PATH=$prefix" "$build/CMakeCache.txt"; then
  rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
# pkg-config finds only the Windows nettle, never the build machine's.
PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" PKG_CONFIG_PATH="" \
  cmake -S . -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVARNELLE_CORE_ONLY=ON \
  -DVARNELLE_DEPS_PREFIX:PATH="$prefix" \
  -DCMAKE_PREFIX_PATH="$prefix"
finish

# --- Build ---------------------------------------------------------------------------------------
begin "build"
nice cmake --build "$build" -j "$jobs"
finish

# --- Locales and users ---------------------------------------------------------------------------
begin "locales and Wine prefixes"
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
chmod -R a+rX "$locales"

# A tiny program that prints the ANSI code page Wine gives, to check each run's setting.
code_page_check="$build/code-page-check.exe"
if [ ! -f "$code_page_check" ]; then
  printf '%s\n' '#include <windows.h>' '#include <stdio.h>' \
    'int main(void) { printf("%u\n", GetACP()); return 0; }' >"$build/code-page-check.c"
  x86_64-w64-mingw32-gcc-posix -O2 -static -o "$code_page_check" "$build/code-page-check.c"
fi

# The unprivileged user has a Wine prefix of its own and writes ctest's logs (Testing/); the rest
# of the build folder it only reads.
unprivileged_user=$(getent passwd "$unprivileged_uid" | cut -d: -f1)
unprivileged_user=${unprivileged_user:-$unprivileged_uid}
mkdir -p "$wine_homes/$unprivileged_user" "$build/Testing"
chown "$unprivileged_uid:$unprivileged_gid" "$wine_homes/$unprivileged_user"
as_unprivileged() { setpriv --reuid="$unprivileged_uid" --regid="$unprivileged_gid" --clear-groups "$@"; }
if ! as_unprivileged test -r "$build/CTestTestfile.cmake" -a -x "$build/tests"; then
  chmod a+rx build "$build"
  chmod -R a+rX "$build"
fi
for path in "$wine_run" "$build/CTestTestfile.cmake"; do
  if ! as_unprivileged test -r "$path"; then
    echo "test.sh: uid $unprivileged_uid cannot read $path (a folder above it is closed)" >&2
    exit 1
  fi
done
# Each user's Wine prefix is made here, on its first use, rather than inside a timed test run.
"$wine_run" "$root/$code_page_check" >/dev/null
as_unprivileged "$wine_run" "$root/$code_page_check" >/dev/null
finish

# --- Runs ----------------------------------------------------------------------------------------
summaries=()
failed=0
# run LOCALE CODE_PAGE USER: runs every test under Wine with that locale, as root or unprivileged.
run() {
  local locale=$1 code_page=$2 who=$3
  local label="code page $code_page ($locale) as $who"
  local log="$build/ctest-$code_page-$who.log"
  local prefix_cmd=()
  if [ "$who" != root ]; then
    # ctest rewrites its logs in Testing/ on each run, including those root's runs left.
    chown -R "$unprivileged_uid:$unprivileged_gid" "$build/Testing"
    prefix_cmd=(setpriv --reuid="$unprivileged_uid" --regid="$unprivileged_gid" --clear-groups)
  fi
  local environment=(env -u LANG -u LANGUAGE -u LC_CTYPE -u LC_MESSAGES LOCPATH="$locales" LC_ALL="$locale")

  rm -f "$log"
  begin "tests, $label"
  local got
  got=$("${prefix_cmd[@]}" "${environment[@]}" "$wine_run" "$root/$code_page_check" | tr -d '\r') || got="?"
  local status=0
  if [ "$got" != "$code_page" ]; then
    echo "Wine gave code page '$got', not $code_page"
    status=1
  else
    set +e
    "${prefix_cmd[@]}" "${environment[@]}" \
      ctest --test-dir "$build" --output-on-failure --timeout 300 -j "$jobs" 2>&1 | tee "$log"
    status=${PIPESTATUS[0]}
    set -e
  fi
  finish

  local result
  result=$(grep -E 'tests passed|No tests were found' "$log" 2>/dev/null | tail -n 1 || true)
  [ -n "$result" ] || result="no result"
  if [ "$status" -eq 0 ]; then
    summaries+=("PASS  $label: $result (${phase_times[-1]} s)")
  else
    summaries+=("FAIL  $label: $result, exit status $status (${phase_times[-1]} s)")
    failed=1
  fi
  echo "${summaries[-1]}"
}

run zh_CN.UTF-8 936 root
run zh_CN.UTF-8 936 "$unprivileged_user"
run en_US.UTF-8 1252 root
run en_US.UTF-8 1252 "$unprivileged_user"

# --- Summary -------------------------------------------------------------------------------------
echo
echo "Windows tests under Wine:"
printf '  %s\n' "${summaries[@]}"
echo "Wall time:"
for i in "${!phase_names[@]}"; do
  printf '  %-45s %8s s\n' "${phase_names[$i]}" "${phase_times[$i]}"
done
printf '  %-45s %8s s\n' "total" "$(awk -v a="$total_start" -v b="$(now)" 'BEGIN { printf "%.1f", b - a }')"
exit "$failed"
