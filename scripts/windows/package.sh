#!/usr/bin/env bash
# Makes the archive a Windows user unzips: build/windows-package/varnelle-<version>-win64.zip with
# varnelle.exe, varnelle-cli.exe, LICENSE and 使用说明.txt, and never a data file. Checks that
# every DLL the two programs import is one that Windows itself has, since nothing else is put
# beside them.
#
# Prints the archive's path on the last line of standard output.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
triple=x86_64-w64-mingw32

log() { echo "package: $*" >&2; }

programs=$("$root/scripts/windows/build.sh" | tail -n 1)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows-cross/CMakeCache.txt)
if [ -z "$version" ]; then
  log "no project version in build/windows-cross/CMakeCache.txt"
  exit 1
fi

name="varnelle-$version-win64"
out="$root/build/windows-package"
stage="$out/$name"
zip_file="$out/$name.zip"
rm -rf "$stage" "$zip_file"
mkdir -p "$stage"

cp "$programs/varnelle.exe" "$programs/varnelle-cli.exe" "$stage/"
# The symbol tables of the statically linked Qt make up about half of each program.
"$triple-strip" "$stage/varnelle.exe" "$stage/varnelle-cli.exe"
cp LICENSE "$stage/"
# Notepad on every Windows version reads UTF-8 with a byte-order mark; lines end in CR LF.
{
  printf '\xEF\xBB\xBF'
  sed 's/$/\r/' packaging/windows/使用说明.txt
} >"$stage/使用说明.txt"

# DLLs in the system folder of every 64-bit Windows the programs run on (bcrypt.dll: Vista and
# later; shcore.dll: 8.1 and later), and the api-ms-win-* sets Windows resolves itself.
system_dlls=(
  advapi32.dll authz.dll bcrypt.dll comctl32.dll comdlg32.dll d2d1.dll d3d9.dll d3d11.dll
  dwmapi.dll dwrite.dll dxgi.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll netapi32.dll
  ole32.dll oleaut32.dll setupapi.dll shcore.dll shell32.dll shlwapi.dll user32.dll userenv.dll
  uxtheme.dll version.dll winmm.dll ws2_32.dll wtsapi32.dll
)
failed=0
for exe in "$stage"/*.exe; do
  while read -r dll; do
    lower=$(tr '[:upper:]' '[:lower:]' <<<"$dll")
    if [[ " ${system_dlls[*]} " == *" $lower "* ]] || [[ "$lower" == api-ms-win-* ]] ||
      [ -f "$stage/$dll" ]; then
      continue
    fi
    log "$(basename "$exe") imports $dll, which is neither a Windows DLL nor in the archive"
    failed=1
  done < <("$triple-objdump" -p "$exe" | awk '/DLL Name:/ { print $3 }')
done
if [ -n "$(find "$stage" -name '*.ini' -print -quit)" ]; then
  log "a data file found its way into $stage"
  failed=1
fi
[ "$failed" -eq 0 ] || exit 1

# Names inside the archive are UTF-8, marked as such, so 使用说明.txt keeps its name in Explorer.
(cd "$out" && python3 - "$name" "$name.zip" <<'PY'
import os, sys, zipfile
folder, archive = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    for entry in sorted(os.listdir(folder)):
        z.write(os.path.join(folder, entry), f"{folder}/{entry}")
PY
)
log "$(unzip -l "$zip_file" | tail -n +2)"
echo "$zip_file"
