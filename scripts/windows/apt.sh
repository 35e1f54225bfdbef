#!/usr/bin/env bash
# Sourced by the Windows dependency scripts: Debian's packages they need, and a private apt
# configuration for fetching Debian source packages. Both say what they do through the caller's
# `log`.

# install_missing PACKAGE...: installs those of the packages that are missing, and only those, so
# that a machine that already has them is not touched and needs no network.
install_missing() {
  local missing=() p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  local sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
  fi
  log "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q >&2
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >&2
}

# apt-get source needs deb-src entries; the machine's apt configuration is left as it is. The
# private one, in a folder of the caller's, lists for each of the machine's Debian entries for
# this release the same archive as deb-src, with lists and caches of its own.

# private_source_apt FOLDER: writes the configuration into FOLDER and sets the array
# `apt_options` that points apt-get at it. Fails, after saying why, when the machine has no Debian entry for this release.
private_source_apt() {
  local apt_dir=$1
  local codename
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"

  # deb822 files: each stanza with Types "deb" again, as "deb-src", keeping only this release's
  # suites and every other field as it is (URIs, Components, Signed-By, ...).
  shopt -s nullglob
  for f in /etc/apt/sources.list.d/*.sources; do
    awk -v codename="$codename" '
      function flush(   i, n, parts, suites, kept, types, enabled) {
        if (nlines == 0) return
        types = ""; suites = ""; enabled = "yes"
        for (i = 1; i <= nlines; i++) {
          if (tolower(lines[i]) ~ /^types:/) types = lines[i]
          if (tolower(lines[i]) ~ /^suites:/) suites = lines[i]
          if (tolower(lines[i]) ~ /^enabled:/) { enabled = tolower(lines[i]); sub(/^enabled:[ \t]*/, "", enabled) }
        }
        if (enabled == "no" || types !~ /(^|[ \t:])deb([ \t]|$)/) { nlines = 0; return }
        sub(/^[^:]*:[ \t]*/, "", suites)
        n = split(suites, parts, /[ \t]+/)
        kept = ""
        for (i = 1; i <= n; i++)
          if (parts[i] == codename || index(parts[i], codename "-") == 1) kept = kept " " parts[i]
        if (kept == "") { nlines = 0; return }
        for (i = 1; i <= nlines; i++) {
          if (tolower(lines[i]) ~ /^types:/) print "Types: deb-src"
          else if (tolower(lines[i]) ~ /^suites:/) print "Suites:" kept
          else print lines[i]
        }
        print ""
        nlines = 0
      }
      /^#/ { next }
      /^[ \t]*$/ { flush(); next }
      { lines[++nlines] = $0 }
      END { flush() }
    ' "$f"
  done >"$apt_dir/sources.list.d/deb-src.sources"

  # One-line sources.list entries: "deb [options] URI suite components" becomes "deb-src ...".
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk -v codename="$codename" '
      $1 == "deb" {
        i = 2
        if ($2 ~ /^\[/) { while (i <= NF && $i !~ /\]$/) i++; i++ }
        suite = $(i + 1)
        if (suite == codename || index(suite, codename "-") == 1) { $1 = "deb-src"; print }
      }
    ' "$f"
  done >"$apt_dir/sources.list"
  shopt -u nullglob

  if ! grep -q . "$apt_dir/sources.list" "$apt_dir/sources.list.d/deb-src.sources"; then
    log "no Debian '$codename' entry found in /etc/apt to turn into deb-src"
    return 1
  fi

  apt_options=(
    -o "Dir::Etc::SourceList=$apt_dir/sources.list"
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir/cache"
  )
  # As root, apt downloads as the user _apt, who cannot write into these root-owned folders; the
  # archive's signatures are checked all the same.
  if [ "$(id -u)" -eq 0 ]; then
    apt_options+=(-o "APT::Sandbox::User=root")
  fi
}
